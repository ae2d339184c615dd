/*
 * Runs a small game service with an HTTP port for logins and a TCP port for game frames. A login
 * yields a token and a secret; the client presents the token on a game connection, and from then
 * on a frame must carry a checksum made with the secret before a handler runs. Accounts, sessions
 * and profiles live in memory and are written to a store that Load reads at start. One lock guards
 * this state, and frames for players are collected under it and usually sent after its release. A
 * repeating sweep removes what has expired, and test mode adds scripted replies and records of the
 * traffic.
 */
#include "local_service/LocalService.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "local_service/GameWire.h"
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
// Some of these names also exist in localservice::wire. That namespace is not opened here, so its
// types need the prefix, as in wire::kOtherCancelled; a using directive for it would make the
// shared names ambiguous.
constexpr std::int32_t kTooManyCalls = 4;
constexpr std::int32_t kDbError = 6;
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
constexpr std::int64_t kTouchEverySeconds = 60;  // how stale a session's last use may be written

}  // namespace

SocketLimits LocalServiceOptions::GameServerLimits() {
    SocketLimits limits;
    limits.maxConnections = 4096;
    limits.idleTimeoutMs = 60000;  // the client beats every second
    limits.partialTimeoutMs = 10000;
    limits.maxInput = 4 * (ServiceFrame::kMaxBody + 12);
    limits.maxOutput = 8 << 20;
    limits.busyIdleTimeoutMs = 10000;  // still ten heartbeats
    return limits;
}

// What the service knows about one game connection. CheckToken fills playerId, token and secret
// together with checked, so code looking for a player's connections tests checked first. The
// opening time serves both the token deadline and the choice of the oldest connection of a
// session.
struct LocalService::Connection {
    SocketServer::PeerPtr peer;
    bounds::Bucket friendRequests;  // under the service lock
    std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
    bool checked = false;  // the rest under the service lock
    std::uint64_t playerId = 0;
    std::string token;
    std::string secret;
};

void LocalService::GameCall::Answer(std::int32_t code, std::int32_t replyType, const std::string& bytes) {
    // The frame is only kept here; HandleFrame takes it once the handler returns. A second Answer
    // replaces the first, and a handler that never answers sends no reply.
    reply = ServiceFrame::Server(requestId, code, replyType, bytes);
}

// The callbacks capture this, so the object has to stay at its address while the servers run. The
// destructor calls Stop so that they end before the members they use are destroyed.
LocalService::LocalService(LocalServiceOptions options)
    : m_options(std::move(options)),
      m_http([this](const HttpRequestIn& request) { return HandleHttp(request); }, "HTTP", m_options.httpLimits),
      m_game("game server", m_options.gameLimits,
             {[this](const SocketServer::PeerPtr& peer) { Opened(peer); },
              [this](const SocketServer::PeerPtr& peer, std::string& input) { Received(peer, input); },
              [this](const SocketServer::PeerPtr& peer) { Closed(peer); }}) {}

LocalService::~LocalService() { Stop(); }

bool LocalService::Start() {
    if (m_running) {
        return true;
    }
    // The saved state is loaded before a port opens, so the first login already finds its account
    // and new player ids start above the stored ones.
    if (!m_store.Open(m_options.saveFile) || !Load()) {
        return false;
    }
    // The flag is set before the ports open because Stop does nothing while it is false. If the
    // second port cannot be opened, Stop then closes the first.
    m_running = true;
    if (!m_game.Start(m_options.host, m_options.tcpPort) || !m_http.Start(m_options.host, m_options.httpPort)) {
        Stop();
        return false;
    }
    m_game.After(0, [this] { Sweep(); });
    return true;
}

void LocalService::Stop() {
    // The exchange lets one caller do the shutdown and makes later calls return. It also clears
    // the flag before the servers stop, so connections closed by the shutdown are not treated as
    // players lost and the sweep does not schedule itself again.
    if (!m_running.exchange(false)) {
        return;
    }
    m_http.Stop();
    m_game.Stop();
}

std::int64_t LocalService::Now() const {
    // A clock from the options replaces the system time for the ages of sessions, onces and
    // challenges. Token deadlines, refusals and rate limits use steady_clock and do not follow it,
    // so a test that moves this clock does not move them.
    return m_options.now ? m_options.now() : static_cast<std::int64_t>(std::time(nullptr));
}

