#pragma once

#include <cstdint>
#include <string>

namespace pvpsdk {

// Timings of the game-server connection. The defaults are the production values; tests shorten them.
struct SocketTimings {
    int watchdogIntervalMs = 20;
    int heartbeatIntervalMs = 1000;
    int silenceLimitMs = 5000;
    int connectTimeoutMs = 5000;
    int connectPauseMs = 300;
    int tokenWaitStepMs = 100;
    int tokenWaitSteps = 50;
    int sendTimeoutMs = 5000;
};

struct JournalSettings {
    int uploadConnectTimeoutSec = 5;
    int uploadTimeoutSec = 10;
    std::size_t maxBytes = 256 * 1024;
    int uploadIntervalSec = 32;
};

// Everything the SDK takes from outside: the application key, the three HTTP base addresses, the
// writable folder and the timings. Loaded from a JSON file named by WS_SDK_CONFIG, then overridden
// by single environment variables (WS_SDK_APP_KEY, WS_SDK_AWS_HTTP_URI, WS_SDK_QDEV_HTTP_URI,
// WS_SDK_ALI_HTTP_URI, WS_SDK_DATA_DIR).
struct SdkSettings {
    std::string appKey;
    std::string awsHttpUri;
    std::string qdevHttpUri;
    std::string aliHttpUri;
    std::string dataDir;  // the platform's persistent data folder; "Documents/" is added below it
    SocketTimings socket;
    JournalSettings journal;

    static SdkSettings Load();
    static SdkSettings LoadFile(const std::string& path);
    void ApplyEnvironment();
    // Production addresses must use https; plain http is allowed for loopback hosts only.
    static bool IsAllowedBaseUri(const std::string& uri);

    // A copy: another thread may set new settings at any time.
    static SdkSettings Current();
    static void SetCurrent(const SdkSettings& settings);
};

}  // namespace pvpsdk
