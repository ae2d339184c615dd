#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace onlinetest {

// The second player as its own process (the "online_peer" helper of these tests): lines go to its stdin,
// its report lines come back from its stdout. Destroying it closes its stdin, which ends it, and reaps it.
class PeerProcess {
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Start(const std::map<std::string, std::string>& env);
    void Send(const std::string& line);
    // Reads report lines until one starts with `prefix`, running `between` while it waits; the line, or none
    // when the time-out passed or the peer ended. Unread lines before it stay for later waits. Every line read is kept
    // in `lines`.
    std::optional<std::string> WaitFor(const std::string& prefix, const std::function<void()>& between,
                                       int timeoutMs = 20000);
    bool Saw(const std::string& prefix) const;
    std::vector<std::string> lines;

private:
    // Lines already read but not yet handed out by WaitFor.
    std::vector<std::string> m_unread;
    std::string m_partial;
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

}  // namespace onlinetest