bool LocalService::Load() {
    ServiceStore::Contents contents;
    if (!m_store.Load(contents)) {
        return false;
    }
    std::lock_guard lock(m_lock);
    // The next id becomes the largest of the stored counter and each known id plus one, so no id
    // is given out twice. A stored counter of 10 with an account 12 gives 13.
    m_nextPlayerId = std::max(m_nextPlayerId, contents.nextPlayerId);
    for (const Account& a : contents.accounts) {
        m_accounts[a.playerId] = a;
        // Accounts without a token of a kind stay out of that index; otherwise they would all
        // share one entry under the empty key.
        if (!a.guestToken.empty()) {
            m_guestIndex[a.guestToken] = a.playerId;
        }
        if (!a.facebookToken.empty()) {
            m_facebookIndex[a.facebookToken] = a.playerId;
        }
        m_nextPlayerId = std::max(m_nextPlayerId, a.playerId + 1);
    }
    const std::int64_t now = Now();
    for (const Session& session : contents.sessions) {
        // Expired sessions are deleted from the store here and never enter memory, so the tables
        // below hold only sessions that can still be used.
        if (now - session.lastUsed > kSessionLifetimeSeconds) {
            m_store.DeleteSession(session.token);
            continue;
        }
        m_sessions[session.token] = session;
        auto newest = m_deviceSession.find(session.device);
        // The entry of a device names its most recently used session, whatever order the store
        // returns them in: of two sessions used at 100 and 200, the second wins. With equal times
        // the one read later wins.
        if (newest == m_deviceSession.end() || m_sessions[newest->second].lastUsed <= session.lastUsed) {
            m_deviceSession[session.device] = session.token;
        }
    }
    for (Profile& p : contents.profiles) {
        m_nextPlayerId = std::max(m_nextPlayerId, p.id + 1);
        m_profiles[p.id] = std::move(p);
    }
    m_scores = std::move(contents.scores);
    // The store gives a friendship as one pair, while memory keeps it in both directions so that
    // either player's list can be read directly.
    for (const auto& [a, b] : contents.friends) {
        m_friends[a].insert(b);
        m_friends[b].insert(a);
    }
    for (const auto& [to, from] : contents.requests) {
        m_friendRequests[to].insert(from);
    }
    for (Challenge c : contents.challenges) {
        c.made = now;  // its challenger has given up, or gives up within the lifetime from now
        m_challenges[c.key] = c;
    }
    return true;
}

std::uint16_t LocalService::httpPort() const { return m_http.port(); }

std::string LocalService::BaseUri() const {
    // A host with a colon is taken for an IPv6 address and put in brackets, or its colons could
    // not be told from the one before the port.
    const bool v6 = m_options.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + m_options.host + "]" : m_options.host) + ":" + std::to_string(httpPort()) + "/";
}

// ---- game connections ----

void LocalService::Opened(const SocketServer::PeerPtr& peer) {
    // The record is reached in two ways: Received and Closed take it from peer->context, while the
    // sweep and SendTo walk m_connections. It starts unchecked, which starts the time allowed for
    // a token check.
    auto connection = std::make_shared<Connection>();
    connection->peer = peer;
    peer->context = connection;
    {
        std::lock_guard lock(m_lock);
        m_connections[peer->id()] = connection;
        m_changed.notify_all();
    }
}

void LocalService::Sweep() {
    Outgoing outgoing;
    {
        std::lock_guard lock(m_lock);
        SweepLocked(outgoing);
        m_changed.notify_all();
    }
    Deliver(outgoing);
    if (m_running) {
        // The sweep runs at a tenth of the token deadline but at least 50 ms apart: a deadline of
        // 5000 ms gives 500 ms, one of 200 ms gives 50 ms. It schedules its next run itself, so
        // only one is pending at a time.
        m_game.After(std::max(50, m_options.tokenDeadlineMs / 10), [this] { Sweep(); });
    }
}

void LocalService::SweepLocked(Outgoing& out) {
    // A connection that never proves a session does not keep its place.
    const auto steady = std::chrono::steady_clock::now();
    const auto late = steady - std::chrono::milliseconds(m_options.tokenDeadlineMs);
    for (auto& [id, c] : m_connections) {
        // The entry stays in the map, which is being walked; Closed removes it later. The test for
        // an open peer keeps the next sweep from logging and closing the same connection again.
        if (!c->checked && c->opened < late && c->peer->open()) {
            std::fprintf(stderr, "local service: a connection passed no token check in time, closing it\n");
            c->peer->Close();
        }
    }
    const std::int64_t now = Now();
    // A challenge nobody answered goes when its challenger gives up; the friend hears it withdrawn.
    for (auto it = m_challenges.begin(); it != m_challenges.end();) {
        if (now - it->second.made < kChallengeLifetimeSeconds) {
            ++it;
            continue;
        }
        // A copy is taken because the withdrawal message needs the key and both players after the
        // entry has been erased.
        const Challenge c = it->second;
        m_store.DeleteChallenge(c.key);
        it = m_challenges.erase(it);
        PVPProtobuf::Social_OtherCancelChallenge_Broadcast b;
        b.set_key(c.key);
        b.set_challenge_player_id(c.from);
        b.set_challenge_name(EnsureProfile(c.from).name);
        SendTo(c.to, 0, wire::kOtherCancelled, Bytes(b), out);
    }
    for (auto it = m_tokenFailures.begin(); it != m_tokenFailures.end();) {
        // A record goes only when its refusal has ended and its counting window has passed too.
        // Dropping it earlier would forget failures that still count.
        const bool over = steady >= it->second.refusedUntil && steady - it->second.since > kTokenFailureWindow;
        it = over ? m_tokenFailures.erase(it) : std::next(it);
    }
    const auto sweepFull = [&](auto& buckets, const bounds::Rate& rate) {
        for (auto it = buckets.begin(); it != buckets.end();) {
            // A bucket that is full again holds nothing worth keeping, so its entry can go. A
            // partly used one must stay, or its owner would start over with a full allowance.
            it = it->second.Full(rate, steady) ? buckets.erase(it) : std::next(it);
        }
    };
    sweepFull(m_registrationsByDevice, bounds::kRegistrationsPerDevice);
    sweepFull(m_registrationsByConnection, bounds::kRegistrationsPerConnection);
    sweepFull(m_friendRequestsByDevice, bounds::kFriendRequestsPerDevice);
    // The work below walks all sessions and onces, so it runs only every kSessionSweepSeconds,
    // while the part above runs with each sweep.
    if (now - m_lastSessionSweep < kSessionSweepSeconds) {
        return;
    }
    m_lastSessionSweep = now;
    // The tokens are collected first because ForgetSession erases from m_sessions, which must not
    // happen while the loop walks it.
    std::vector<std::string> expired;
    for (const auto& [token, session] : m_sessions) {
        if (now - session.lastUsed > kSessionLifetimeSeconds) {
            expired.push_back(token);
        }
    }
    for (const std::string& token : expired) {
        ForgetSession(token);
    }
    for (auto& [token, onces] : m_onces) {
        // Onces are queued oldest first, so the loop can stop at the first one still inside the
        // window.
        while (!onces.order.empty() && now - onces.order.front().first > kOnceWindowSeconds) {
            onces.seen.erase(onces.order.front().second);
            onces.order.pop_front();
        }
    }
    std::erase_if(m_onces, [](const auto& entry) { return entry.second.order.empty(); });
}

