#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/Subscriber.h"
#include "engine/core/Event.h"

namespace {

struct Listener : Subscriber {
    std::vector<std::string> heard;
};

// A handler under a slot replaces the one the slot held; Unsubscribe ends it; the rest end with their owner,
// whichever of the owner and the event goes first.
TEST(SubscriberTest, ASlotHoldsOneHandlerAndEveryHandlerEndsWithItsOwner) {
    engine::Event<int> event;
    auto listener = std::make_unique<Listener>();
    listener->Subscribe(event, [l = listener.get()](int v) { l->heard.push_back("plain " + std::to_string(v)); });
    listener->Subscribe("store", event,
                        [l = listener.get()](int v) { l->heard.push_back("first " + std::to_string(v)); });
    listener->Subscribe("store", event,
                        [l = listener.get()](int v) { l->heard.push_back("second " + std::to_string(v)); });
    EXPECT_TRUE(listener->Subscribed("store"));
    event.Raise(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"plain 1", "second 1"}));

    listener->Unsubscribe("store");
    listener->Unsubscribe("never held");
    EXPECT_FALSE(listener->Subscribed("store"));
    event.Raise(2);
    EXPECT_EQ(listener->heard.back(), "plain 2");
    EXPECT_EQ(event.Count(), 1u);

    listener->Subscribe("store", event, [](int) {});
    listener.reset();
    EXPECT_EQ(event.Count(), 0u);

    // An event that goes first leaves its listener to end quietly.
    Listener outliving;
    {
        engine::Event<> shortLived;
        outliving.Subscribe(shortLived, [] {});
        outliving.Subscribe("slot", shortLived, [] {});
    }
    outliving.Unsubscribe("slot");
}

}  // namespace
