#pragma once

#include <cstdint>

namespace engine {

// While one lives, each object's rectangle and world matrix are worked out once and kept, instead of again for
// every descendant that asks: for code that reads the tree many times without changing it, such as drawing a
// frame. A change made inside the scope through the tree's own setters drops everything kept; fields written
// directly (a RectTransform's sizeDelta, say) are not seen, so such code writes none. Scopes nest (the outermost
// one counts); outside any scope nothing is kept. One thread's scopes do not reach another thread.
class TransformCacheScope {
public:
    TransformCacheScope();
    ~TransformCacheScope();
    TransformCacheScope(const TransformCacheScope&) = delete;
    TransformCacheScope& operator=(const TransformCacheScope&) = delete;

    // The stamp a kept value must carry to be current; 0 outside any scope.
    static uint64_t stamp() { return s_stamp; }
    // Drops every kept value; called by the setters that move, resize or reshape the tree.
    static void Invalidate() {
        if (s_stamp != 0) s_stamp = ++s_lastStamp;
    }

private:
    bool m_outermost = false;
    static thread_local inline uint64_t s_stamp = 0;
    static thread_local inline uint64_t s_lastStamp = 0;
};

// A value kept for the current scope. A copy starts empty, so a copied object never carries its original's values.
template <typename T>
struct KeptValue {
    KeptValue() = default;
    KeptValue(const KeptValue&) {}
    KeptValue& operator=(const KeptValue&) {
        m_stamp = 0;
        return *this;
    }

    // The kept value when it is current, else null.
    const T* Get() const {
        uint64_t s = TransformCacheScope::stamp();
        return s != 0 && m_stamp == s ? &m_value : nullptr;
    }
    // Keeps `value` for the current scope (nothing outside one).
    void Keep(const T& value) const {
        m_stamp = TransformCacheScope::stamp();
        m_value = value;
    }

private:
    mutable T m_value{};
    mutable uint64_t m_stamp = 0;
};

}  // namespace engine