void LocalService::RetireIfUnused(const std::string& token) {
    // Only a token marked as retired is dropped here, and only when no checked connection uses it.
    // Closed calls this after removing its own connection from the map; otherwise that connection
    // would keep the session alive.
    if (m_retired.count(token) == 0) {
        return;
    }
    for (const auto& [id, c] : m_connections) {
        if (c->checked && c->token == token) {
            return;
        }
    }
    m_retired.erase(token);
    ForgetSession(token);
}

void LocalService::ForgetSession(const std::string& token) {
    auto it = m_sessions.find(token);
    if (it == m_sessions.end()) {
        return;
    }
    m_store.DeleteSession(token);
    // The device's entry goes only if it still names this token; after a newer login it names the
    // newer session and must stay.
    if (auto newest = m_deviceSession.find(it->second.device);
        newest != m_deviceSession.end() && newest->second == token) {
        m_deviceSession.erase(newest);
    }
    m_onces.erase(token);
    m_retired.erase(token);
    m_sessions.erase(it);
}

bool LocalService::FreshOnce(const std::string& token, const std::string& once) {
    Onces& onces = m_onces[token];
    const std::int64_t now = Now();
    // Room is made before the insert: onces past the window go, and the oldest go while the list
    // is full, so a session holds at most kOncesPerSession of them.
    while (!onces.order.empty() &&
           (now - onces.order.front().first > kOnceWindowSeconds || onces.order.size() >= kOncesPerSession)) {
        onces.seen.erase(onces.order.front().second);
        onces.order.pop_front();
    }
    // The set finds a repeat and the queue knows the ages. Both must change together: a once
    // missing from the queue would stay in the set and be refused for as long as the session's
    // record lasts.
    if (!onces.seen.insert(once).second) {
        return false;
    }
    onces.order.emplace_back(now, once);
    return true;
}

void LocalService::Disconnect(std::uint64_t playerId, Outgoing& out) {
    // The room is left before the connections close, because a closing connection leads to Closed,
    // which reports its player as lost.
    LeaveRoomOf(playerId, out);
    for (auto& [id, c] : m_connections) {
        if (c->checked && c->playerId == playerId) {
            c->peer->Close();
        }
    }
}

bool LocalService::TakeFriendRequest(GameCall& call) {
    const auto now = std::chrono::steady_clock::now();
    const auto session = m_sessions.find(call.connection->token);
    const std::string device = session == m_sessions.end() ? std::string() : session->second.device;
    // The limits go from the connection over the device to the whole service, and && stops at the
    // first refusal. A busy connection thus does not use up the wider allowances, though the
    // narrower ones have already paid when a wider one refuses.
    return call.connection->friendRequests.Take(bounds::kFriendRequestsPerConnection, now) &&
           m_friendRequestsByDevice[device].Take(bounds::kFriendRequestsPerDevice, now) &&
           m_friendRequestRate.Take(bounds::kFriendRequests, now);
}

bool LocalService::TakeRegistration(const std::string& device, std::uint64_t connection) {
    const auto now = std::chrono::steady_clock::now();
    // The narrowest first: a flood from one device does not use up what everyone shares.
    return m_registrationsByDevice[device].Take(bounds::kRegistrationsPerDevice, now) &&
           m_registrationsByConnection[connection].Take(bounds::kRegistrationsPerConnection, now) &&
           m_registrations.Take(bounds::kRegistrations, now);
}

void LocalService::Received(const SocketServer::PeerPtr& peer, std::string& input) {
    auto connection = std::static_pointer_cast<Connection>(peer->context);
    if (!connection) {
        return;
    }
    ClientRequest request;
    ServiceFrame::Parse parsed;
    // The input may hold several frames or only part of one. The loop takes complete frames while
    // the peer is open, since handling one frame can close the connection and the rest must then
    // stay unread.
    while (peer->open() && (parsed = ServiceFrame::Next(input, request)) == ServiceFrame::Parse::Frame) {
        std::string reply;
        Outgoing outgoing;
        bool close = false;
        {
            std::lock_guard lock(m_lock);
            // The state changes under the lock, while the reply and the frames for other
            // connections are sent after it is released. The reply goes first, so the caller has
            // its answer before the queued frames.
            close = HandleFrame(*connection, request, reply, outgoing);
            m_changed.notify_all();
        }
        // An oversized reply is replaced by an error, so the client gets an answer to its request
        // id instead of a frame over the limit. The error carries the request type plus one, for
        // instance 124 for 123.
        if (reply.size() > static_cast<std::size_t>(ServiceFrame::kMaxBody) + 14) {
            std::fprintf(stderr, "local service: the reply to a request of type %d is over the frame limit\n",
                         request.messageTypeId);
            reply = ServiceFrame::Server(request.requestId, kParamError, request.messageTypeId + 1, {});
        }
        if (!reply.empty()) {
            peer->Send(std::move(reply));
        }
        Deliver(outgoing);
        if (close) {
            // Frames already received behind the refused one are thrown away. CloseAfterSending
            // lets the refusal reach the client, where a plain Close might cut it off.
            input.clear();
            peer->CloseAfterSending();
            return;
        }
    }
    if (parsed == ServiceFrame::Parse::Bad) {
        std::fprintf(stderr, "local service: bad frame length, closing the connection\n");
        input.clear();
        peer->Close();
    }
}

