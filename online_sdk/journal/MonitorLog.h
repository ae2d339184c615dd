#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace pvpsdk {

// The SDK's small journal of connection events, kept in "monitorLog" in the writable folder and
// uploaded to the service. Entries written while an upload runs go to "monitorLogTmp" and are merged
// back when it ends. Any thread may add entries; Submit and its completion run on the main thread.
class MonitorLog {
public:
    enum class State { None = 0, Submiting = 1 };

    static constexpr const char* MONITOR_LOG_FILE_NAME = "monitorLog";
    static constexpr const char* MONITOR_LOG_FILE_NAME_TMP = "monitorLogTmp";

    static MonitorLog& GetInstance();

    // Never throws and never blocks on the network; a failed write only loses the entry.
    void AddLog(std::string_view text) noexcept;
    void Submit();
    State state() const;

    // The raw upload body: first 6 characters of the key, the player id, the journal, each
    // non-ASCII character as "?".
    static std::string UploadBody(const std::string& appKey, std::uint64_t playerId, const std::string& journal);
    // Drops whole oldest entries until the text fits in maxBytes.
    static std::string KeepNewest(const std::string& text, std::size_t maxBytes);

private:
    MonitorLog() = default;
    void OnSubmited(bool success);

    mutable std::mutex m_lock;  // guards the state, the choice of file and both files
    State m_state = State::None;
};

}  // namespace pvpsdk
