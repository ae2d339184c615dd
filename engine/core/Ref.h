#pragma once

#include <memory>

namespace engine {

// Shared by an identity object and the weak handles to it; `alive` drops to false when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// A weak handle that reads as null once its object is destroyed (destroy is immediate; the memory is freed at
// the end of the frame, but the handle never reaches it).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) {
        if (ptr) {
            m_ptr = ptr;
            m_token = ptr->LifeTokenOf();
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        auto t = m_token.lock();
        return (t && t->alive) ? m_ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        m_ptr = nullptr;
        m_token.reset();
    }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<LifeToken> m_token;
};

}  // namespace engine
