/*
 * Appends timestamped entries to a size-limited journal file and posts the whole file over HTTP on
 * request. AddLog writes to the main file normally and to the temporary one while an upload runs,
 * so the text being sent stays untouched. Submit starts an upload and OnSubmited ends it, dropping
 * what was delivered or keeping it for a later try. One mutex guards the state and both files but
 * is not held during the transfer.
 */
#include "online_sdk/journal/MonitorLog.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "online_sdk/http/HttpTransport.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Config.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace pvpsdk {

MonitorLog& MonitorLog::GetInstance() {
    static MonitorLog instance;
    return instance;
}

MonitorLog::State MonitorLog::state() const {
    std::lock_guard lock(m_lock);
    return m_state;
}

// Cuts only just after a " |" end mark: "1, a |2, b |" with a limit of 6 drops the first six bytes
// and returns "2, b |". Text over the limit with no end mark left gives an empty string.
std::string MonitorLog::KeepNewest(const std::string& text, std::size_t maxBytes) {
    std::size_t start = 0;
    while (text.size() - start > maxBytes) {
        const auto end = text.find(" |", start);
        if (end == std::string::npos) {
            return {};
        }
        start = end + 2;
    }
    return text.substr(start);
}

void MonitorLog::AddLog(std::string_view text) noexcept {
    try {
        const std::string entry = std::to_string(Toolkit::GetTimeStamp()) + ", " + std::string(text) + " |";
        const std::size_t maxBytes = SdkSettings::Current().journal.maxBytes;
        std::lock_guard lock(m_lock);
        // Chosen under the same lock as the append, so Submit cannot switch files between the two.
        const char* file = m_state == State::Submiting ? MONITOR_LOG_FILE_NAME_TMP : MONITOR_LOG_FILE_NAME;
        if (!Toolkit::AppendFile(file, entry)) {
            return;
        }
        std::error_code error;
        const auto size = std::filesystem::file_size(Toolkit::FullName(file, {}), error);
        if (!error && size > maxBytes) {
            Toolkit::SaveFile(file, KeepNewest(Toolkit::LoadFile(file), maxBytes));
        }
    } catch (...) {
        // The journal must never disturb the thread that writes to it.
    }
}

std::string MonitorLog::UploadBody(const std::string& appKey, std::uint64_t playerId, const std::string& journal) {
    std::string body = appKey.substr(0, 6) + "|" + std::to_string(playerId) + "|";
    body.reserve(body.size() + journal.size());
    for (std::size_t i = 0; i < journal.size(); ++i) {
        const auto c = static_cast<unsigned char>(journal[i]);
        // UTF-8 continuation bytes match neither branch and vanish: C3 A9 becomes a single "?".
        if (c < 0x80) {
            body.push_back(static_cast<char>(c));
        } else if ((c & 0xC0) != 0x80) {
            body.push_back('?');  // one per character, not per byte
        }
    }
    return body;
}

void MonitorLog::Submit() {
    const std::string base = Config::HttpUri();
    std::string journal;
    {
        std::lock_guard lock(m_lock);
        if (m_state == State::Submiting || base.empty()) {
            return;
        }
        journal = Toolkit::LoadFile(MONITOR_LOG_FILE_NAME);
        if (journal.empty()) {
            return;
        }
        m_state = State::Submiting;
        // Emptied before new entries go there, so the later merge holds only those written during
        // this upload.
        Toolkit::DeleteFile(MONITOR_LOG_FILE_NAME_TMP);
    }
    const auto& player = PVPGlobal::player();
    const JournalSettings settings = SdkSettings::Current().journal;
    HttpPost post;
    post.url = base + Config::ReceiveUri;
    post.body = UploadBody(Config::appKey(), player ? player->playerId : 0, journal);
    post.contentType = "application/octet-stream";
    post.connectTimeoutSec = settings.uploadConnectTimeoutSec;
    post.timeoutSec = settings.uploadTimeoutSec;
    HttpTransport::Post(std::move(post), [this](const HttpResult& result) {
        OnSubmited(result.gotResponse && result.transferComplete &&
                   ((result.status >= 200 && result.status <= 299) || result.status == 304));
    });
}

void MonitorLog::OnSubmited(bool success) {
    std::lock_guard lock(m_lock);
    const std::string during = Toolkit::LoadFile(MONITOR_LOG_FILE_NAME_TMP);
    if (success) {
        // Overwriting removes the delivered entries and keeps those added meanwhile.
        Toolkit::SaveFile(MONITOR_LOG_FILE_NAME, during);
    } else if (!during.empty()) {
        // The newer entries go after the old ones, which keeps time order, so trimming from the
        // front loses the oldest.
        Toolkit::AppendFile(MONITOR_LOG_FILE_NAME, during);
        const std::string merged = Toolkit::LoadFile(MONITOR_LOG_FILE_NAME);
        const std::size_t maxBytes = SdkSettings::Current().journal.maxBytes;
        if (merged.size() > maxBytes) {
            Toolkit::SaveFile(MONITOR_LOG_FILE_NAME, KeepNewest(merged, maxBytes));
        }
    }
    Toolkit::DeleteFile(MONITOR_LOG_FILE_NAME_TMP);
    m_state = State::None;
}

}  // namespace pvpsdk
