#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

// What an object that listens to other objects' events keeps: its handlers end when it is destroyed, so a handler
// capturing `this` never outlives it. A handler added under a slot's name replaces the one that slot held (a
// screen shown again, a store opened again, a picker that now answers another screen).
class Subscriber {
public:
    Subscriber(const Subscriber&) = delete;
    Subscriber& operator=(const Subscriber&) = delete;

    // Adds `fn` to another object's event for as long as this object lives.
    template <typename... Args>
    void Subscribe(engine::Event<Args...>& event, typename engine::Event<Args...>::Handler fn) {
        m_subscriptions.push_back(event.Subscribe(std::move(fn)));
    }
    // The same under `slot`: the handler the slot held before is removed first.
    template <typename... Args>
    void Subscribe(std::string_view slot, engine::Event<Args...>& event, typename engine::Event<Args...>::Handler fn) {
        Unsubscribe(slot);
        m_named.emplace_back(std::string(slot), event.Subscribe(std::move(fn)));
    }
    // Ends the handler held under `slot`; nothing when there is none.
    void Unsubscribe(std::string_view slot);
    bool Subscribed(std::string_view slot) const;

protected:
    Subscriber() = default;
    ~Subscriber() = default;

private:
    std::vector<engine::Subscription> m_subscriptions;
    std::vector<std::pair<std::string, engine::Subscription>> m_named;
};
