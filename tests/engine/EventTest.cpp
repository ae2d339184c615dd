/*
 * Pins down the contracts that users of the event, subscription, map, random, log and smoothing
 * code lean on. A raise works on a snapshot of the handlers, so a handler may add, remove or
 * destroy things while it runs, yet one whose subscription has ended is skipped. The subscription
 * tests end the owner, the event or the holder in turn and look at what still arrives. The log
 * tests keep stderr output off while they check and switch it on again at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "tests/rig/LogCapture.h"

using namespace engine;

TEST(EventTest, RaiseRunsOverSnapshotSoHandlersMayRemoveThemselves) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Captured by reference and filled in only when Add returns, so the handler sees its real id
    // by the time a raise calls it.
    Event<int>::HandleId self = 0;
    self = ev.Add([&](int v) {
        calls.push_back("once " + std::to_string(v));
        ev.Remove(self);
    });
    ev.Add([&](int v) {
        calls.push_back("always " + std::to_string(v));
        ev.Add([&](int) { calls.push_back("late"); });  // not part of this raise
    });
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"once 1", "always 1"}));
    calls.clear();
    ev.Raise(2);
    // Two late handlers exist by now: the one added in the first raise runs here, the one added
    // during this raise would first run in a third.
    EXPECT_EQ(calls, (std::vector<std::string>{"always 2", "late"}));
}

TEST(EventTest, RemoveByKeyTakesTheLastMatchAndThrowingHandlerIsLogged) {
    rig::LogCapture log;
    Event<> ev;
    int a = 0, b = 0;
    int keyObj = 0;
    ev.Add([&] { ++a; }, &keyObj);
    ev.Add([&] { throw std::runtime_error("bad handler"); });
    ev.Add([&] { ++b; }, &keyObj);
    EXPECT_TRUE(ev.RemoveByKey(&keyObj));
    ev.Raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(log.ContainsPart("bad handler"));
    Event<> empty;
    empty.Raise();  // no-op
}

// An owner that keeps its handler in a member, as screens and managers do.
struct Listener {
    // The handler captures this, so a Listener must stay at one address while subscribed. Because
    // sub is declared after offset, it is built after it and destroyed before it, and the handler
    // cannot meet a dead offset.
    explicit Listener(Event<int>& ev, std::vector<int>& seen)
        : sub(ev.Subscribe([this, &seen](int v) { seen.push_back(v + offset); })) {}
    int offset = 100;
    Subscription sub;
};

TEST(SubscriptionTest, HandlerEndsWithItsOwnerWhicheverSideDiesFirst) {
    {  // owner first: the event no longer calls into it
        std::vector<int> seen;
        Event<int> ev;
        auto owner = std::make_unique<Listener>(ev, seen);
        ev.Raise(1);
        owner.reset();
        ev.Raise(2);
        EXPECT_EQ(seen, (std::vector<int>{101}));
        EXPECT_TRUE(ev.Empty());
    }
    {  // event first: the owner's subscription ends quietly
        std::vector<int> seen;
        auto ev = std::make_unique<Event<int>>();
        Listener owner(*ev, seen);
        ev->Raise(3);
        ev.reset();
        owner.sub.Reset();
        EXPECT_FALSE(owner.sub.Held());
        EXPECT_EQ(seen, (std::vector<int>{103}));
    }
    {  // moved: the new holder owns the handler; the moved-from one ends nothing
        std::vector<int> seen;
        Event<int> ev;
        Subscription a = ev.Subscribe([&](int v) { seen.push_back(v); });
        // Ownership moves to b, so resetting a leaves the handler in place and 4 arrives;
        // assigning an empty Subscription to b then ends it, and 5 does not.
        Subscription b = std::move(a);
        a.Reset();
        ev.Raise(4);
        b = Subscription();
        ev.Raise(5);
        EXPECT_EQ(seen, (std::vector<int>{4}));
    }
}

TEST(SubscriptionTest, OwnerDestroyedDuringARaiseIsNotCalledAndEventMayDieInItsOwnRaise) {
    std::vector<int> seen;
    Event<int> ev;
    std::unique_ptr<Listener> victim;
    // Subscribed before the victim so that it runs first and destroys it while the victim's
    // handler is still waiting in the same snapshot.
    Subscription killer = ev.Subscribe([&](int) { victim.reset(); });
    victim = std::make_unique<Listener>(ev, seen);
    ev.Raise(1);  // the victim's handler was in the snapshot, but its owner is gone
    EXPECT_TRUE(seen.empty());

    auto doomed = std::make_unique<Event<>>();
    int after = 0;
    Subscription first = doomed->Subscribe([&] { doomed.reset(); });
    Subscription second = doomed->Subscribe([&] { ++after; });
    doomed->Raise();
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(after, 1);  // the raise went on over its snapshot
    first.Reset();
    second.Reset();
}

// Starting from b, a, c: setting a again keeps its place, while erasing b and setting it anew puts
// it last, giving a, c, b.
TEST(OrderedMapTest, KeepsInsertionOrderAndOverwritesInPlace) {
    OrderedMap<std::string, int> m;
    m.Set("b", 1);
    m.Set("a", 2);
    m.Set("c", 3);
    m.Set("a", 20);
    m.Erase("b");
    m.Set("b", 4);
    std::vector<std::string> keys = m.Keys();
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(*m.Find("a"), 20);
    EXPECT_EQ(m.Find("z"), nullptr);
}

TEST(RandomTest, IntRangeExcludesMaxAndEmptyRangeGivesMin) {
    Random::Seed(7);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        float f = Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(LogTest, NoSubscriberCallAfterUnsubscribeReturns) {
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop) engine::Log::Info("busy");
    });
    engine::Log::SetStderrEnabled(false);
    for (int i = 0; i < 200; ++i) {
        // The handler holds its own reference to the flag, so a late call would read false and
        // fail the test instead of touching freed memory.
        auto alive = std::make_shared<std::atomic<bool>>(true);
        int h = engine::Log::Subscribe([alive](const engine::LogMessage&) { EXPECT_TRUE(alive->load()); });
        engine::Log::Unsubscribe(h);
        alive->store(false);  // anything after this would be a call past Unsubscribe
    }
    stop = true;
    writer.join();
    engine::Log::SetStderrEnabled(true);
}

TEST(LogTest, SubscriberMayUnsubscribeItself) {
    int calls = 0;
    int h = 0;
    h = engine::Log::Subscribe([&](const engine::LogMessage&) {
        ++calls;
        // Runs inside the call it cancels, so an Unsubscribe that waited for that call to finish
        // would hang here.
        engine::Log::Unsubscribe(h);
    });
    engine::Log::SetStderrEnabled(false);
    engine::Log::Info("one");
    engine::Log::Info("two");
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(calls, 1);
}

TEST(MathTest, SmoothDampApproachesWithoutOvershoot) {
    float v = 0, x = 0;
    float last = 0;
    for (int i = 0; i < 200; ++i) {
        // v carries the velocity from step to step; 200 steps of 0.01 make 2 seconds, over six
        // times the 0.3 smoothing time.
        x = engine::SmoothDamp(x, 10, v, 0.3f, 0.01f);
        EXPECT_GE(x, last);
        EXPECT_LE(x, 10.0f);
        last = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.05f);
    float same = engine::SmoothDamp(4, 4, v, 0.3f, 0.0f);
    EXPECT_EQ(same, 4.0f);
}
