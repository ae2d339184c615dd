#include "app/ui/Subscriber.h"

#include <algorithm>

void Subscriber::Unsubscribe(std::string_view slot) {
    auto it = std::find_if(m_named.begin(), m_named.end(), [slot](const auto& named) { return named.first == slot; });
    if (it == m_named.end()) return;
    // Out of the list before it ends, so a handler that runs as it ends finds the slot empty.
    engine::Subscription ending = std::move(it->second);
    m_named.erase(it);
    ending.Reset();
}

bool Subscriber::Subscribed(std::string_view slot) const {
    return std::any_of(m_named.begin(), m_named.end(), [slot](const auto& named) { return named.first == slot; });
}
