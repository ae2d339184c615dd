#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace rig {

// Records every log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::LogMessage>& messages() const { return m_messages; }
    bool Contains(const std::string& text) const;      // a line equal to text
    bool ContainsPart(const std::string& part) const;  // a line containing part
    int Count(const std::string& text) const;
    std::vector<std::string> Lines(engine::LogKind kind) const;
    void Clear() { m_messages.clear(); }

private:
    int m_handle = 0;
    std::vector<engine::LogMessage> m_messages;
};

}  // namespace rig
