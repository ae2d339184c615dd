/*
 * Collects the engine's log messages through a subscription that lasts as long as the object, and
 * answers questions about them. The callback and the queries share one list under one mutex, so a
 * query sees whole messages even while another thread logs.
 */
#include "tests/rig/LogCapture.h"

#include <algorithm>

namespace rig {

LogCapture::LogCapture() {
    m_handle = engine::Log::Subscribe([this](const engine::LogMessage& m) {
        std::lock_guard lock(m_lock);
        m_messages.push_back(m);
    });
}

std::vector<engine::LogMessage> LogCapture::messages() const {
    std::lock_guard lock(m_lock);
    return m_messages;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_lock);
    m_messages.clear();
}

// Unsubscribes in the body, while the mutex and the list that the callback uses still exist.
LogCapture::~LogCapture() { engine::Log::Unsubscribe(m_handle); }

// Takes no lock itself: Count does, and a std::mutex must not be locked twice by one thread.
bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::ContainsPart(const std::string& part) const {
    std::lock_guard lock(m_lock);
    return std::any_of(m_messages.begin(), m_messages.end(),
                       [&](const engine::LogMessage& m) { return m.text.find(part) != std::string::npos; });
}

int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(m_lock);
    return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(),
                                          [&](const engine::LogMessage& m) { return m.text == text; }));
}

std::vector<std::string> LogCapture::Lines(engine::LogKind kind) const {
    std::lock_guard lock(m_lock);
    std::vector<std::string> out;
    for (auto& m : m_messages)
        if (m.kind == kind) out.push_back(m.text);
    return out;
}

}  // namespace rig
