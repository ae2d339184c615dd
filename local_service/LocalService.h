#pragma once

#include "local_service/MiniHttpServer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace localservice {

struct LocalServiceOptions {
    std::string host = "127.0.0.1";
    std::uint16_t httpPort = 0;  // 0: the system picks
    std::uint16_t tcpPort = 0;
    std::string appKey;    // empty: any key is accepted
    std::string saveFile;  // empty: state lives in memory only
};

// A scripted TCP reply: sent instead of the service's own answer to the next request of a type.
struct ScriptedReply {
    std::int32_t errorCode = 0;
    std::int32_t replyType = 0;
    std::string body;
    bool noReply = false;
};

struct ReceivedFrame {
    std::uint16_t requestId = 0;
    std::int32_t messageTypeId = 0;
    std::string body;
    bool checksumOk = false;
};

struct HttpRecord {
    std::string path;
    std::map<std::string, std::string> form;  // empty for raw bodies
    std::string body;
};

struct Session {
    std::uint64_t playerId = 0;
    std::string token;
    std::string secret;
};

// The local online game service: guest login and automatic login over HTTP, the journal upload,
// and the game server over TCP (token check, heartbeat replies, broadcasts). State is kept in
// memory and optionally saved to a JSON file. The test controls below let a test break the
// protocol on purpose.
class LocalService {
public:
    explicit LocalService(LocalServiceOptions options = {});
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    bool Start();
    void Stop();
    std::uint16_t httpPort() const;
    std::uint16_t tcpPort() const { return m_tcpPort; }
    std::string BaseUri() const;  // "http://127.0.0.1:<port>/"

    // A registered guest with a fresh session, as a login would give.
    Session CreateGuestSession();

    // Test controls.
    void ScriptNextReply(std::int32_t requestType, ScriptedReply reply);
    void ScriptNextHttp(const std::string& path, HttpReplyOut reply);
    // Writes raw bytes to every open connection, in pieces of pieceSize bytes (0: one write).
    void InjectRaw(const std::string& bytes, std::size_t pieceSize = 0);
    void Broadcast(std::uint64_t playerId, std::int32_t messageTypeId, const std::string& body);
    void SetHeartbeatStalled(bool stalled);
    void DropConnections();
    void SetRefuseConnections(bool refuse);

    // What arrived, for assertions.
    std::vector<ReceivedFrame> Received() const;
    std::vector<HttpRecord> HttpRequests() const;
    int AcceptedConnections() const { return m_accepted.load(); }
    int OpenConnections() const;
    int CheckedConnections() const;
    // Waits until pred holds or the time-out passes; pred runs under the service's lock.
    bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) const;

private:
    struct Connection;

    HttpReplyOut HandleHttp(const HttpRequestIn& request);
    HttpReplyOut HandleLogin(const std::map<std::string, std::string>& form, bool automatic);
    bool OpenListener();
    void AcceptLoop();
    void Serve(std::shared_ptr<Connection> connection);
    void Write(Connection& connection, const std::string& bytes);
    void Load();
    void Save();
    bool VerifyForm(const std::map<std::string, std::string>& form);

    LocalServiceOptions m_options;
    MiniHttpServer m_http;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stallHeartbeat{false};
    std::atomic<bool> m_refuse{false};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_listen{-1};
    std::uint16_t m_tcpPort = 0;
    std::thread m_acceptThread;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::uint64_t m_nextPlayerId = 100001;
    std::map<std::uint64_t, std::string> m_guestTokens;  // player id -> guest access token
    std::map<std::string, Session> m_sessions;           // by token
    std::map<std::int32_t, std::deque<ScriptedReply>> m_scripted;
    std::map<std::string, std::deque<HttpReplyOut>> m_scriptedHttp;
    std::vector<ReceivedFrame> m_received;
    std::vector<HttpRecord> m_httpRecords;
    std::list<std::shared_ptr<Connection>> m_connections;
    std::list<std::thread> m_threads;
};

}  // namespace localservice
