#pragma once

#include <functional>
#include <utility>

namespace engine {

// Ownership of one handler on an event (or any other source that hands out a way to undo itself). The handler is
// removed when the Subscription is reset, reassigned or destroyed. Safe whichever side dies first: once the source is
// gone, ending the subscription does nothing. Keep it as a member of the object whose `this` the handler captures, so
// the handler can never outlive its owner. Move-only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : m_unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : m_unsubscribe(std::exchange(other.m_unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_unsubscribe = std::exchange(other.m_unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Ends the subscription now; a no-op when it is empty or already ended.
    void Reset() {
        if (auto fn = std::exchange(m_unsubscribe, nullptr)) fn();
    }
    // True while this holds a subscription that has not been ended here (the source may still have died).
    bool Held() const { return static_cast<bool>(m_unsubscribe); }

private:
    std::function<void()> m_unsubscribe;
};

}  // namespace engine
