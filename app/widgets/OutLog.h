#pragma once

#include <deque>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Diagnostic panel: writes every log message of the run to "outLog.txt" in the persistent folder and draws the
// last lines of failures on screen in the overlay.
class OutLog : public engine::ComponentOf<OutLog> {
public:
    static constexpr size_t kMaxLines = 21;

    OutLog() = default;
    // A copy starts without the original's log subscription.
    OutLog(const OutLog& other) : ComponentOf(other) {}

    std::string TypeName() const override { return "OutLog"; }

    // Adds a line of the given values' texts joined by ", " (at most kMaxLines are kept, oldest dropped).
    template <typename... T>
    static void Log(const T&... objs) {
        std::ostringstream line;
        const char* sep = "";
        ((line << sep << objs, sep = ", "), ...);
        AddLine(line.str());
    }
    static void AddLine(std::string line);
    // The lines the panel draws, oldest first.
    static std::vector<std::string> Lines();
    static std::string outpath();

    // Deletes the log file of an earlier run and starts receiving log messages.
    void OnStarted() override;
    // Appends the messages received since the last frame to the log file, one line each.
    void OnTick() override;
    void OnOverlay(engine::Overlay& overlay) override;
    void OnDestroyed() override;

private:
    int m_subscription = 0;
};
