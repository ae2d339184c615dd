#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "local_service/MiniHttpServer.h"
#include "local_service/ServiceBounds.h"
#include "local_service/ServiceFrame.h"
#include "local_service/ServiceRecords.h"
#include "local_service/ServiceStore.h"
#include "local_service/SocketServer.h"

namespace localservice {

struct LocalServiceOptions {
    std::string host = "127.0.0.1";
    std::uint16_t httpPort = 0;  // 0: the system picks
    std::uint16_t tcpPort = 0;
    std::string appKey;    // empty: any key is accepted
    std::string saveFile;  // the database file; empty: an in-memory database for this run
    // The test controls below and the journal of what arrived exist only in test mode; out of
    // test mode they do nothing.
    bool testMode = false;
    // Unix seconds; empty: the system clock. Tests move it to age sessions.
    std::function<std::int64_t()> now;
    // How long an unchecked game connection may stay before it passes the token check.
    int tokenDeadlineMs = 10000;
    // The caps and time-outs of the game server and the HTTP server.
    SocketLimits gameLimits = GameServerLimits();
    SocketLimits httpLimits = MiniHttpServer::DefaultLimits();

    static SocketLimits GameServerLimits();

    static LocalServiceOptions TestMode() {
        LocalServiceOptions options;
        options.testMode = true;
        return options;
    }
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

// The local online game service: guest login and automatic login over HTTP, the journal upload,
// and the game server over TCP (token check, heartbeat replies, broadcasts, the game itself).
// What it keeps for good lives in SQLite (ServiceStore), each change written before it is
// answered. Connections are served by event loops with caps and time-outs. In test mode the
// controls below let a test break the protocol on purpose.
class LocalService {
public:
    explicit LocalService(LocalServiceOptions options = {});
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    // False (with a line on stderr) when a port cannot be opened or the database cannot be used.
    bool Start();
    void Stop();
    std::uint16_t httpPort() const;
    std::uint16_t tcpPort() const { return m_game.port(); }
    std::string BaseUri() const;  // "http://127.0.0.1:<port>/"

    bool testMode() const { return m_options.testMode; }

    // A registered guest with a fresh session, as a login would give.
    Session CreateGuestSession();

    // Test controls.
    // An account that logs in with the Facebook login type and this access token (test mode only;
    // returns 0 otherwise, or when the token is already taken).
    std::uint64_t AddFacebookAccount(const std::string& accessToken, const std::string& name);
    void ScriptNextReply(std::int32_t requestType, ScriptedReply reply);
    void ScriptNextHttp(const std::string& path, HttpReplyOut reply);
    // Writes raw bytes to every open connection, in pieces of pieceSize bytes (0: one write).
    void InjectRaw(const std::string& bytes, std::size_t pieceSize = 0);
    void Broadcast(std::uint64_t playerId, std::int32_t messageTypeId, const std::string& body);
    void SetHeartbeatStalled(bool stalled);
    void DropConnections();
    void DropConnectionsOf(std::uint64_t playerId);  // the connections that passed the token check as this player
    void SetRefuseConnections(bool refuse);
    // The database grows by that many pages more at most, then fails its writes as on a full disk.
    void LimitDatabase(int extraPages);

    // The scripted other player: a registered player without a connection who waits in a lobby
    // (matched like anyone else) and acts when the test tells it to.
    std::uint64_t AddScriptedOpponent(const std::string& name, std::int32_t lobbyId, std::int32_t standard,
                                      std::int32_t rangeDown = -1, std::int32_t rangeUp = -1);
    void OpponentSays(std::uint64_t opponent, const std::string& message, std::int32_t commandId = 0);
    void OpponentLeaves(std::uint64_t opponent);
    void OpponentLosesConnection(std::uint64_t opponent);
    // A challenge from the opponent to a friend; returns its key.
    std::string OpponentChallenges(std::uint64_t opponent, std::uint64_t target, std::int32_t lobbyId);
    void OpponentWithdraws(const std::string& key);
    // How the opponent answers challenges it receives: none leaves them open.
    void SetOpponentAnswer(std::optional<bool> takeUp);
    // Who is first in the room of a taken-up challenge (and so its host): the challenger unless this is set.
    void SetChallengedHostsRoom(bool challengedHosts);
    // Room messages the opponent received, in order.
    std::vector<std::string> OpponentInbox(std::uint64_t opponent) const;
    void MakeFriends(std::uint64_t a, std::uint64_t b);
    // A friend request from the opponent to the target, who hears of it as a friend asked for.
    void OpponentAsksFriendship(std::uint64_t opponent, std::uint64_t target);
    // The keys of the open challenges a player made.
    std::vector<std::string> ChallengesFrom(std::uint64_t playerId) const;
    void SetScore(std::uint64_t playerId, std::int32_t score);
    std::int32_t ScoreOf(std::uint64_t playerId) const;
    std::string AccessTokenOf(std::uint64_t playerId) const;
    // The stored profile (numbers and custom data); none when the player has no profile.
    std::optional<Profile> ProfileOf(std::uint64_t playerId) const;
    bool IsInRoom(std::uint64_t playerId) const;

