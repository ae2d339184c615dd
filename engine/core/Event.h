#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Subscription.h"

namespace engine {

// Multicast delegate. Handlers run over a snapshot in add order, so a handler may add or remove during a raise.
// Subscribe is the usual way in: the returned Subscription removes the handler when it dies, and a handler whose
// Subscription has ended is skipped even by a raise already under way. Add and remove by handle or key stay for code
// that adds and removes handlers itself (the last matching occurrence of a key goes first); a handler removed that
// way during a raise still runs in that raise, as a delegate's snapshot would.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using HandleId = unsigned long long;

    Event() = default;
    Event(const Event& other) : m_state(other.m_state ? std::make_shared<State>(*other.m_state) : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other) m_state = other.m_state ? std::make_shared<State>(*other.m_state) : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Adds a handler owned by the returned Subscription.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        State& s = state();
        HandleId id = ++s.nextId;
        auto live = std::make_shared<bool>(true);
        s.entries.push_back({id, nullptr, std::move(handler), live});
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, id, live] {
            *live = false;
            if (auto st = weak.lock()) st->Erase(id);
        });
    }

    HandleId Add(Handler handler, const void* key = nullptr) {
        State& s = state();
        HandleId id = ++s.nextId;
        s.entries.push_back({id, key, std::move(handler), nullptr});
        return id;
    }
    // Removes the last handler added with this key; false when there is none.
    bool RemoveByKey(const void* key) {
        if (!m_state) return false;
        auto& entries = m_state->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->key == key && !it->live) {
                entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    bool Remove(HandleId id) { return m_state && m_state->Erase(id); }
    // Replaces every handler with this one (assignment of a delegate field).
    void Assign(Handler handler, const void* key = nullptr) {
        Clear();
        if (handler) Add(std::move(handler), key);
    }
    // Drops every handler; Subscriptions still held end quietly later.
    void Clear() {
        if (m_state) m_state->entries.clear();
    }
    bool Empty() const { return !m_state || m_state->entries.empty(); }
    size_t Count() const { return m_state ? m_state->entries.size() : 0; }
    bool Contains(HandleId id) const {
        return m_state && std::any_of(m_state->entries.begin(), m_state->entries.end(),
                                      [id](const Entry& e) { return e.id == id; });
    }

    // A handler that throws is logged; the others still run. The event may be destroyed by one of its handlers.
    void Raise(Args... args) const {
        if (!m_state || m_state->entries.empty()) return;
        std::shared_ptr<State> keep = m_state;
        auto snapshot = keep->entries;
        for (auto& e : snapshot) {
            if (e.live && !*e.live) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in event handler: ") + ex.what());
            } catch (...) {
                Log::Error("Exception in event handler: unknown");
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        HandleId id;
        const void* key;
        Handler fn;
        std::shared_ptr<bool> live;  // set for handlers owned by a Subscription
    };
    struct State {
        std::vector<Entry> entries;
        HandleId nextId = 0;
        bool Erase(HandleId id) {
            auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries.end()) return false;
            entries.erase(it);
            return true;
        }
    };
    State& state() {
        if (!m_state) m_state = std::make_shared<State>();
        return *m_state;
    }
    std::shared_ptr<State> m_state;
};

}  // namespace engine
