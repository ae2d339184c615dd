#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by background threads; drained once per frame, in posting order.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn) {
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(fn));
    }
    void Drain() {
        std::vector<std::function<void()>> items;
        {
            std::lock_guard lock(m_mutex);
            items.swap(m_items);
        }
        for (auto& fn : items) fn();
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_items;
};

}  // namespace engine