    // What arrived, for assertions.
    std::vector<ReceivedFrame> Received() const;
    std::vector<HttpRecord> HttpRequests() const;
    int AcceptedConnections() const { return static_cast<int>(m_game.AcceptedCount()); }
    int OpenConnections() const;
    int CheckedConnections() const;
    std::size_t SessionCount() const;  // the sessions held, expired ones not yet swept included
    // Waits until pred holds or the time-out passes; pred runs under the service's lock.
    bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) const;

private:
    struct Connection;
    using Outgoing = std::vector<std::pair<std::shared_ptr<Connection>, std::string>>;

    struct Waiting {
        std::uint64_t playerId = 0;
        std::int32_t lobbyId = 0;
        std::int32_t standard = 0;
        std::int32_t rangeDown = -1;
        std::int32_t rangeUp = -1;
    };
    struct RoomMember {
        std::uint32_t customDataNumber = 0;
        std::map<std::string, std::string> customData;
        bool left = false;
        bounds::Bucket relay;  // its room messages
    };
    struct RoomState {
        std::string id;
        std::int32_t lobbyId = 0;
        std::vector<std::uint64_t> sequence;  // the host first
        std::map<std::uint64_t, RoomMember> members;
        std::uint32_t customDataNumber = 0;
        std::map<std::string, std::string> customData;
    };
    // Failed token checks from one source address.
    struct TokenFailures {
        int count = 0;
        std::chrono::steady_clock::time_point since;
        std::chrono::steady_clock::time_point refusedUntil;
    };
    // One request of a checked game connection, as its handler sees it.
    struct GameCall {
        std::uint64_t me = 0;
        std::uint16_t requestId = 0;
        std::int32_t type = 0;
        const std::string& body;
        Profile& profile;
        Outgoing& out;
        std::string reply;
        Connection* connection = nullptr;
        void Answer(std::int32_t code, std::int32_t replyType, const std::string& bytes = {});
        template <class Message>
        bool Parse(Message& message) const {
            return message.ParsePartialFromString(body);
        }
    };
    using GameHandler = void (LocalService::*)(GameCall&);
    static const std::map<std::int32_t, GameHandler>& GameHandlers();

    // The game messages, one member each; under m_lock.
    void OnLobbyList(GameCall& call);
    void OnEnterLobby(GameCall& call);
    void OnMatch(GameCall& call);
    void OnCancelMatch(GameCall& call);
    void OnRoomMessage(GameCall& call);
    void OnLeaveRoom(GameCall& call);
    void OnMemberData(GameCall& call);
    void OnRoomData(GameCall& call);
    void OnAppData(GameCall& call);
    void OnAppInfo(GameCall& call);
    void OnAppGetInfo(GameCall& call);
    void OnSubmitScore(GameCall& call);
    void OnFriendList(GameCall& call);
    void OnAddFriend(GameCall& call);
    void OnAcceptFriend(GameCall& call);
    void OnFriendsWaiting(GameCall& call);
    void OnSubmitChallenge(GameCall& call);
    void OnTakeUp(GameCall& call);
    void OnCancelChallenge(GameCall& call);

    // The game connections, on the game server's loop thread.
    void Opened(const SocketServer::PeerPtr& peer);
    void Received(const SocketServer::PeerPtr& peer, std::string& input);
    void Closed(const SocketServer::PeerPtr& peer);
    // On the loop, every tenth of the token deadline: unchecked connections past it, expired challenges, sessions
    // and once records, rate buckets that are full again.
    void Sweep();
    void SweepLocked(Outgoing& out);
    // The player's connections closed and its room left (the room hears it leave).
    void Disconnect(std::uint64_t playerId, Outgoing& out);
    bool TakeRegistration(const std::string& device, std::uint64_t connection);
    bool TakeFriendRequest(GameCall& call);
    // False when this session saw the `once` within kOnceWindowSeconds (it is noted otherwise).
    bool FreshOnce(const std::string& token, const std::string& once);
    void ForgetSession(const std::string& token);
    // A session its device has logged in again since: forgotten once no connection uses it.
    void RetireIfUnused(const std::string& token);
    // One frame; returns the reply (maybe empty) and whether the connection is to close after it.
    bool HandleFrame(Connection& connection, const ClientRequest& request, std::string& reply, Outgoing& out);
    bool CheckToken(Connection& connection, const ClientRequest& request, std::string& reply);

