#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace rig {

// Records every log line while alive, from any thread (the online client logs from its own).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogMessage> messages() const;  // a copy: lines may arrive meanwhile
    bool Contains(const std::string& text) const;      // a line equal to text
    bool ContainsPart(const std::string& part) const;  // a line containing part
    int Count(const std::string& text) const;
    std::vector<std::string> Lines(engine::LogKind kind) const;
    void Clear();

private:
    int m_handle = 0;
    mutable std::mutex m_lock;
    std::vector<engine::LogMessage> m_messages;
};

}  // namespace rig
