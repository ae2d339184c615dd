#include "local_service/LocalService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/rand.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "local_service/ServiceFrame.h"
#include "local_service/ServiceHelpers.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"

namespace localservice {

using namespace detail;

namespace {

// Message types and codes this service speaks; kept here on purpose rather than shared with the SDK.
constexpr std::int32_t kCheckTokenRequest = 1;
constexpr std::int32_t kCheckTokenResponse = 2;
constexpr std::int32_t kPing = 3;
constexpr std::int32_t kPong = 11;
constexpr std::int32_t kMethodUnknown = 3;
constexpr std::int32_t kNeedLogin = 8;
constexpr std::int32_t kAppNotExist = 14;
constexpr std::int32_t kCheckSumError = 15;
constexpr std::int32_t kCheckTokenError = 16;
constexpr std::int32_t kParamError = 100;
constexpr std::int32_t kLoginTypeError = 10006;
constexpr std::int32_t kFacebookTokenError = 10007;
constexpr std::int32_t kGuestTokenError = 10009;
constexpr std::int32_t kGuestLogin = 2;
constexpr std::int32_t kFacebookLogin = 3;

}  // namespace

struct LocalService::Connection {
    int fd = -1;
    std::mutex writeLock;
    std::atomic<bool> open{true};
    bool checked = false;  // under the service lock
    std::uint64_t playerId = 0;
    std::string secret;
};

LocalService::LocalService(LocalServiceOptions options)
    : m_options(std::move(options)), m_http([this](const HttpRequestIn& request) { return HandleHttp(request); }) {}

LocalService::~LocalService() { Stop(); }

bool LocalService::Start() {
    Load();
    m_tcpPort = m_options.tcpPort;
    if (!OpenListener()) {
        return false;
    }
    if (!m_http.Start(m_options.host, m_options.httpPort)) {
        ::close(m_listen);
        return false;
    }
    m_running = true;
    m_acceptThread = std::thread(&LocalService::AcceptLoop, this);
    return true;
}

void LocalService::Stop() {
    if (!m_running.exchange(false)) {
        return;
    }
    m_http.Stop();
    m_acceptThread.join();
    if (m_listen >= 0) {
        ::close(m_listen);
        m_listen = -1;
    }
    CloseAllConnections();
    std::list<std::thread> threads;
    {
        std::lock_guard lock(m_lock);
        threads.swap(m_threads);
    }
    for (auto& t : threads) {
        t.join();
    }
    Save();
}

std::uint16_t LocalService::httpPort() const { return m_http.port(); }

std::string LocalService::BaseUri() const {
    return "http://" + m_options.host + ":" + std::to_string(httpPort()) + "/";
}

bool LocalService::OpenListener() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_tcpPort);
    ::inet_pton(AF_INET, m_options.host.c_str(), &addr.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        std::perror("local service: cannot listen");
        ::close(fd);
        return false;
    }
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    m_tcpPort = ntohs(addr.sin_port);
    m_listen = fd;
    return true;
}

void LocalService::SetRefuseConnections(bool refuse) {
    if (!TestControl("SetRefuseConnections")) {
        return;
    }
    // Refusing closes the listening socket, so a connect really is refused; the port is taken again after.
    if (refuse == m_refuse.exchange(refuse)) {
        return;
    }
    std::lock_guard lock(m_lock);
    if (refuse) {
        const int fd = m_listen.exchange(-1);
        if (fd >= 0) {
            ::close(fd);
        }
    } else {
        OpenListener();
    }
}

