#pragma once

#include <google/protobuf/message.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "online_sdk/http/HttpRequestHandler.h"
#include "online_sdk/net/ReceivedProtoEventArgs.h"
#include "online_sdk/net/SocketClient.h"
#include "online_sdk/state/AppPlayerInfo.h"
#include "online_sdk/state/Leaderboard.h"
#include "online_sdk/state/Player.h"
#include "online_sdk/state/Room.h"

namespace PVPProtobuf {
// A forward declaration is enough here, since MergeMatchProfiles takes the list by reference only.
class AppPlayerInfo;
}

namespace pvpsdk {

class HandlerRegister;

// The one client of the online service, a component of the hidden object "Socket client" kept
// across scene loads. The connection's threads only enqueue; every frame OnTick runs the HTTP
// completions and hands each queued reply, broadcast and notice to its handler on the main thread.
// A routine every 2 s expires the records of requests that wait for a reply.
class GameServerClient : public engine::ComponentOf<GameServerClient> {
public:
    // What is remembered of a sent request until its reply arrives or its time runs out.
    struct TcpRequestTimeoutChecker {
        // The same value as the record's key in the map; the reply carries it back.
        std::int32_t requestId = 0;
        std::int32_t timeout = 0;  // seconds left
        std::int32_t messageTypeId = 0;
        // Shared ownership keeps the request alive after the sender has returned, so the reply's
        // handler can still read what was asked.
        std::shared_ptr<const google::protobuf::Message> request;
    };

    // AutoLoginRecord reads and writes under its own constant of the same value, so changing this
    // one alone does not move the saved record.
    static constexpr const char* AUTO_LOGIN_FILE_NAME = "user";
    // Both the interval of the routine and the amount each pass takes off a record, so the
    // countdown follows the time that has passed.
    static constexpr std::int32_t kTimeoutPassSec = 2;
    // A loss of focus shorter than this costs no reconnect.
    static constexpr double kFocusCloseDelaySec = 5;

    GameServerClient() = default;
    // A copy is a fresh client with no session and no connection.
    GameServerClient(const GameServerClient& other) : ComponentOf(other) {}
    ~GameServerClient() override;

    std::string TypeName() const override { return "GameServerClient"; }
    void OnCreated() override;
    void OnStarted() override;
    void OnTick() override;
    void OnFocus(bool hasFocus) override;
    void OnDestroyed() override;

    // Core.
    void Close();
    // The login is checked before the socket, so without a login the answer is NotLogined even
    // while a socket is still open.
    ConnectServerState connectServerState() const;
    std::int64_t PingPongTime() const;
    int networkReachability() const { return _networkReachability; }
    // The client keeps ownership. The pointer is null before the first ConnectServer and dangles
    // once a later ConnectServer replaces the socket client, so do not store it.
    SocketClient* socketClient() const { return _socketClient.get(); }
    // A reference to the live map, which Dispatch, TimeoutPass and Close change; do not hold an
    // iterator across them.
    const std::map<std::int32_t, TcpRequestTimeoutChecker>& timeoutRecords() const { return _tcpRequestTimeoutChecker; }
    bool onPauseKeepConnect() const { return _onPause_keepconnect; }
    // Takes the lock, and the count may be out of date as soon as it returns because other threads
    // add entries.
    std::size_t QueuedCount() const;

    // Hands an entry to the main thread (any thread), and the main thread's step for one entry.
    // Entries carry the connection they came from; one of a connection closed or replaced since is
    // dropped, so a late reply never reaches the next session. Enqueue tags it with the current one.
    static void Enqueue(ReceivedProtoEventArgs e);
    static void EnqueueFrom(std::uint64_t connection, ReceivedProtoEventArgs e);
    static std::uint64_t CurrentConnection() { return _connection.load(); }
    // Waits up to timeoutMs for an entry to be queued; true when the queue is not empty.
    static bool WaitForEntry(int timeoutMs);
    // True while an answer of the service can still come in: an HTTP request in flight, or a game connection
    // being made or open. A loop that steps faster than real time waits for entries only then.
    static bool ReplyMayArrive();
    void Dispatch(ReceivedProtoEventArgs& e);
    // One pass of the 2 s routine.
    void TimeoutPass();
    void AddTcpRequestTimeoutChecker(std::int32_t requestId, std::int32_t timeout, std::int32_t messageTypeId,
                                     std::shared_ptr<const google::protobuf::Message> request);

    // Login (HTTP).
    void LoginOrRegister(LoginType loginType, const std::string& account, const std::string& password,
                         const std::string& facebookAccessToken, std::int64_t facebookExpirationTime,
                         int connectTimeout, int timeout);
    bool AutoLogin(int connectTimeout, int timeout);
    void Logout();
    void _OnLoginRes(HttpRequestHandler::NetworkMsgType type, const std::string& message,
                     const std::shared_ptr<AbstractHttpProtocol>& proto);
    void _OnAutoLoginRes(HttpRequestHandler::NetworkMsgType type, const std::string& message,
                         const std::shared_ptr<AbstractHttpProtocol>& proto);
    void _SetGameServerSocketInfo(const std::string& token, const std::string& ip, std::int32_t port,
                                  const std::string& secretKey);
    // A reference to the member, so it shows a later token; copy it to keep the present one.
    const std::string& token() const { return _token; }