void LocalService::Closed(const SocketServer::PeerPtr& peer) {
    auto connection = std::static_pointer_cast<Connection>(peer->context);
    Outgoing outgoing;
    {
        std::lock_guard lock(m_lock);
        // The connection leaves the map first, so ConnectionLost and RetireIfUnused see only the
        // player's remaining connections. One that never passed its token check has no player to
        // report.
        m_connections.erase(peer->id());
        if (connection && connection->checked && m_running) {
            ConnectionLost(connection->playerId, outgoing);
            RetireIfUnused(connection->token);
        }
        m_changed.notify_all();
    }
    Deliver(outgoing);
}

bool LocalService::HandleFrame(Connection& connection, const ClientRequest& request, std::string& reply,
                               Outgoing& out) {
    // A scripted reply comes before everything else, even the token check, and uses up the first
    // entry queued for that type. With noReply the frame is swallowed, which lets a test see how a
    // client handles silence.
    if (auto scripted = m_scripted.find(request.messageTypeId);
        scripted != m_scripted.end() && !scripted->second.empty()) {
        const ScriptedReply script = scripted->second.front();
        scripted->second.pop_front();
        if (m_options.testMode) {
            const bool ok = ServiceFrame::Checksum(request.signedPart, connection.secret) == request.checksum;
            KeepBounded(m_received, m_receivedBytes,
                        ReceivedFrame{request.requestId, request.messageTypeId, request.body, ok});
        }
        if (!script.noReply) {
            reply = ServiceFrame::Server(request.requestId, script.errorCode, script.replyType, script.body);
        }
        return false;
    }
    // The token check comes before the checksum test because the connection has no secret yet;
    // CheckToken uses the secret of the session that the token names.
    if (request.messageTypeId == kCheckTokenRequest) {
        return CheckToken(connection, request, reply);
    }
    const bool checksumOk = ServiceFrame::Checksum(request.signedPart, connection.secret) == request.checksum;
    if (m_options.testMode) {
        KeepBounded(m_received, m_receivedBytes,
                    ReceivedFrame{request.requestId, request.messageTypeId, request.body, checksumOk});
    }
    // The refusal carries the request's own type and the connection stays open, so the client can
    // still send its token until the sweep's deadline passes.
    if (!connection.checked) {
        reply = ServiceFrame::Server(request.requestId, kNeedLogin, request.messageTypeId, {});
        return false;
    }
    if (!checksumOk) {
        // The secret is the only proof the frame comes from the session's owner.
        std::fprintf(stderr, "local service: frame of type %d fails its checksum, closing the connection\n",
                     request.messageTypeId);
        reply = ServiceFrame::Server(request.requestId, kCheckSumError, request.messageTypeId + 1, {});
        return true;
    }
    if (request.messageTypeId == kPing) {
        // A stalled heartbeat drops the ping without a word but keeps the connection open, so the
        // client sees a link that is up and does not answer.
        if (!m_stallHeartbeat) {
            reply = ServiceFrame::Server(request.requestId, 0, kPong, {});
        }
        return false;
    }
    const auto& handlers = GameHandlers();
    const auto handler = handlers.find(request.messageTypeId);
    if (handler == handlers.end()) {
        reply = ServiceFrame::Server(request.requestId, kMethodUnknown, request.messageTypeId, {});
        return false;
    }
    // The handler gets the player id from the checked connection, not from the request body. Its
    // frames for other players go into out, and its own answer is moved into reply afterwards.
    GameCall call{connection.playerId,
                  request.requestId,
                  request.messageTypeId,
                  request.body,
                  EnsureProfile(connection.playerId),
                  out,
                  {},
                  &connection};
    (this->*handler->second)(call);
    reply = std::move(call.reply);
    return false;
}