void LocalService::AcceptLoop() {
    while (m_running) {
        const int listenFd = m_listen.load();
        if (listenFd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        pollfd p{listenFd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0 || (p.revents & POLLIN) == 0) {
            continue;
        }
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto connection = std::make_shared<Connection>();
        connection->fd = fd;
        ++m_accepted;
        std::lock_guard lock(m_lock);
        m_connections.push_back(connection);
        m_threads.emplace_back(&LocalService::Serve, this, connection);
        m_changed.notify_all();
    }
}

namespace {

// Sends all of bytes unless the connection closes or a send fails; the caller holds its write lock.
void SendAll(int fd, const std::atomic<bool>& open, std::string_view bytes) {
    std::size_t sent = 0;
    while (open && sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

void LocalService::Write(Connection& connection, const std::string& bytes) {
    std::lock_guard lock(connection.writeLock);
    SendAll(connection.fd, connection.open, bytes);
}

void LocalService::Serve(std::shared_ptr<Connection> connection) {
    std::string stream;
    char chunk[4096];
    while (m_running && connection->open) {
        pollfd p{connection->fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(connection->fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            break;
        }
        stream.append(chunk, static_cast<std::size_t>(n));
        ClientRequest request;
        ServiceFrame::Parse parsed;
        while ((parsed = ServiceFrame::Next(stream, request)) == ServiceFrame::Parse::Frame) {
            std::string reply;
            Outgoing outgoing;
            {
                std::lock_guard lock(m_lock);
                std::string secret = connection->secret;
                PVPProtobuf::Socket_CheckToken_Request check;
                const bool isCheck =
                    request.messageTypeId == kCheckTokenRequest && check.ParsePartialFromString(request.body);
                const Session* session = nullptr;
                if (isCheck) {
                    if (auto it = m_sessions.find(check.token()); it != m_sessions.end()) {
                        session = &it->second;
                        secret = session->secret;
                    }
                }
                ReceivedFrame seen{request.requestId, request.messageTypeId, request.body,
                                   ServiceFrame::Checksum(request.signedPart, secret) == request.checksum};
                if (m_options.testMode) {
                    KeepBounded(m_received, seen);
                }
                m_changed.notify_all();

                auto scripted = m_scripted.find(request.messageTypeId);
                if (scripted != m_scripted.end() && !scripted->second.empty()) {
                    const ScriptedReply script = scripted->second.front();
                    scripted->second.pop_front();
                    if (!script.noReply) {
                        reply =
                            ServiceFrame::Server(request.requestId, script.errorCode, script.replyType, script.body);
                    }
                } else if (isCheck && session == nullptr) {
                    reply = ServiceFrame::Server(request.requestId, kCheckTokenError, kCheckTokenResponse, {});
                } else if (!seen.checksumOk) {
                    std::fprintf(stderr, "local service: frame of type %d fails its checksum\n", request.messageTypeId);
                    reply = ServiceFrame::Server(request.requestId, kCheckSumError, request.messageTypeId + 1, {});
                } else if (isCheck) {
                    if (session == nullptr) {
                        reply = ServiceFrame::Server(request.requestId, kCheckTokenError, kCheckTokenResponse, {});
                    } else {
                        connection->checked = true;
                        connection->playerId = session->playerId;
                        connection->secret = session->secret;
                        reply = ServiceFrame::Server(request.requestId, 0, kCheckTokenResponse,
                                                     CheckTokenReply(session->playerId));
                    }
                } else if (!connection->checked) {
                    reply = ServiceFrame::Server(request.requestId, kNeedLogin, request.messageTypeId, {});
                } else if (request.messageTypeId == kPing) {
                    if (!m_stallHeartbeat) {
                        reply = ServiceFrame::Server(request.requestId, 0, kPong, {});
                    }
                } else if (!HandleGame(connection->playerId, request.requestId, request.messageTypeId, request.body,
                                       reply, outgoing)) {
                    reply = ServiceFrame::Server(request.requestId, kMethodUnknown, request.messageTypeId, {});
                }
            }
            if (!reply.empty()) {
                Write(*connection, reply);
            }
            Deliver(outgoing);
        }
        if (parsed == ServiceFrame::Parse::Bad) {
            std::fprintf(stderr, "local service: bad frame length, closing the connection\n");
            break;
        }
    }
    connection->open = false;
    ::shutdown(connection->fd, SHUT_RDWR);
    Outgoing outgoing;
    {
        // Under the write lock too: a write from another thread must not reach the descriptor
        // after it is closed, when its number may already belong to a new connection.
        std::lock_guard writing(connection->writeLock);
        std::lock_guard lock(m_lock);
        ::close(connection->fd);
        connection->fd = -1;
        m_connections.remove(connection);
        if (connection->checked && m_running) {
            ConnectionLost(connection->playerId, outgoing);
        }
        m_changed.notify_all();
    }
    Deliver(outgoing);
}

Session LocalService::CreateGuestSession() {
    std::lock_guard lock(m_lock);
    Session session{m_nextPlayerId++, RandomHex(16), RandomHex(8)};
    m_guestTokens[session.playerId] = RandomHex(16);
    EnsureProfile(session.playerId);
    m_sessions[session.token] = session;
    return session;
}

std::uint64_t LocalService::AddFacebookAccount(const std::string& accessToken, const std::string& name) {
    std::lock_guard lock(m_lock);
    if (!m_options.testMode || accessToken.empty() || m_facebookTokens.count(accessToken) != 0) {
        return 0;
    }
    const std::uint64_t id = m_nextPlayerId++;
    EnsureProfile(id);
    Profile& profile = m_profiles[id];
    if (!name.empty()) {
        profile.name = name;
    }
    profile.loginType = kFacebookLogin;
    profile.facebookUid = "fb" + std::to_string(id);
    m_facebookTokens[accessToken] = id;
    return id;
}

bool LocalService::VerifyForm(const std::map<std::string, std::string>& form) {
    const auto field = [&](const char* key) {
        auto it = form.find(key);
        return it == form.end() ? std::string() : it->second;
    };
    const std::string base = "appKey=" + field("appKey") + "&once=" + field("once") + "&protoStr=" + field("protoStr") +
                             "&requestId=" + field("requestId") + "&token" + field("token") +
                             "&version=" + field("version");
    const std::string sum = field("checkSum");
    // Logins are signed with the secret of the previous login, if any; accept any secret we gave out.
    if (Md5Hex(base) == sum) {
        return true;
    }
    for (const auto& [token, session] : m_sessions) {
        if (Md5Hex(base + session.secret) == sum) {
            return true;
        }
    }
    return false;
}

HttpReplyOut LocalService::HandleHttp(const HttpRequestIn& request) {
    HttpRecord record{request.path, {}, request.body};
    const bool isForm = request.path != "receiveTimeLog.php";
    if (isForm) {
        record.form = ParseForm(request.body);
    }
    {
        std::lock_guard lock(m_lock);
        if (m_options.testMode) {
            KeepBounded(m_httpRecords, record);
        }
        m_changed.notify_all();
        auto scripted = m_scriptedHttp.find(request.path);
        if (scripted != m_scriptedHttp.end() && !scripted->second.empty()) {
            HttpReplyOut reply = scripted->second.front();
            scripted->second.pop_front();
            return reply;
        }
    }
    if (request.path == "receiveTimeLog.php") {
        return {200, "ok"};
    }
    if (request.path == "User/LoginOrRegister" || request.path == "User/AutoLogin") {
        return HandleLogin(record.form, request.path == "User/AutoLogin");
    }
    if (auto reply = HandleAccountHttp(request.path, record.form)) {
        return *reply;
    }
    return {404, ""};
}

HttpReplyOut LocalService::HandleLogin(const std::map<std::string, std::string>& form, bool automatic) {
    std::lock_guard lock(m_lock);
    if (!VerifyForm(form)) {
        return {200, CodeReply(kCheckSumError)};
    }
    const auto protoStr = form.find("protoStr");
    const auto bytes = protoStr == form.end() ? std::nullopt : FromBase64(protoStr->second);
    if (!bytes) {
        return {200, CodeReply(kParamError)};
    }
    std::string appKey;
    std::int32_t loginType = 0;
    std::string guestToken;
    std::string facebookToken;
    std::uint64_t claimedId = 0;
    if (automatic) {
        PVPProtobuf_Token::User_AutoLogin_Request login;
        if (!login.ParsePartialFromString(*bytes)) {
            return {200, CodeReply(kParamError)};
        }
        appKey = login.app_key();
        loginType = login.app_login_type();
        guestToken = login.app_guest_access_token();
        facebookToken = login.app_facebook_access_token();
        claimedId = login.app_player_id();
    } else {
        PVPProtobuf_Token::User_LoginOrRegister_Request login;
        if (!login.ParsePartialFromString(*bytes)) {
            return {200, CodeReply(kParamError)};
        }
        appKey = login.app_key();
        loginType = login.login_type();
        guestToken = login.app_guest_access_token();
        facebookToken = login.app_facebook_access_token();
    }
    if (!m_options.appKey.empty() && appKey != m_options.appKey) {
        return {200, CodeReply(kAppNotExist)};
    }
    std::uint64_t playerId = 0;
    if (loginType == kFacebookLogin && m_options.testMode) {
        // Only the accounts a test registered: there is no Facebook to ask on this machine.
        auto account = m_facebookTokens.find(facebookToken);
        if (facebookToken.empty() || account == m_facebookTokens.end() || (automatic && account->second != claimedId)) {
            return {200, CodeReply(kFacebookTokenError)};
        }
        playerId = account->second;
    } else if (loginType != kGuestLogin) {
        return {200, CodeReply(kLoginTypeError)};
    } else {
        for (const auto& [id, token] : m_guestTokens) {
            if (!guestToken.empty() && token == guestToken && (!automatic || id == claimedId)) {
                playerId = id;
            }
        }
        if (playerId == 0) {
            if (automatic) {
                return {200, CodeReply(kGuestTokenError)};
            }
            playerId = m_nextPlayerId++;
            guestToken = RandomHex(16);
            m_guestTokens[playerId] = guestToken;
        }
    }
    Session session{playerId, RandomHex(16), RandomHex(8)};
    m_sessions[session.token] = session;
    EnsureProfile(playerId);
    const auto fill = [&](auto& reply) {
        reply.set_player_id(playerId);
        reply.set_token(session.token);
        reply.set_login_type(loginType);
        reply.set_ip(m_options.host);
        reply.set_port(m_tcpPort);
        reply.set_name(m_profiles[playerId].name);
        reply.set_avatar("");
        reply.set_country_code("");
        reply.set_secret_key(session.secret);
        reply.set_server_time(static_cast<double>(std::time(nullptr)));
    };
    std::string body;
    if (automatic) {
        PVPProtobuf_Token::User_AutoLogin_Response reply;
        fill(reply);
        body = Bytes(reply);
    } else {
        PVPProtobuf_Token::User_LoginOrRegister_Response reply;
        fill(reply);
        if (loginType == kGuestLogin) {
            reply.set_app_guest_access_token(guestToken);
        }
        body = Bytes(reply);
    }
    return {200, CodeReply(0, body)};
}

void LocalService::ScriptNextReply(std::int32_t requestType, ScriptedReply reply) {
    if (!TestControl("ScriptNextReply")) {
        return;
    }
    std::lock_guard lock(m_lock);
    m_scripted[requestType].push_back(std::move(reply));
}

void LocalService::ScriptNextHttp(const std::string& path, HttpReplyOut reply) {
    if (!TestControl("ScriptNextHttp")) {
        return;
    }
    std::lock_guard lock(m_lock);
    m_scriptedHttp[path].push_back(std::move(reply));
}

void LocalService::InjectRaw(const std::string& bytes, std::size_t pieceSize) {
    if (!TestControl("InjectRaw")) {
        return;
    }
    std::vector<std::shared_ptr<Connection>> targets;
    {
        std::lock_guard lock(m_lock);
        targets.assign(m_connections.begin(), m_connections.end());
    }
    for (auto& c : targets) {
        // One write lock for all the pieces: a heartbeat reply must not land between them.
        std::lock_guard lock(c->writeLock);
        const std::string_view all(bytes);
        const std::size_t step = pieceSize == 0 ? all.size() : pieceSize;
        for (std::size_t at = 0; at < all.size(); at += step) {
            SendAll(c->fd, c->open, all.substr(at, step));
        }
    }
}

void LocalService::Broadcast(std::uint64_t playerId, std::int32_t messageTypeId, const std::string& body) {
    if (!TestControl("Broadcast")) {
        return;
    }
    std::vector<std::shared_ptr<Connection>> targets;
    {
        std::lock_guard lock(m_lock);
        for (auto& c : m_connections) {
            if (c->checked && c->playerId == playerId) {
                targets.push_back(c);
            }
        }
    }
    for (auto& c : targets) {
        Write(*c, ServiceFrame::Server(0, 0, messageTypeId, body));
    }
}

void LocalService::SetHeartbeatStalled(bool stalled) {
    if (TestControl("SetHeartbeatStalled")) {
        m_stallHeartbeat = stalled;
    }
}

void LocalService::DropConnections() {
    if (TestControl("DropConnections")) {
        CloseAllConnections();
    }
}

void LocalService::DropConnectionsOf(std::uint64_t playerId) {
    if (!TestControl("DropConnectionsOf")) {
        return;
    }
    std::lock_guard lock(m_lock);
    for (auto& c : m_connections) {
        if (c->checked && c->playerId == playerId) {
            c->open = false;
            if (c->fd >= 0) {
                ::shutdown(c->fd, SHUT_RDWR);
            }
        }
    }
}

bool LocalService::TestControl(const char* name) const {
    if (!m_options.testMode) {
        std::fprintf(stderr, "local service: %s is a test control; start the service in test mode\n", name);
    }
    return m_options.testMode;
}

void LocalService::CloseAllConnections() {
    std::lock_guard lock(m_lock);
    for (auto& c : m_connections) {
        c->open = false;
        if (c->fd >= 0) {
            ::shutdown(c->fd, SHUT_RDWR);
        }
    }
}

std::vector<ReceivedFrame> LocalService::Received() const {
    std::lock_guard lock(m_lock);
    return {m_received.begin(), m_received.end()};
}

std::vector<HttpRecord> LocalService::HttpRequests() const {
    std::lock_guard lock(m_lock);
    return {m_httpRecords.begin(), m_httpRecords.end()};
}

int LocalService::OpenConnections() const {
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_connections.size());
}

int LocalService::CheckedConnections() const {
    std::lock_guard lock(m_lock);
    int count = 0;
    for (const auto& c : m_connections) {
        count += c->checked ? 1 : 0;
    }
    return count;
}

bool LocalService::WaitUntil(const std::function<bool()>& pred, int timeoutMs) const {
    // pred may call the accessors above, so it runs without the lock; changes wake the wait early.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        std::unique_lock lock(m_lock);
        if (m_changed.wait_until(lock,
                                 std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(10))) ==
                std::cv_status::no_timeout ||
            std::chrono::steady_clock::now() < until) {
            continue;
        }
        lock.unlock();
        return pred();
    }
    return true;
}

void LocalService::Load() {
    if (m_options.saveFile.empty()) {
        return;
    }
    std::ifstream in(m_options.saveFile);
    if (!in) {
        return;
    }
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        std::fprintf(stderr, "local service: %s is not a saved state, starting empty\n", m_options.saveFile.c_str());
        return;
    }
    std::lock_guard lock(m_lock);
    m_nextPlayerId = json.value("nextPlayerId", m_nextPlayerId);
    if (auto it = json.find("guests"); it != json.end() && it->is_object()) {
        for (auto& [id, token] : it->items()) {
            if (token.is_string()) {
                m_guestTokens[std::stoull(id)] = token.get<std::string>();
            }
        }
    }
}

void LocalService::Save() {
    if (m_options.saveFile.empty()) {
        return;
    }
    nlohmann::json json;
    {
        std::lock_guard lock(m_lock);
        json["nextPlayerId"] = m_nextPlayerId;
        for (const auto& [id, token] : m_guestTokens) {
            json["guests"][std::to_string(id)] = token;
        }
    }
    std::ofstream(m_options.saveFile + ".tmp") << json.dump(2);
    std::rename((m_options.saveFile + ".tmp").c_str(), m_options.saveFile.c_str());
}

}  // namespace localservice

namespace localservice {

void LocalService::SendTo(std::uint64_t playerId, std::int32_t code, std::int32_t type, const std::string& body,
                          Outgoing& out) {
    for (auto& c : m_connections) {
        if (c->checked && c->playerId == playerId && c->open) {
            out.emplace_back(c, ServiceFrame::Server(0, code, type, body));
        }
    }
}

bool LocalService::IsOnline(std::uint64_t playerId) const {
    for (const auto& c : m_connections) {
        if (c->checked && c->playerId == playerId) {
            return true;
        }
    }
    return false;
}

void LocalService::Deliver(const Outgoing& out) {
    for (const auto& [connection, bytes] : out) {
        Write(*connection, bytes);
    }
}

}  // namespace localservice
