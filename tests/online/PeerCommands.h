#pragma once

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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

inline void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

inline std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace peertest