    // One signed account request over HTTP, as its handler sees it: the session checked, the body decoded.
    struct AccountCall {
        std::uint64_t me = 0;
        const std::string& body;
        Profile& profile;
        template <class Message>
        bool Parse(Message& message) const {
            return message.ParsePartialFromString(body);
        }
    };
    using AccountHandler = HttpReplyOut (LocalService::*)(AccountCall&);
    static const std::map<std::string, AccountHandler, std::less<>>& AccountHandlers();
    // None when the path is not an account request; the session's check and the handler under m_lock.
    std::optional<HttpReplyOut> HandleAccountHttp(const std::string& path,
                                                  const std::map<std::string, std::string>& form);
    // The account requests, one member each; under m_lock.
    HttpReplyOut OnUpdateInfo(AccountCall& call);
    HttpReplyOut OnGetAppInfo(AccountCall& call);
    HttpReplyOut OnSearchStranger(AccountCall& call);
    HttpReplyOut OnLeaderboardList(AccountCall& call);
    std::string CheckTokenReply(std::uint64_t playerId);
    std::string FriendListReply(std::uint64_t playerId);
    // Whether the largest frames that carry this player's records (its check-token reply and those of the other
    // room members, its friend list and its friends') stay within what a client accepts.
    bool FramesFit(std::uint64_t playerId);
    // FramesFit with the candidate in the slot for a moment: the slot is as it was afterwards.
    template <class T>
    bool FitsWith(std::uint64_t playerId, T& slot, const T& candidate) {
        T saved = std::move(slot);
        slot = candidate;
        const bool fits = FramesFit(playerId);
        slot = std::move(saved);
        return fits;
    }
    void AppDataRefused(std::uint64_t playerId) const;
    void ConnectionLost(std::uint64_t playerId, Outgoing& out);
    Profile& EnsureProfile(std::uint64_t playerId);
    bool Persist(const Profile& profile);
    void SendTo(std::uint64_t playerId, std::int32_t code, std::int32_t type, const std::string& body, Outgoing& out);
    RoomState* RoomOf(std::uint64_t playerId);
    RoomState& MakeRoom(std::int32_t lobbyId, std::uint64_t host, std::uint64_t guest);
    void LeaveRoomOf(std::uint64_t playerId, Outgoing& out);
    void RelayMessage(std::uint64_t from, std::int32_t commandId, const std::string& message, Outgoing& out);
    std::string StartChallenge(std::uint64_t from, std::uint64_t to, std::int32_t lobbyId, Outgoing& out);
    void AnswerChallenge(const std::string& key, bool takeUp, Outgoing& out);
    bool MakeFriendsLocked(std::uint64_t a, std::uint64_t b);
    void Deliver(const Outgoing& out);
    bool IsOnline(std::uint64_t playerId) const;

