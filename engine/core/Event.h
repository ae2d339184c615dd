#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Multicast delegate. Handlers run over a snapshot in add order, so a handler may add or remove during a raise.
// Handlers added from a lambda can be removed by the handle Add returns; handlers added with a key (for example
// the object that subscribed) can be removed by that key, the last matching occurrence first.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using HandleId = unsigned long long;

    HandleId Add(Handler handler, const void* key = nullptr) {
        HandleId id = ++m_nextId;
        m_entries.push_back({id, key, std::move(handler)});
        return id;
    }
    // Removes the last handler added with this key; false when there is none.
    bool RemoveByKey(const void* key) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->key == key) {
                m_entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    bool Remove(HandleId id) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end()) return false;
        m_entries.erase(it);
        return true;
    }
    // Replaces every handler with this one (assignment of a delegate field).
    void Assign(Handler handler, const void* key = nullptr) {
        Clear();
        if (handler) Add(std::move(handler), key);
    }
    void Clear() { m_entries.clear(); }
    bool Empty() const { return m_entries.empty(); }
    size_t Count() const { return m_entries.size(); }
    bool Contains(HandleId id) const {
        return std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    }

    // A handler that throws is logged; the others still run.
    void Raise(Args... args) const {
        if (m_entries.empty()) return;
        auto snapshot = m_entries;
        for (auto& e : snapshot) {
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
    };
    std::vector<Entry> m_entries;
    HandleId m_nextId = 0;
};

}  // namespace engine
