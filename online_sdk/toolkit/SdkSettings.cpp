/*
 * Assembles the SDK's settings from built-in defaults, an optional JSON file and environment
 * variables, with later sources overriding earlier ones. The result is loaded once, on first use,
 * and then shared through Current and SetCurrent, which copy it in and out under a mutex.
 * Unreadable files and badly typed values are logged and skipped, so loading falls back to
 * defaults instead of failing. A separate check decides which base addresses are acceptable.
 */
#include "online_sdk/toolkit/SdkSettings.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace pvpsdk {

namespace {

std::mutex g_settingsMutex;

// The local static runs Load on the first call only, even if that call comes from SetCurrent. It
// returns a reference to the shared object, so callers must hold g_settingsMutex while they use
// it.
SdkSettings& Storage() {
    static SdkSettings settings = SdkSettings::Load();
    return settings;
}

// Leaves the target as it was when the key is missing or has the wrong type. With "tokenWaitSteps"
// given as the string "10", for example, get throws before the assignment, a warning is logged and
// the default stays.
template <class T>
void Take(const nlohmann::json& json, const char* key, T& into) {
    if (auto it = json.find(key); it != json.end()) {
        try {
            into = it->get<T>();
        } catch (const nlohmann::json::exception&) {
            engine::Log::Warning(std::string("SDK settings: ignoring bad value of ") + key);
        }
    }
}

// Only an unset variable leaves the value alone. One that is set but empty replaces it with an
// empty string.
void TakeEnv(const char* name, std::string& into) {
    if (const char* value = std::getenv(name); value != nullptr) {
        into = value;
    }
}

// An empty variable counts as unset here. With no XDG_DATA_HOME and HOME set to /home/u, the
// result is /home/u/.local/share/wordsearch; with neither, it is the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/wordsearch";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/wordsearch";
    }
    return ".";
}

}  // namespace

SdkSettings SdkSettings::Load() {
    SdkSettings settings;
    settings.dataDir = DefaultDataDir();
    if (const char* path = std::getenv("WS_SDK_CONFIG"); path != nullptr && *path != '\0') {
        settings = LoadFile(path);
        // LoadFile returns a fresh object, so the directory set above has been overwritten and
        // needs its default again if the file didn't name one.
        if (settings.dataDir.empty()) {
            settings.dataDir = DefaultDataDir();
        }
    }
    // Must stay last, so that the environment wins over both the file and the defaults.
    settings.ApplyEnvironment();
    return settings;
}

SdkSettings SdkSettings::LoadFile(const std::string& path) {
    SdkSettings settings;
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning("SDK settings: cannot read " + path);
        return settings;
    }
    // The false argument turns off parse exceptions. Broken JSON or an empty file then gives a
    // discarded value, which isn't an object, so the check below handles it along with valid JSON
    // of the wrong kind, such as an array.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("SDK settings: " + path + " is not a JSON object");
        return settings;
    }
    Take(json, "appKey", settings.appKey);
    Take(json, "awsHttpUri", settings.awsHttpUri);
    Take(json, "qdevHttpUri", settings.qdevHttpUri);
    Take(json, "aliHttpUri", settings.aliHttpUri);
    Take(json, "dataDir", settings.dataDir);
    // A missing "socket" section, or one that isn't an object, is skipped without a warning and
    // its defaults remain. The "journal" section below works the same way.
    if (auto it = json.find("socket"); it != json.end() && it->is_object()) {
        Take(*it, "watchdogIntervalMs", settings.socket.watchdogIntervalMs);
        Take(*it, "heartbeatIntervalMs", settings.socket.heartbeatIntervalMs);
        Take(*it, "silenceLimitMs", settings.socket.silenceLimitMs);
        Take(*it, "connectTimeoutMs", settings.socket.connectTimeoutMs);
        Take(*it, "connectPauseMs", settings.socket.connectPauseMs);
        Take(*it, "tokenWaitStepMs", settings.socket.tokenWaitStepMs);
        Take(*it, "tokenWaitSteps", settings.socket.tokenWaitSteps);
        Take(*it, "sendTimeoutMs", settings.socket.sendTimeoutMs);
    }
    if (auto it = json.find("journal"); it != json.end() && it->is_object()) {
        Take(*it, "uploadConnectTimeoutSec", settings.journal.uploadConnectTimeoutSec);
        Take(*it, "uploadTimeoutSec", settings.journal.uploadTimeoutSec);
        Take(*it, "maxBytes", settings.journal.maxBytes);
        Take(*it, "uploadIntervalSec", settings.journal.uploadIntervalSec);
    }
    return settings;
}

void SdkSettings::ApplyEnvironment() {
    TakeEnv("WS_SDK_APP_KEY", appKey);
    TakeEnv("WS_SDK_AWS_HTTP_URI", awsHttpUri);
    TakeEnv("WS_SDK_QDEV_HTTP_URI", qdevHttpUri);
    TakeEnv("WS_SDK_ALI_HTTP_URI", aliHttpUri);
    TakeEnv("WS_SDK_DATA_DIR", dataDir);
}

// Accepts https with any host, but plain http only for the local machine and only without a user
// name or password. The port isn't checked, so a local server may use any.
bool SdkSettings::IsAllowedBaseUri(const std::string& uri) {
    // The scheme and the host as libcurl itself will read them (user info, ports and odd spellings
    // included), never by looking at the text.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    // With flags 0 libcurl doesn't guess a scheme, so text without one is refused here.
    if (!url || uri.empty() || curl_url_set(url.get(), CURLUPART_URL, uri.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    // Returns an empty string for a part the URL doesn't have, which the user and password tests
    // below rely on. libcurl allocates the text, so it is copied first and then released with
    // curl_free.
    const auto part = [&url](CURLUPart which) {
        char* text = nullptr;
        if (curl_url_get(url.get(), which, &text, 0) != CURLUE_OK || text == nullptr) {
            return std::string();
        }
        std::string value(text);
        curl_free(text);
        return value;
    };
    const std::string scheme = part(CURLUPART_SCHEME);
    if (scheme == "https") {
        return true;
    }
    if (scheme != "http" || !part(CURLUPART_USER).empty() || !part(CURLUPART_PASSWORD).empty()) {
        return false;
    }
    std::string host = part(CURLUPART_HOST);
    for (char& c : host) {
        // Host names ignore case, so "LocalHost" must match as well. The cast to unsigned char is
        // needed because tolower is undefined for negative values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // libcurl returns an IPv6 host with its brackets, so the comparison includes them.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// Returns a copy made under the lock, so a caller's settings don't change when SetCurrent runs
// later. The first call may also read the file while holding the lock.
SdkSettings SdkSettings::Current() {
    std::lock_guard lock(g_settingsMutex);
    return Storage();
}

void SdkSettings::SetCurrent(const SdkSettings& settings) {
    std::lock_guard lock(g_settingsMutex);
    Storage() = settings;
}

}  // namespace pvpsdk