    HttpReplyOut HandleHttp(const HttpRequestIn& request);
    // What a login or an automatic login asks for, read from its request.
    struct LoginAsk {
        std::string appKey;
        std::int32_t loginType = 0;
        std::string guestToken;
        std::string facebookToken;
        std::string device;
    };
    // The account and the fresh session a login is given.
    struct LoginGrant {
        Account account;
        Session session;
        std::int32_t loginType = 0;
    };
    // A login may register a new guest; an automatic login only resumes the player it claims.
    HttpReplyOut HandleLoginOrRegister(const std::map<std::string, std::string>& form, std::uint64_t httpConnection);
    HttpReplyOut HandleAutoLogin(const std::map<std::string, std::string>& form, std::uint64_t httpConnection);
    static std::optional<std::string> LoginBody(const std::map<std::string, std::string>& form);
    // The checks both logins share (its signature, the app key, the login type); 0 or the code to refuse with.
    // `named` is the player its credential names, 0 when none.
    std::int32_t CheckLogin(const std::map<std::string, std::string>& form, const LoginAsk& ask, std::uint64_t& named);
    // Registers a new guest when `named` is 0, then opens a session and retires the device's previous one; 0 or
    // the code to refuse with. Under m_lock.
    std::int32_t OpenSession(const LoginAsk& ask, std::uint64_t named, std::uint64_t httpConnection, LoginGrant& grant);
    template <class Reply>
    void FillLoginReply(Reply& reply, const LoginGrant& grant);
    // A live session by token (an expired one is removed); null when none.
    Session* FindSession(const std::string& token);
    std::int64_t Now() const;
    bool Load();
    bool VerifyLogin(const std::map<std::string, std::string>& form, std::uint64_t playerId, const std::string& device);
    bool TestControl(const char* name) const;
    void CloseAllConnections();
    static std::size_t JournalBytes(const ReceivedFrame& f) { return f.body.size() + 64; }
    static std::size_t JournalBytes(const HttpRecord& r) { return r.path.size() + 2 * r.body.size() + 64; }
    // The newest entries, at most kJournalEntries of them and bounds::kJournalBytes together.
    template <class T>
    static void KeepBounded(std::deque<T>& journal, std::size_t& bytes, T entry) {
        bytes += JournalBytes(entry);
        journal.push_back(std::move(entry));
        while (!journal.empty() && (journal.size() > kJournalEntries || bytes > bounds::kJournalBytes)) {
            bytes -= JournalBytes(journal.front());
            journal.pop_front();
        }
    }

public:
    static constexpr std::size_t kJournalEntries = 4096;
    static constexpr std::int64_t kSessionLifetimeSeconds = 24 * 60 * 60;
    static constexpr int kTokenFailuresAllowed = 5;  // within kTokenFailureWindow
    static constexpr auto kTokenFailureWindow = std::chrono::seconds(60);
    static constexpr auto kTokenRefusal = std::chrono::seconds(60);
    static constexpr std::int64_t kChallengeLifetimeSeconds = 30;  // the challenger gives up then too
    static constexpr std::int64_t kOnceWindowSeconds = 10 * 60;
    static constexpr std::size_t kOncesPerSession = 4096;
    static constexpr std::int64_t kSessionSweepSeconds = 60;
    static constexpr std::size_t kConnectionsPerSession = 3;

private:
    LocalServiceOptions m_options;
    ServiceStore m_store;
    MiniHttpServer m_http;
    SocketServer m_game;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stallHeartbeat{false};

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::uint64_t m_nextPlayerId = 100001;
    std::map<std::uint64_t, Account> m_accounts;
    std::map<std::string, std::uint64_t> m_guestIndex;     // guest access token -> player id
    std::map<std::string, std::uint64_t> m_facebookIndex;  // Facebook access token -> player id (test mode)
    std::map<std::string, Session> m_sessions;             // by token
    std::map<std::string, std::string> m_deviceSession;    // device -> token of its newest session
    std::map<std::string, TokenFailures> m_tokenFailures;  // by source address
    struct Onces {
        std::deque<std::pair<std::int64_t, std::string>> order;
        std::set<std::string> seen;
    };
    std::map<std::string, Onces> m_onces;  // by session token
    std::map<std::string, bounds::Bucket> m_registrationsByDevice;
    std::map<std::uint64_t, bounds::Bucket> m_registrationsByConnection;
    bounds::Bucket m_registrations;
    std::map<std::string, bounds::Bucket> m_friendRequestsByDevice;
    bounds::Bucket m_friendRequestRate;
    std::int64_t m_lastSessionSweep = 0;
    std::set<std::string> m_retired;  // session tokens
    bool m_storeFailing = false;      // logged once until a write succeeds again
    std::map<std::int32_t, std::deque<ScriptedReply>> m_scripted;
    std::map<std::string, std::deque<HttpReplyOut>> m_scriptedHttp;
    std::deque<ReceivedFrame> m_received;  // test mode only, the newest kJournalEntries
    std::deque<HttpRecord> m_httpRecords;
    std::size_t m_receivedBytes = 0;
    std::size_t m_httpRecordBytes = 0;
    std::map<std::uint64_t, std::shared_ptr<Connection>> m_connections;  // by peer id

    std::map<std::uint64_t, Profile> m_profiles;
    std::vector<Waiting> m_waiting;
    std::map<std::string, RoomState> m_rooms;
    std::map<std::uint64_t, std::string> m_roomOf;
    std::map<std::uint64_t, std::int32_t> m_lobbyOf;
    std::map<std::uint64_t, std::set<std::uint64_t>> m_friends;
    std::map<std::uint64_t, std::set<std::uint64_t>> m_friendRequests;  // to -> from
    std::map<std::string, Challenge> m_challenges;
    std::map<std::uint64_t, std::int32_t> m_scores;  // board "id1"
    std::set<std::uint64_t> m_opponents;
    std::optional<bool> m_opponentAnswer;
    bool m_challengedHosts = false;
    std::map<std::uint64_t, std::vector<std::string>> m_opponentInbox;
    std::uint64_t m_nextRoom = 1;
};

}  // namespace localservice
