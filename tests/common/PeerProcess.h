#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace onlinetest {

// The second player as its own process (a helper executable of the test): lines go to its stdin, its report lines
// come back from its stdout. Destroying it closes its stdin, which ends it, and reaps it.
class PeerProcess {
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Starts `executable` as a client of the online service at `baseUri` with `appKey`, keeping its SDK files
    // (saved login, device id) in `dataDir`, made when missing.
    bool Start(const std::string& executable, const std::string& baseUri, const std::string& appKey,
               const std::string& dataDir);
    void Send(const std::string& line);
    // Reads report lines until one starts with `prefix`, running `between` while it waits; the line, or none
    // when the time-out passed or the peer ended. Unread lines before it stay for later waits. Every line read is kept
    // in `lines`.
    std::optional<std::string> WaitFor(const std::string& prefix, const std::function<void()>& between,
                                       int timeoutMs = 20000);
    bool Saw(const std::string& prefix) const;
    std::vector<std::string> lines;

private:
    bool Spawn(const std::string& executable, const std::map<std::string, std::string>& env);

    // Lines already read but not yet handed out by WaitFor.
    std::vector<std::string> m_unread;
    std::string m_partial;
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

// The value of ` key=` in a report line ("opened 1 board=AB/CD words=AB,CD"), up to the next space; empty when
// the line has none.
std::string Field(const std::string& line, const std::string& key);

}  // namespace onlinetest