    // Game-server connection.
    ConnectServerState ConnectServer();

    // HTTP requests of the logged-in account.
    bool UserUpdateInfo(const std::string& countryCode, const std::string& icon, int connectTimeout, int timeout);
    bool SocialGetAppInfo(const std::string& playerInfoAccessToken, int connectTimeout, int timeout);
    bool SocialSearchStranger(const std::string& searchString, int connectTimeout, int timeout);
    bool LeaderboardGetList(const std::string& id, SpatialDimension spatialDimension, TimeDimension timeDimension,
                            std::int32_t offset, std::int32_t length, int connectTimeout, int timeout);

    // TCP requests; each returns whether the frame was handed to the connection.
    bool LeaderboardSubmitScore(const std::string& id, std::uint32_t score, UpdateType type, std::int32_t submitMark);
    bool UpdateAppUserInfo(std::int32_t commandId, std::int32_t level, std::int32_t score, std::int32_t winTimes,
                           std::int32_t loseTimes, const CustomDataPairs& beingUpdatedData,
                           const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                           const std::vector<std::string>& checkDataNotExits, int timeout);
    bool UpdateAppUserCustomData(std::int32_t commandId, const CustomDataPairs& beingUpdatedData,
                                 const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                                 const std::vector<std::string>& checkDataNotExits);
    bool AppUserGetUserInfo(int timeout);
    bool GetLobbyList(int timeout);
    bool EnterLobby(std::int32_t lobbyId, int timeout);
    bool MatchOpponent(std::int32_t lobbyId, std::int32_t standard, std::int32_t rangeDown, std::int32_t rangeUp,
                       std::int32_t waitForMatch, std::int32_t secondRangeDown, std::int32_t secondRangeUp,
                       std::int32_t secondRangeWaiting, std::int32_t clusterId, std::int32_t versionId);
    bool CancelMatchOpnnent();
    bool SendNewMessage(std::int32_t commandId, const std::string& message, std::int32_t targetType, int timeout);
    bool LeaveRoom(int timeout);
    bool UpdateMemberCustomData(std::int32_t commandId, UpdateCustomDataRange updateRange,
                                const CustomDataPairs& beingUpdatedData,
                                const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                                const std::vector<std::string>& checkDataNotExits, int timeout);
    bool UpdateRoomCustomData(std::int32_t commandId, UpdateCustomDataRange updateRange,
                              const CustomDataPairs& beingUpdatedData, const std::vector<std::string>& beingDeletedData,
                              const CustomDataPairs& checkData, const std::vector<std::string>& checkDataNotExits,
                              std::int32_t updateServerTime, int timeout);
    bool SocialGetFriendList(int timeout);
    bool SocialAddFriend(std::uint64_t toPlayerId);
    bool SocialAcceptFriend(std::uint64_t fromPlayerId, bool isAgreed);
    bool SocialGetFriendNeedDetermined();
    bool SocialSubmitChallenge(std::int32_t lobbyId, std::uint64_t challengePlayerId);
    bool SocialTakeUpChallenge(const std::string& key, bool isTakeUped);
    bool SocialCancelChallenge(const std::string& key);

    // Unlike Close, this keeps the queue, the request records and the connection number, so the
    // same socket client can connect again when the focus returns.
    void _CloseConnect();

private:
    bool Send(std::int32_t messageTypeId, const google::protobuf::Message& body, std::uint16_t* requestId = nullptr);
    bool SendHeader(std::int32_t messageTypeId);
    void ClearQueue();
    void PostHttp(std::shared_ptr<AbstractHttpProtocol> proto, HttpRequestHandler::Completion completion,
                  int connectTimeout, int timeout);
    using LoginReplyHandler = void (GameServerClient::*)(HttpRequestHandler::NetworkMsgType type,
                                                         const std::string& message,
                                                         const std::shared_ptr<AbstractHttpProtocol>& proto);
    // Posts a login or an automatic login; its reply reaches onReply unless a later login or a logout came first
    // (then it is dropped with a line naming `what`).
    void _PostLogin(std::shared_ptr<AbstractHttpProtocol> proto, LoginReplyHandler onReply, const char* what,
                    int connectTimeout, int timeout);
    static void _CheckErrorCode(std::int32_t errorCode);
    static void MergeMatchProfiles(const google::protobuf::RepeatedPtrField<PVPProtobuf::AppPlayerInfo>& infos);