bool LocalService::CheckToken(Connection& connection, const ClientRequest& request, std::string& reply) {
    const auto refuse = [&](std::int32_t code) {
        reply = ServiceFrame::Server(request.requestId, code, kCheckTokenResponse, {});
        return true;  // the connection ends with the refusal
    };
    PVPProtobuf::Socket_CheckToken_Request check;
    // The partial parse accepts a message that lacks required fields; those then read as defaults.
    // Bytes that cannot be parsed give no session and end in the refusal for an unknown token.
    const bool parsed = check.ParsePartialFromString(request.body);
    Session* session = parsed ? FindSession(check.token()) : nullptr;
    if (m_options.testMode) {
        const bool ok =
            session != nullptr && ServiceFrame::Checksum(request.signedPart, session->secret) == request.checksum;
        KeepBounded(m_received, m_receivedBytes,
                    ReceivedFrame{request.requestId, request.messageTypeId, request.body, ok});
    }
    // Failures count for the address they come from: a guesser is shut out, the token's owner elsewhere is not
    // (players behind one address share a lock-out).
    const auto now = std::chrono::steady_clock::now();
    TokenFailures& failures = m_tokenFailures[connection.peer->address()];
    if (now < failures.refusedUntil) {
        return refuse(kTooManyCalls);  // not even checked: a guess learns nothing
    }
    if (session == nullptr) {
        return refuse(kCheckTokenError);
    }
    if (ServiceFrame::Checksum(request.signedPart, session->secret) != request.checksum) {
        // The window starts with the first counted failure, and a failure after its end starts a
        // new count. The failure that reaches the limit still gets the checksum error; the checks
        // after it are answered with kTooManyCalls until the refusal ends.
        if (now - failures.since > kTokenFailureWindow) {
            failures = {0, now, {}};
        }
        if (++failures.count >= kTokenFailuresAllowed) {
            std::fprintf(stderr,
                         "local service: token checks from %s failed %d times; that address is refused for a while\n",
                         connection.peer->address().c_str(), failures.count);
            failures.refusedUntil = now + kTokenRefusal;
        }
        return refuse(kCheckSumError);
    }
    // The last use is written at most once a minute per session: with 1000 stored, a check at 1059
    // writes nothing and one at 1060 does. This spares the store a write for each reconnect.
    if (Now() - session->lastUsed >= kTouchEverySeconds) {
        session->lastUsed = Now();
        m_store.PutSession(*session);
    }
    // A session holds a few connections; the newest is let in (a reconnect while the old link is still held) and
    // the oldest beyond the share is closed.
    std::vector<std::shared_ptr<Connection>> held;
    for (auto& [id, c] : m_connections) {
        if (c.get() != &connection && c->checked && c->token == session->token && c->peer->open()) {
            held.push_back(c);
        }
    }
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a->opened < b->opened; });
    // The new connection is not in the list, so one place is kept for it. With a share of 3 and
    // three others open, i = 0 passes the test and the oldest closes, which leaves two plus the
    // new one; with two others none closes.
    for (std::size_t i = 0; i + kConnectionsPerSession <= held.size(); ++i) {
        std::fprintf(stderr, "local service: a session holds %zu game connections, closing its oldest\n",
                     kConnectionsPerSession);
        held[i]->peer->Close();
    }
    // The connection gets its player only after the last refusal is past. From here on SendTo and
    // IsOnline find it, and its frames are tested with this secret.
    connection.checked = true;
    connection.playerId = session->playerId;
    connection.token = session->token;
    connection.secret = session->secret;
    reply = ServiceFrame::Server(request.requestId, 0, kCheckTokenResponse, CheckTokenReply(session->playerId));
    return false;
}

Session* LocalService::FindSession(const std::string& token) {
    auto it = m_sessions.find(token);
    if (it == m_sessions.end()) {
        return nullptr;
    }
    // An expired session is removed when it is looked up, so it counts as unknown even before the
    // sweep reaches it. The pointer returned below leads into m_sessions and may be used only
    // under the lock and while the entry exists.
    if (Now() - it->second.lastUsed > kSessionLifetimeSeconds) {
        ForgetSession(token);
        return nullptr;
    }
    return &it->second;
}

Session LocalService::CreateGuestSession() {
    std::lock_guard lock(m_lock);
    const std::uint64_t id = m_nextPlayerId++;
    Account account{id, kGuestLogin, RandomHex(16), {}};
    // The device name is made from the id, as in test-7 for player 7, so each of these sessions
    // counts as a device of its own in the limits per device.
    Session session{id, RandomHex(16), RandomHex(8), "test-" + std::to_string(id), Now()};
    m_store.Transaction([&] {
        return m_store.PutNextPlayerId(m_nextPlayerId) && m_store.PutAccount(account) && m_store.PutSession(session);
    });
    m_accounts[id] = account;
    m_guestIndex[account.guestToken] = id;
    EnsureProfile(id);
    m_sessions[session.token] = session;
    return session;
}

std::uint64_t LocalService::AddFacebookAccount(const std::string& accessToken, const std::string& name) {
    if (!TestControl("AddFacebookAccount")) {
        return 0;
    }
    std::lock_guard lock(m_lock);
    // A result of 0 means that no account was made: outside test mode, for an empty or already
    // known token, or when the store refuses the write. Real ids come from the counter.
    if (accessToken.empty() || m_facebookIndex.count(accessToken) != 0) {
        return 0;
    }
    const std::uint64_t id = m_nextPlayerId;
    Account account{id, kFacebookLogin, {}, accessToken};
    Profile profile;
    profile.id = id;
    // The names the service gives carry no control characters and stay within their bound.
    std::string shown;
    // The name is cut to its bound first and then loses its control characters, so a tab between A
    // and B leaves "AB". The cast matters: bytes of 0x80 and above would be negative in a signed
    // char and be dropped, which would break UTF-8 names.
    for (const char c : name.substr(0, bounds::kName)) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            shown.push_back(c);
        }
    }
    profile.name = shown.empty() ? "Player" + std::to_string(id) : shown;
    profile.accessToken = RandomHex(12);
    profile.loginType = kFacebookLogin;
    profile.facebookUid = "fb" + std::to_string(id);
    if (!m_store.Transaction([&] {
            return m_store.PutNextPlayerId(id + 1) && m_store.PutAccount(account) && m_store.PutProfile(profile);
        })) {
        return 0;
    }
    // Memory changes only after the transaction went through, so a failed write leaves no
    // half-made account and the same id is used for the next attempt.
    ++m_nextPlayerId;
    m_accounts[id] = account;
    m_facebookIndex[accessToken] = id;
    m_profiles[id] = profile;
    return id;
}

