#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/TempFolder.h"
#include "online_sdk/http/HttpTransport.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace sdktest {

// Bounded condition wait; polls with short pauses and, on the main thread, runs HTTP completions.
// The bound only ends a wait that is going to fail: it is generous so that a loaded machine (the
// sanitizer builds under a parallel ctest) never turns a slow pass into a failure.
inline bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 20000) {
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

// Short timings so that the threaded tests run quickly. What the connection waits for before it
// gives up (silence, the token reply, a connect or a write) keeps a margin of a second or more over
// what it takes on an idle machine: a thread of a sanitizer build under a parallel ctest can stall
// for hundreds of milliseconds, and each of those limits, when crossed, starts a reconnect.
inline pvpsdk::SocketTimings FastTimings() {
    pvpsdk::SocketTimings t;
    t.watchdogIntervalMs = 5;
    t.heartbeatIntervalMs = 50;
    t.silenceLimitMs = 1500;  // thirty heartbeats
    t.connectTimeoutMs = 3000;
    t.connectPauseMs = 5;
    t.tokenWaitStepMs = 10;
    t.tokenWaitSteps = 100;  // 1 s for the token reply
    t.sendTimeoutMs = 3000;
    return t;
}

// The SDK's settings are the process's: a fixture that changes them keeps one of these, declared before it
// changes anything, so the next test in the same process starts from the settings as they were.
class SettingsRestorer {
public:
    SettingsRestorer() = default;
    SettingsRestorer(const SettingsRestorer&) = delete;
    SettingsRestorer& operator=(const SettingsRestorer&) = delete;
    ~SettingsRestorer() { pvpsdk::SdkSettings::SetCurrent(m_saved); }

private:
    pvpsdk::SdkSettings m_saved = pvpsdk::SdkSettings::Current();
};

// Removes the writable folders of a test when it ends, whatever its outcome.
class TempFolderSweeper : public ::testing::EmptyTestEventListener {
public:
    static TempFolderSweeper& Installed() {
        static TempFolderSweeper* sweeper = [] {
            auto* s = new TempFolderSweeper;  // the listener list owns it
            ::testing::UnitTest::GetInstance()->listeners().Append(s);
            return s;
        }();
        return *sweeper;
    }
    void Add(std::filesystem::path folder) {
        std::lock_guard lock(m_lock);
        m_folders.push_back(std::move(folder));
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard lock(m_lock);
        for (const auto& folder : m_folders) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        m_folders.clear();
    }

private:
    std::mutex m_lock;
    std::vector<std::filesystem::path> m_folders;
};

// A fresh writable folder per test, removed when the test ends.
inline std::string UseTempWritableFolder() {
    const auto folder =
        engine::TempFolder::Root() / ("sdk_test_" + std::to_string(::getpid()) + "_" +
                                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    TempFolderSweeper::Installed().Add(folder);
    const std::string path = folder.string() + "/";
    pvpsdk::Toolkit::SetWritablePathForTests(path);
    return path;
}

}  // namespace sdktest