    // Handlers of the dispatch table.
    void _RaiseCheckTokenResponse(const ReceivedProtoEventArgs& e);
    void _RaiseConnectionBroadcast(const ReceivedProtoEventArgs& e);
    void _RaiseRoomNewMessageBroadcastEvent(const ReceivedProtoEventArgs& e);
    void _RaiseRoomNewMessageResponse(const ReceivedProtoEventArgs& e, const TcpRequestTimeoutChecker* record);
    void _RaiseLeaveRoomResponse(const ReceivedProtoEventArgs& e);
    void _RaiseOtherMemberLeaveRoomBroadcast(const ReceivedProtoEventArgs& e);
    // Dispatch passes true for the broadcast type and false for the response, so both share one
    // body.
    void _RaiseRoomMemberCustomData(const ReceivedProtoEventArgs& e, bool broadcast);
    void _RaiseUpdateRoomCustomDataResponse(const ReceivedProtoEventArgs& e);
    void _RaiseUpdateRoomCustomDataBroadcast(const ReceivedProtoEventArgs& e);
    void _RaiseMatchOpponentResponse(const ReceivedProtoEventArgs& e);
    void _RaiseRoomMatchOpponentFinishedBroadcast(const ReceivedProtoEventArgs& e);
    void _RaiseRoomCancelMatchOpponentResponse(const ReceivedProtoEventArgs& e);
    void _RaiseLobbyGetLobbyListResponse(const ReceivedProtoEventArgs& e);
    void _RaiseEnterLobbyResponse(const ReceivedProtoEventArgs& e);
    void _RaiseAppUserUpdateCustomDataResponse(const ReceivedProtoEventArgs& e);
    void _RaiseAppUserUpdateInfoResponse(const ReceivedProtoEventArgs& e);
    void _RaiseLeaderboardSubmitScoreEvent(const ReceivedProtoEventArgs& e);
    void _RaiseSocial(const ReceivedProtoEventArgs& e);
    void _RaiseNetworkErrorEvent();
    void _RaiseGameServerStartConnectEvent();
    void _OnLeaderboardGetListRes(HttpRequestHandler::NetworkMsgType type,
                                  const std::shared_ptr<AbstractHttpProtocol>& proto);
    void _OnUserUpdateInfoRes(HttpRequestHandler::NetworkMsgType type,
                              const std::shared_ptr<AbstractHttpProtocol>& proto);
    void _OnSocialGetAppInfoRes(HttpRequestHandler::NetworkMsgType type,
                                const std::shared_ptr<AbstractHttpProtocol>& proto);
    void _OnSocialSearchRes(HttpRequestHandler::NetworkMsgType type,
                            const std::shared_ptr<AbstractHttpProtocol>& proto);

    // Keyed by request id. No lock guards it, so it must be touched on the main thread only.
    std::map<std::int32_t, TcpRequestTimeoutChecker> _tcpRequestTimeoutChecker;
    // Scratch list of TimeoutPass, empty between passes; as a member it keeps its storage for the
    // next one.
    std::vector<std::int32_t> _tmpTcpRequestTimeoutChecker;
    // Made by ConnectServer. Close leaves the object in place, so a non-null pointer does not mean
    // that there is a connection.
    std::unique_ptr<SocketClient> _socketClient;
    // Token, address, port and secret together identify a connection: after a change to one of
    // them the next ConnectServer replaces the socket client.
    std::string _token;
    std::string _ip;
    std::int32_t _port = 0;
    // Starts as a valid pointer and not null, so it can be passed on before a secret is set.
    std::shared_ptr<const std::string> _secretKeyBytes = std::make_shared<const std::string>();
    // Filled in OnCreated; before that Dispatch finds no record for any reply.
    std::vector<std::int32_t> _timeoutMessageTypeIdList;
    // Starts at 0, so the first tick reports a change only if the device gives another value.
    int _networkReachability = 0;
    // Whether the connection was to be kept when the delayed close took it down; OnFocus
    // reconnects only if it is set.
    bool _onPause_keepconnect = false;
    // This and the next field count passes of the 2 s routine, not seconds.
    std::uint16_t _PingPongLogInterval = 0;
    std::uint16_t _submitLogInterval = 0;
    std::int32_t _lastMatchLobbyId = 0;
    std::uint64_t _loginGeneration = 0;  // bumped by every login request and logout
    engine::RoutineHandle _timeoutRoutine{};
    // Meaningful only while _delayedClosePending is true. The delayed close clears that flag when
    // it runs, so a finished routine is not stopped later.
    engine::RoutineHandle _delayedClose{};
    bool _delayedClosePending = false;

    // The number travels with the entry, because _connection may have moved on by the time OnTick
    // reads it.
    struct QueuedEntry {
        std::uint64_t connection = 0;
        ReceivedProtoEventArgs e;
    };
    // The queue and its lock are static, so a connection's callback needs no pointer to the
    // client. All instances therefore share one queue, and only one of them should tick.
    static std::mutex _lock;
    static std::deque<QueuedEntry> _readQueue;
    static std::condition_variable _queued;
    // Atomic because Enqueue and CurrentConnection read it without the lock.
    static std::atomic<std::uint64_t> _connection;  // bumped by every new socket client and Close
};

}  // namespace pvpsdk