// ---- HTTP ----

bool LocalService::VerifyLogin(const std::map<std::string, std::string>& form, std::uint64_t playerId,
                               const std::string& device) {
    // A missing field reads as empty, so an incomplete form simply fails the comparison below
    // instead of needing its own error.
    const auto field = [&](const char* key) {
        auto it = form.find(key);
        return it == form.end() ? std::string() : it->second;
    };
    // The client hashes this same text, so the order of the fields and the punctuation belong to
    // the protocol. A change of one character here makes the logins fail with a checksum error.
    const std::string base = "appKey=" + field("appKey") + "&once=" + field("once") + "&protoStr=" + field("protoStr") +
                             "&requestId=" + field("requestId") + "&token" + field("token") +
                             "&version=" + field("version");
    const std::string sum = field("checkSum");
    // A login names no session; the client signs it with the secret of its last login, if any: a
    // session of the player it names, or the newest session given to the device it comes from.
    if (Md5Hex(base) == sum) {
        return true;
    }
    if (auto newest = m_deviceSession.find(device); newest != m_deviceSession.end()) {
        if (Session* s = FindSession(newest->second); s != nullptr && Md5Hex(base + s->secret) == sum) {
            return true;
        }
    }
    if (playerId != 0) {
        for (const auto& [token, session] : m_sessions) {
            if (session.playerId == playerId && Md5Hex(base + session.secret) == sum) {
                return true;
            }
        }
    }
    return false;
}

HttpReplyOut LocalService::HandleHttp(const HttpRequestIn& request) {
    // This one path carries a body that is not a form. It is left unparsed, and the test record
    // keeps the raw text.
    const bool isForm = request.path != "receiveTimeLog.php";
    const auto form = isForm ? ParseForm(request.body) : std::map<std::string, std::string>();
    {
        // The lock ends with this block because the login handlers below take it themselves;
        // holding it across those calls would lock it twice on one thread.
        std::lock_guard lock(m_lock);
        if (m_options.testMode) {
            KeepBounded(m_httpRecords, m_httpRecordBytes, HttpRecord{request.path, form, request.body});
            m_changed.notify_all();
            // Scripted replies for a path are used in the order they were added, one per request,
            // and the real handler does not run for them.
            auto scripted = m_scriptedHttp.find(request.path);
            if (scripted != m_scriptedHttp.end() && !scripted->second.empty()) {
                HttpReplyOut reply = scripted->second.front();
                scripted->second.pop_front();
                return reply;
            }
        }
    }
    if (request.path == "receiveTimeLog.php") {
        return {200, "ok"};
    }
    if (request.path == "User/LoginOrRegister") {
        return HandleLoginOrRegister(form, request.connection);
    }
    if (request.path == "User/AutoLogin") {
        return HandleAutoLogin(form, request.connection);
    }
    if (auto reply = HandleAccountHttp(request.path, form)) {
        return *reply;
    }
    return {404, ""};
}

HttpReplyOut LocalService::HandleLoginOrRegister(const std::map<std::string, std::string>& form,
                                                 std::uint64_t httpConnection) {
    std::lock_guard lock(m_lock);
    const auto bytes = LoginBody(form);
    PVPProtobuf_Token::User_LoginOrRegister_Request request;
    if (!bytes || !request.ParsePartialFromString(*bytes)) {
        // Service errors travel as a code inside a reply with HTTP status 200; the 404 of
        // HandleHttp is left for unknown paths.
        return {200, CodeReply(kParamError)};
    }
    // The two login messages are different types, so their fields are copied into one LoginAsk and
    // CheckLogin and OpenSession can serve both.
    LoginAsk ask{request.app_key(), request.login_type(), request.app_guest_access_token(),
                 request.app_facebook_access_token(), request.unique_identifier()};
    std::uint64_t named = 0;
    if (const std::int32_t code = CheckLogin(form, ask, named); code != 0) {
        return {200, CodeReply(code)};
    }
    // A guest the service does not know is registered as a new player.
    LoginGrant grant;
    if (const std::int32_t code = OpenSession(ask, named, httpConnection, grant); code != 0) {
        return {200, CodeReply(code)};
    }
    PVPProtobuf_Token::User_LoginOrRegister_Response reply;
    FillLoginReply(reply, grant);
    // A guest who has just been registered does not know the token yet and needs it to log in
    // again as the same player.
    if (ask.loginType == kGuestLogin) {
        reply.set_app_guest_access_token(grant.account.guestToken);
    }
    return {200, CodeReply(0, Bytes(reply))};
}

