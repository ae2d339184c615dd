#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/common/HeadlessGame.h"

// The command side of a second-player helper process: lines read from stdin on a thread of their own and handed
// to the main loop one at a time, and report lines written to stdout at once.
namespace peertest {

class StdinCommands {
public:
    // Starts the reader. It is detached: it may block on stdin until the process ends.
    StdinCommands() : m_state(std::make_shared<State>()) {
        std::thread([state = m_state] {
            std::string line;
            while (std::getline(std::cin, line)) {
                std::lock_guard lock(state->lock);
                state->lines.push_back(line);
            }
            std::lock_guard lock(state->lock);
            state->closed = true;
        }).detach();
    }

    // The next command line; none when nothing waits. Ended() is true once stdin closed and every line was taken.
    std::optional<std::string> Next() {
        std::lock_guard lock(m_state->lock);
        if (m_state->lines.empty()) return std::nullopt;
        std::string line = std::move(m_state->lines.front());
        m_state->lines.pop_front();
        return line;
    }
    bool Ended() const {
        std::lock_guard lock(m_state->lock);
        return m_state->closed && m_state->lines.empty();
    }

private:
    struct State {
        mutable std::mutex lock;
        std::deque<std::string> lines;
        bool closed = false;
    };
    std::shared_ptr<State> m_state;
};

// How many report lines this process has said.
inline int& LinesSaid() {
    static int said = 0;
    return said;
}

inline void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
    ++LinesSaid();
}

// Words in a report line, joined by ','.
inline std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ",") + w;
    return out;
}

// The SDK settings the test handed this helper in its environment (onlinetest::PeerProcess::Start).
pvpsdk::SdkSettings SettingsFromEnvironment();

// One turn of a helper's loop: the verb of the command line taken (empty when none waited) and the rest of the
// line to read its arguments from. A turn also says whatever has come up since the last one.
using Turn = std::function<void(const std::string& verb, std::istream& args)>;

// A helper's main loop: says "ready", then keeps `game` going about 20 ms at a time with a turn after each stretch,
// until "quit", the end of stdin, or `bound`. Then the game is destroyed and the process ends, without waiting for
// the stdin reader.
//
// Two commands of every helper let its game clock run ahead of real time, for stretches in which the test knows
// nothing is on its way to or from this game (both sides only wait out a delay of their own): "run <seconds>" steps
// that much game time at once and says "ran"; "ahead <seconds>" steps frame by frame, with a turn after each, until
// a turn said something (the next thing this side shows: a battle opened, a dialog, a result) or the seconds are
// up, and then says "ahead <game seconds stepped>".
[[noreturn]] void Serve(StdinCommands& commands, std::unique_ptr<onlinetest::HeadlessGame> game,
                        std::chrono::minutes bound, const Turn& turn);

}  // namespace peertest
