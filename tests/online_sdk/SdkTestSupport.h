#pragma once

#include "online_sdk/http/HttpTransport.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "online_sdk/toolkit/Toolkit.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace sdktest {

// Bounded condition wait; polls with short pauses and, on the main thread, runs HTTP completions.
inline bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        pvpsdk::HttpTransport::DispatchCompletions();
        if (pred()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pvpsdk::HttpTransport::DispatchCompletions();
    return pred();
}

// Short timings so that the threaded tests run in well under a second each.
inline pvpsdk::SocketTimings FastTimings()
{
    pvpsdk::SocketTimings t;
    t.watchdogIntervalMs = 5;
    t.heartbeatIntervalMs = 50;
    t.silenceLimitMs = 300;
    t.connectTimeoutMs = 500;
    t.connectPauseMs = 5;
    t.tokenWaitStepMs = 10;
    t.tokenWaitSteps = 20;
    t.sendTimeoutMs = 500;
    return t;
}

// A fresh writable folder per test.
inline std::string UseTempWritableFolder()
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sdk_test_" + std::to_string(::getpid()) + "_" +
                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const std::string path = folder.string() + "/";
    pvpsdk::Toolkit::SetWritablePathForTests(path);
    return path;
}

}  // namespace sdktest