HttpReplyOut LocalService::HandleAutoLogin(const std::map<std::string, std::string>& form,
                                           std::uint64_t httpConnection) {
    std::lock_guard lock(m_lock);
    const auto bytes = LoginBody(form);
    PVPProtobuf_Token::User_AutoLogin_Request request;
    if (!bytes || !request.ParsePartialFromString(*bytes)) {
        return {200, CodeReply(kParamError)};
    }
    LoginAsk ask{request.app_key(), request.app_login_type(), request.app_guest_access_token(),
                 request.app_facebook_access_token(), request.unique_identifier()};
    std::uint64_t named = 0;
    if (const std::int32_t code = CheckLogin(form, ask, named); code != 0) {
        return {200, CodeReply(code)};
    }
    // An automatic login registers no one: its credential must name the player it claims to be.
    if (named == 0 || named != request.app_player_id()) {
        return {200, CodeReply(ask.loginType == kFacebookLogin ? kFacebookTokenError : kGuestTokenError)};
    }
    LoginGrant grant;
    if (const std::int32_t code = OpenSession(ask, named, httpConnection, grant); code != 0) {
        return {200, CodeReply(code)};
    }
    PVPProtobuf_Token::User_AutoLogin_Response reply;
    FillLoginReply(reply, grant);
    return {200, CodeReply(0, Bytes(reply))};
}

std::optional<std::string> LocalService::LoginBody(const std::map<std::string, std::string>& form) {
    const auto protoStr = form.find("protoStr");
    // A missing field gives an empty result, and the callers answer it with kParamError just like
    // bytes that do not parse.
    return protoStr == form.end() ? std::nullopt : FromBase64(protoStr->second);
}

std::int32_t LocalService::CheckLogin(const std::map<std::string, std::string>& form, const LoginAsk& ask,
                                      std::uint64_t& named) {
    // The player the login names, if its credential is known.
    named = 0;
    if (ask.loginType == kGuestLogin) {
        if (auto it = m_guestIndex.find(ask.guestToken); !ask.guestToken.empty() && it != m_guestIndex.end()) {
            named = it->second;
        }
    } else if (ask.loginType == kFacebookLogin && m_options.testMode) {
        if (auto it = m_facebookIndex.find(ask.facebookToken);
            !ask.facebookToken.empty() && it != m_facebookIndex.end()) {
            named = it->second;
        }
    }
    // The credential is looked up before this call because the client may have signed with a
    // session secret of the player it names. The caller should use named only when the returned
    // code is 0.
    if (!VerifyLogin(form, named, ask.device)) {
        return kCheckSumError;
    }
    if (!m_options.appKey.empty() && ask.appKey != m_options.appKey) {
        return kAppNotExist;
    }
    if (ask.loginType == kFacebookLogin && m_options.testMode) {
        // Only the accounts a test registered: there is no Facebook to ask on this machine.
        return named == 0 ? kFacebookTokenError : 0;
    }
    // A guest with an unknown token passes with named left at 0. The caller decides what that
    // means: LoginOrRegister makes a new player, while AutoLogin refuses.
    return ask.loginType == kGuestLogin ? 0 : kLoginTypeError;
}

std::int32_t LocalService::OpenSession(const LoginAsk& ask, std::uint64_t named, std::uint64_t httpConnection,
                                       LoginGrant& grant) {
    const bool registering = named == 0;
    // Only a new player uses up the registration allowance, so known players can log in while
    // registrations are being refused.
    if (registering && !TakeRegistration(ask.device, httpConnection)) {
        return kTooManyCalls;
    }
    // The next id is read here but taken only after the write. With a counter of 12, success
    // stores 13 and a failure leaves 12 for the next attempt.
    const std::uint64_t playerId = registering ? m_nextPlayerId : named;
    Account account = registering ? Account{playerId, kGuestLogin, RandomHex(16), {}} : m_accounts[playerId];
    Session session{playerId, RandomHex(16), RandomHex(8), ask.device, Now()};
    Profile* existing = m_profiles.count(playerId) != 0 ? &m_profiles[playerId] : nullptr;
    Profile fresh;
    if (existing == nullptr) {
        fresh.id = playerId;
        fresh.name = "Guest" + std::to_string(playerId);
        fresh.accessToken = RandomHex(12);
        fresh.loginType = ask.loginType;
    }
    // The counter, account, profile and session are written together or not at all, so a restart
    // cannot find a session without its player or give the same id to someone else.
    const bool written = m_store.Transaction([&] {
        return (!registering || (m_store.PutNextPlayerId(playerId + 1) && m_store.PutAccount(account))) &&
               (existing != nullptr || m_store.PutProfile(fresh)) && m_store.PutSession(session);
    });
    if (!written) {
        // A player the service knows logs in from memory (the session lasts this run); a new one cannot be made.
        if (!m_storeFailing) {
            std::fprintf(stderr,
                         "local service: the database takes no writes (disk full?); known players log in from "
                         "memory, new ones are refused until it does\n");
            m_storeFailing = true;
        }
        // A known player without a stored profile is refused as well, because the fresh profile
        // could not be written.
        if (registering || existing == nullptr) {
            return kDbError;
        }
    } else {
        m_storeFailing = false;
    }
    if (registering) {
        ++m_nextPlayerId;
        m_accounts[playerId] = account;
        m_guestIndex[account.guestToken] = playerId;
    }
    if (existing == nullptr) {
        m_profiles[playerId] = fresh;
    }
    // The device's previous session is retired: now if no connection uses it, else once its last one ends.
    if (auto previous = m_deviceSession.find(ask.device); previous != m_deviceSession.end()) {
        const std::string old = previous->second;
        if (auto s = m_sessions.find(old); s != m_sessions.end() && s->second.playerId == playerId) {
            m_retired.insert(old);
            RetireIfUnused(old);
        }
    }
    m_sessions[session.token] = session;
    m_deviceSession[ask.device] = session.token;
    grant = LoginGrant{std::move(account), std::move(session), ask.loginType};
    return 0;
}

