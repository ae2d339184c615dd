#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace localservice {

// The local service started as its own process in test mode, on ports the system picks, for tests
// that talk to it over loopback as the game would. The test controls are calls to its control
// endpoint. Stopping (or destroying) ends the process and removes its temporary folder.
class LocalServiceProcess {
public:
    struct Options {
        std::string executable;  // empty: the service built with this tree
        std::string appKey;      // empty: any key is accepted
        std::vector<std::string> extraArgs;
        bool testMode = true;  // false: the service as a player runs it, without controls
        int startTimeoutMs = 20000;
    };

    LocalServiceProcess();
    explicit LocalServiceProcess(Options options);
    ~LocalServiceProcess();
    LocalServiceProcess(const LocalServiceProcess&) = delete;
    LocalServiceProcess& operator=(const LocalServiceProcess&) = delete;

    // Starts the process and waits until it has written its ports; false (and a line on stderr)
    // when it exits or stays silent.
    bool Start();
    // SIGTERM, then SIGKILL if it has not ended within the time-out; returns its exit status
    // (-1 when it was killed or never ran).
    int Stop(int timeoutMs = 10000);
    bool Running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    std::uint16_t httpPort() const { return m_httpPort; }
    std::uint16_t tcpPort() const { return m_tcpPort; }
    std::uint16_t controlPort() const { return m_controlPort; }
    std::string BaseUri() const;  // "http://127.0.0.1:<http port>/"
    const std::string& folder() const { return m_folder; }

    // One control call; the reply object, or none (with a line on stderr) on a refusal or failure.
    std::optional<nlohmann::json> Control(const std::string& name,
                                          const nlohmann::json& args = nlohmann::json::object());

    // The controls with their own types (ids 0 / empty results on failure).
    std::uint64_t AddFacebookAccount(const std::string& accessToken, const std::string& name);
    std::uint64_t AddScriptedOpponent(const std::string& name, std::int32_t lobbyId, std::int32_t standard,
                                      std::int32_t rangeDown = -1, std::int32_t rangeUp = -1);
    bool MakeFriends(std::uint64_t a, std::uint64_t b);
    bool DropConnectionsOf(std::uint64_t playerId);
    bool DropConnections();
    bool SetHeartbeatStalled(bool stalled);
    bool SetRefuseConnections(bool refuse);
    bool OpponentSays(std::uint64_t opponent, const std::string& message, std::int32_t commandId = 0);
    std::vector<std::string> OpponentInbox(std::uint64_t opponent);
    int CheckedConnections();

    // Polls pred every few milliseconds until it holds or the time-out passes.
    static bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 20000);

private:
    Options m_options;
    pid_t m_pid = -1;
    std::string m_folder;
    std::uint16_t m_httpPort = 0;
    std::uint16_t m_tcpPort = 0;
    std::uint16_t m_controlPort = 0;
};

}  // namespace localservice