template <class Reply>
void LocalService::FillLoginReply(Reply& reply, const LoginGrant& grant) {
    // OpenSession has made sure that the profile exists, so the lookup does not create an empty
    // one. The host and port sent below tell the client where to open its game connection.
    const Profile& profile = m_profiles[grant.session.playerId];
    reply.set_player_id(grant.session.playerId);
    reply.set_token(grant.session.token);
    reply.set_login_type(grant.loginType);
    reply.set_ip(m_options.host);
    reply.set_port(m_game.port());
    reply.set_name(profile.name);
    reply.set_avatar(profile.avatar);
    reply.set_country_code(profile.country);
    reply.set_secret_key(grant.session.secret);
    reply.set_server_time(static_cast<double>(Now()));
}

// ---- test controls ----

bool LocalService::TestControl(const char* name) const {
    if (!m_options.testMode) {
        std::fprintf(stderr, "local service: %s is a test control; start the service in test mode\n", name);
    }
    return m_options.testMode;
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
    std::vector<std::string> pieces;
    // A piece size of 0 sends the bytes in one piece. Ten bytes with a size of 4 go out as 4, 4
    // and 2, which tests how a client joins split frames. Connections without a token check get
    // them too.
    const std::size_t step = pieceSize == 0 ? std::max<std::size_t>(bytes.size(), 1) : pieceSize;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        pieces.push_back(bytes.substr(at, step));
    }
    std::lock_guard lock(m_lock);
    for (auto& [id, c] : m_connections) {
        c->peer->SendPieces(pieces);  // all pieces in one go: no reply lands between them
    }
}

void LocalService::Broadcast(std::uint64_t playerId, std::int32_t messageTypeId, const std::string& body) {
    if (!TestControl("Broadcast")) {
        return;
    }
    Outgoing out;
    std::lock_guard lock(m_lock);
    SendTo(playerId, 0, messageTypeId, body, out);
    Deliver(out);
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
    for (auto& [id, c] : m_connections) {
        if (c->checked && c->playerId == playerId) {
            c->peer->Close();
        }
    }
}

void LocalService::CloseAllConnections() {
    std::lock_guard lock(m_lock);
    for (auto& [id, c] : m_connections) {
        c->peer->Close();
    }
}

void LocalService::SetRefuseConnections(bool refuse) {
    if (TestControl("SetRefuseConnections")) {
        m_game.SetAccepting(!refuse);
    }
}

void LocalService::LimitDatabase(int extraPages) {
    if (TestControl("LimitDatabase")) {
        std::lock_guard lock(m_lock);
        m_store.LimitPages(extraPages);
    }
}

std::vector<ReceivedFrame> LocalService::Received() const {
    std::lock_guard lock(m_lock);
    // The caller gets a copy made under the lock, so a test can read it while new frames keep
    // arriving.
    return {m_received.begin(), m_received.end()};
}

std::vector<HttpRecord> LocalService::HttpRequests() const {
    std::lock_guard lock(m_lock);
    return {m_httpRecords.begin(), m_httpRecords.end()};
}

int LocalService::OpenConnections() const {
    std::lock_guard lock(m_lock);
    // Connections still waiting for their token check are included here; CheckedConnections leaves
    // them out.
    return static_cast<int>(m_connections.size());
}

std::size_t LocalService::SessionCount() const {
    std::lock_guard lock(m_lock);
    return m_sessions.size();
}

int LocalService::CheckedConnections() const {
    std::lock_guard lock(m_lock);
    int count = 0;
    for (const auto& [id, c] : m_connections) {
        count += c->checked ? 1 : 0;
    }
    return count;
}

bool LocalService::WaitUntil(const std::function<bool()>& pred, int timeoutMs) const {
    // pred may call the accessors above, so it runs without the lock; changes wake the wait early.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        // The wait lasts at most 10 ms at a time, so a condition that becomes true without a
        // notification is still seen soon. Once the time is up the condition is tested a last
        // time, so a late success still counts.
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

void LocalService::SendTo(std::uint64_t playerId, std::int32_t code, std::int32_t type, const std::string& body,
                          Outgoing& out) {
    if (body.size() > static_cast<std::size_t>(ServiceFrame::kMaxBody)) {
        // The bounds keep every record within a frame; this is the last guard, never a frame clients refuse.
        std::fprintf(stderr, "local service: a frame of type %d (%zu bytes) is over the limit, not sent\n", type,
                     body.size());
        return;
    }
    // A player with two checked connections gets the frame on both, and for a player who is
    // offline nothing is queued or kept. The request id 0 marks a frame that answers no request.
    for (auto& [id, c] : m_connections) {
        if (c->checked && c->playerId == playerId && c->peer->open()) {
            out.emplace_back(c, ServiceFrame::Server(0, code, type, body));
        }
    }
}

bool LocalService::IsOnline(std::uint64_t playerId) const {
    // A connection counts until Closed removes it, even if its peer is already closing, whereas
    // SendTo skips such a peer. The caller must hold the lock.
    for (const auto& [id, c] : m_connections) {
        if (c->checked && c->playerId == playerId) {
            return true;
        }
    }
    return false;
}

void LocalService::Deliver(const Outgoing& out) {
    // No lock is taken here. Received, Closed and Sweep call this after releasing theirs, so
    // sending does not lengthen the time the state is locked.
    for (const auto& [connection, bytes] : out) {
        connection->peer->Send(bytes);
    }
}

}  // namespace localservice
