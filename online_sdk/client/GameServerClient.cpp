// The client core: lifetime, the per-frame dispatch, the 2 s routine, focus handling and Close.
#include "online_sdk/client/GameServerClient.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/client/SdkDevice.h"
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/core/MessageTypeId.h"
#include "online_sdk/http/HttpTransport.h"
#include "online_sdk/journal/MonitorLog.h"
#include "online_sdk/net/RequestIdCreater.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace pvpsdk {

// Guards _readQueue, which socket callbacks fill and OnTick empties. These members are static, so
// EnqueueFrom and WaitForEntry work without a client object.
std::mutex GameServerClient::_lock;
std::deque<GameServerClient::QueuedEntry> GameServerClient::_readQueue;
// Number of the current connection. ConnectServer and Close raise it, and every queued entry
// carries the number it was received under, so entries that outlive their connection can be told
// apart.
std::atomic<std::uint64_t> GameServerClient::_connection{0};
std::condition_variable GameServerClient::_queued;

namespace {
// Reply types for which Dispatch looks up and removes the timeout record of the request they
// answer.
constexpr std::int32_t kCanSetTimeOutResponse[] = {MessageTypeId::Room_UpdateRoomCustomData_Response,
                                                   MessageTypeId::Room_NewMessage_Response};
}

GameServerClient::~GameServerClient() {
    if (_socketClient) {
        _socketClient->Close();
    }
}

// Runs one timeout pass at once and then repeats it on the real clock. Without a current engine
// only this first pass happens here.
void GameServerClient::OnCreated() {
    _timeoutMessageTypeIdList.assign(std::begin(kCanSetTimeOutResponse), std::end(kCanSetTimeOutResponse));
    Toolkit::GetWritablePath();
    TimeoutPass();
    if (engine::Engine* e = engine::Engine::Current()) {
        _timeoutRoutine = e->routines().Invoke(
            this, [this] { TimeoutPass(); }, kTimeoutPassSec, kTimeoutPassSec, engine::RoutineScheduler::Clock::Real);
    }
}

void GameServerClient::OnStarted() { MonitorLog::GetInstance().Submit(); }

void GameServerClient::OnDestroyed() {
    if (_socketClient) {
        _socketClient->Close();
    }
}

std::size_t GameServerClient::QueuedCount() const {
    std::lock_guard lock(_lock);
    return _readQueue.size();
}

// Stamps the entry with the connection current at this moment. If the number changes before the
// next OnTick, the entry is dropped there.
void GameServerClient::Enqueue(ReceivedProtoEventArgs e) { EnqueueFrom(_connection.load(), std::move(e)); }

// The lock is released before the notify, so a woken waiter can take it straight away.
void GameServerClient::EnqueueFrom(std::uint64_t connection, ReceivedProtoEventArgs e) {
    {
        std::lock_guard lock(_lock);
        _readQueue.push_back({connection, std::move(e)});
    }
    _queued.notify_all();
}

// Waits without taking anything out; OnTick still has to handle the entry. The predicate returns
// true at once when an entry is already queued, guards against spurious wake-ups, and yields false
// if the queue is still empty when the time is up.
bool GameServerClient::WaitForEntry(int timeoutMs) {
    std::unique_lock lock(_lock);
    return _queued.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return !_readQueue.empty(); });
}

// True while an HTTP request is pending or the socket is in any state but None and Closed. A
// caller can use it to decide whether waiting for an entry makes sense.
bool GameServerClient::ReplyMayArrive() {
    if (HttpTransport::PendingCount() > 0) {
        return true;
    }
    const GameServerClient* client = ICM::existingGameServerClient();
    if (!client || !client->_socketClient) {
        return false;
    }
    const SocketClientState state = client->_socketClient->state();
    return state != SocketClientState::None && state != SocketClientState::Closed;
}

void GameServerClient::ClearQueue() {
    std::lock_guard lock(_lock);
    _readQueue.clear();
}

// Per-frame order: finished HTTP requests first, then a change in reachability, then the queued
// socket entries.
void GameServerClient::OnTick() {
    HttpTransport::DispatchCompletions();

    const int reachability = SdkDevice::Reachability();
    // The socket hears of reachability only when it changes. The value is stored even without a
    // socket, because ConnectServer hands it to the next one.
    if (reachability != _networkReachability) {
        _networkReachability = reachability;
        if (_socketClient) {
            _socketClient->OnStateChange(reachability);
        }
    }
    // Every entry is taken under the lock and handled after it is released, so handlers may send.
    while (true) {
        // Entries that handlers add while this loop runs are taken in the same tick, since it ends
        // only on an empty queue.
        ReceivedProtoEventArgs e;
        {
            std::lock_guard lock(_lock);
            if (_readQueue.empty()) {
                break;
            }
            // An entry stamped 4 while the connection number is 5 belongs to a replaced or closed
            // socket. It is removed and logged but not dispatched, so an old reply can't change
            // the state of the new session.
            const bool current = _readQueue.front().connection == _connection.load();
            e = std::move(_readQueue.front().e);
            _readQueue.pop_front();
            if (!current) {
                engine::Log::Info("[pvpsdk] an entry of a closed connection is dropped");
                continue;
            }
        }
        // A standard exception from one handler is logged here, so the remaining entries are still
        // handled in this tick.
        try {
            Dispatch(e);
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("[pvpsdk] dispatch of type ") + std::to_string(e.messageTypeId) +
                               " failed: " + ex.what());
        }
    }
}

// Brings the local state in line with what the server reports. Losing the lobby clears the room
// too, while a room error leaves the lobby in place.
void GameServerClient::_CheckErrorCode(std::int32_t errorCode) {
    if (errorCode == ErrorCode::LOBBY_NOT_IN_LOBBY_ERROR || errorCode == ErrorCode::LOBBY_ID_NOT_EXIST_ERROR) {
        PVPGlobal::SetLobby(nullptr);
        PVPGlobal::SetRoom(nullptr);
    } else if (errorCode == ErrorCode::ROOM_NOT_IN_ROOM_ERROR) {
        PVPGlobal::SetRoom(nullptr);
    }
}

// Routes one entry to its handler. Without a login everything is dropped, including the local
// connect notices.
void GameServerClient::Dispatch(ReceivedProtoEventArgs& e) {
    if (!PVPGlobal::isLogined()) {
        engine::Log::Info("[pvpsdk] dropped type " + std::to_string(e.messageTypeId) + ": nobody is logged in");
        return;
    }
    // The record is moved into this local before its map entry is erased, so the pointer given to
    // the new-message handler stays valid for that call only.
    std::optional<TcpRequestTimeoutChecker> record;
    if (std::find(_timeoutMessageTypeIdList.begin(), _timeoutMessageTypeIdList.end(), e.messageTypeId) !=
        _timeoutMessageTypeIdList.end()) {
        if (auto it = _tcpRequestTimeoutChecker.find(e.requestId); it != _tcpRequestTimeoutChecker.end()) {
            record = std::move(it->second);
            _tcpRequestTimeoutChecker.erase(it);
        }
    }
    // Runs before the switch, so the handlers already see the cleared lobby or room.
    _CheckErrorCode(e.errorCode);

    switch (e.messageTypeId) {
        case MessageTypeId::Socket_CheckToken_Response:
            _RaiseCheckTokenResponse(e);
            break;
        case MessageTypeId::Room_NewMessage_Broadcast:
            _RaiseRoomNewMessageBroadcastEvent(e);
            break;
        // Known but needs no action; the empty case keeps it out of the default branch's warning.
        case MessageTypeId::Room_OtherMemberEnterRoom_Broadcast:
            break;
        case MessageTypeId::Room_LeaveRoom_Response:
            _RaiseLeaveRoomResponse(e);
            break;
        case MessageTypeId::Room_OtherMemberLeaveRoom_Broadcast:
            _RaiseOtherMemberLeaveRoomBroadcast(e);
            break;
        case MessageTypeId::Room_UpdateMemberCustomData_Broadcast:
            _RaiseRoomMemberCustomData(e, true);
            break;
        case MessageTypeId::Room_UpdateMemberCustomData_Response:
            _RaiseRoomMemberCustomData(e, false);
            break;
        case MessageTypeId::Room_UpdateRoomCustomData_Broadcast:
            _RaiseUpdateRoomCustomDataBroadcast(e);
            break;
        case MessageTypeId::Room_UpdateRoomCustomData_Response:
            _RaiseUpdateRoomCustomDataResponse(e);
            break;
        case MessageTypeId::Lobby_MatchOpponent_Response:
            _RaiseMatchOpponentResponse(e);
            break;
        case MessageTypeId::Connection_OtherConnectionLosed_Broadcast:
        case MessageTypeId::Connection_OtherConnectingRecovery_Broadcast:
        case MessageTypeId::Connection_OtherConnectionJitter_Broadcast:
            _RaiseConnectionBroadcast(e);
            break;
        case MessageTypeId::Lobby_CancelMatchOpponent_Response:
            _RaiseRoomCancelMatchOpponentResponse(e);
            break;
        case MessageTypeId::Lobby_MatchOpponentFinished_Broadcast:
            _RaiseRoomMatchOpponentFinishedBroadcast(e);
            break;
        case MessageTypeId::Room_NewMessage_Response:
            // The record is null when none was registered for this request id or when TimeoutPass
            // has already removed it.
            _RaiseRoomNewMessageResponse(e, record ? &*record : nullptr);
            break;
        case MessageTypeId::Lobby_MatchOpponent_Broadcast:
            break;
        case MessageTypeId::Lobby_GetLobbyList_Response:
            _RaiseLobbyGetLobbyListResponse(e);
            break;
        case MessageTypeId::Lobby_EnterLobby_Response:
            _RaiseEnterLobbyResponse(e);
            break;
        case MessageTypeId::AppUser_UpdateCustomData_Response:
            _RaiseAppUserUpdateCustomDataResponse(e);
            break;
        case MessageTypeId::AppUser_UpdateInfo_Response:
            _RaiseAppUserUpdateInfoResponse(e);
            break;
        case MessageTypeId::Leaderboard_SubmitScore_Response:
            _RaiseLeaderboardSubmitScoreEvent(e);
            break;
        case MessageTypeId::Social_GetFriendList_Response:
        case MessageTypeId::Social_SubmitChallenge_Response:
        case MessageTypeId::Social_ReceivedChallenge_Broadcast:
        case MessageTypeId::Social_TakeUpChallenge_Response:
        case MessageTypeId::Social_TakeUpChallengeFinished_Broadcast:
        case MessageTypeId::Social_CancelChallenge_Response:
        case MessageTypeId::Social_AddFriend_Response:
        case MessageTypeId::Social_AcceptFriend_Response:
        case MessageTypeId::Social_NewFriendNeedDeleterminied_Broadcast:
        case MessageTypeId::Social_OtherCancelChallenge_Broadcast:
        case MessageTypeId::Social_AcceptFriend_Broadcast:
            _RaiseSocial(e);
            break;
        // This notice and the next are not server messages. The socket callbacks set in
        // ConnectServer queue them, so their events are raised from OnTick like the others.
        case MessageTypeId::GameServer_ConnectFailed_Notice:
            _RaiseNetworkErrorEvent();
            break;
        case MessageTypeId::GameServer_StartConnect_Notice:
            _RaiseGameServerStartConnectEvent();
            break;
        default:
            engine::Log::Warning("do nothing  " + std::to_string(e.messageTypeId));
            break;
    }
}

void GameServerClient::_RaiseNetworkErrorEvent() {
    engine::Log::Info("RADUdo RaiseNetworkErrorEvent  " + Toolkit::GetDateTime());
    MonitorLog::GetInstance().AddLog("NE");
    ICM::handlerRegister().gameServerNetworkErrorEventHandler.Raise();
}

void GameServerClient::_RaiseGameServerStartConnectEvent() {
    engine::Log::Info("RADUdo RaiseGameServerStartConnectEvent   " + Toolkit::GetDateTime());
    ICM::handlerRegister().startConnectToGameServerEventHandler.Raise();
}

// Remembers a sent request until its reply or its timeout. A second record under the same id
// replaces the first, and the shared pointer keeps the request message alive meanwhile.
void GameServerClient::AddTcpRequestTimeoutChecker(std::int32_t requestId, std::int32_t timeout,
                                                   std::int32_t messageTypeId,
                                                   std::shared_ptr<const google::protobuf::Message> request) {
    // The 30 is added to the caller's timeout: with 10 the record starts at 40, and each pass
    // takes off kTimeoutPassSec until it reaches 0 or less.
    _tcpRequestTimeoutChecker[requestId] =
        TcpRequestTimeoutChecker{requestId, timeout + 30, messageTypeId, std::move(request)};
}

// Ages the pending records and paces the monitor log. An expired record is only logged and
// removed; no event is raised for it.
void GameServerClient::TimeoutPass() {
    if (!_tcpRequestTimeoutChecker.empty()) {
        _tmpTcpRequestTimeoutChecker.clear();
        for (auto& [id, record] : _tcpRequestTimeoutChecker) {
            record.timeout -= kTimeoutPassSec;
            if (record.timeout <= 0) {
                // Ids are collected first and erased after the loop, because erasing the current
                // element would invalidate the iterator of the range-for.
                _tmpTcpRequestTimeoutChecker.push_back(id);
                engine::Log::Warning("RADUdo timeout and will be remove " + Toolkit::GetDateTime() + " " +
                                     std::to_string(record.messageTypeId) + " " + std::to_string(record.requestId));
            }
        }
        for (std::int32_t id : _tmpTcpRequestTimeoutChecker) {
            _tcpRequestTimeoutChecker.erase(id);
        }
        _tmpTcpRequestTimeoutChecker.clear();
    }
    // After a reset, three passes count up to 3 and the fourth logs, so the ping time is written
    // on every fourth pass.
    if (_PingPongLogInterval >= 3) {
        MonitorLog::GetInstance().AddLog("pp " + std::to_string(PingPongTime()));
        _PingPongLogInterval = 0;
    } else {
        ++_PingPongLogInterval;
    }
    // Same scheme with 15: the log is submitted on every sixteenth pass.
    if (_submitLogInterval >= 15) {
        MonitorLog::GetInstance().Submit();
        _submitLogInterval = 0;
    } else {
        ++_submitLogInterval;
    }
}

// Losing focus schedules a delayed close, and regaining it in time cancels that close, so a short
// switch away keeps the connection. After a longer one the connection is opened again if the
// conditions below hold.
void GameServerClient::OnFocus(bool hasFocus) {
    bool reconnect = false;
    {
        std::lock_guard lock(_lock);
        engine::Log::Info(hasFocus ? "True" : "False");
        engine::Engine* e = engine::Engine::Current();
        // Stopped on either change of focus, so repeated losses never leave two closes waiting.
        if (_delayedClosePending && e != nullptr) {
            e->routines().Stop(_delayedClose);
        }
        _delayedClosePending = false;
        if (hasFocus) {
            // Only a logged-in client whose connection went down with the delayed close reconnects.
            reconnect = _socketClient && _onPause_keepconnect && PVPGlobal::isLogined() && !_socketClient->IsAlive();
        } else if (e != nullptr) {
            _delayedClose = e->routines().Invoke(
                this,
                [this] {
                    // Cleared first, so a later OnFocus doesn't try to stop a routine that has
                    // already fired.
                    _delayedClosePending = false;
                    _CloseConnect();
                },
                kFocusCloseDelaySec, 0, engine::RoutineScheduler::Clock::Real);
            _delayedClosePending = true;
        }
    }
    // Connect stops the old threads, and a read thread may be waiting for the lock: so outside it.
    if (reconnect) {
        _socketClient->Connect(_ip, _port, _token, _secretKeyBytes);
    }
}

// The delayed close. Unlike Close, it keeps the connection number, the queue and the timeout
// records, and notes whether OnFocus may reconnect.
void GameServerClient::_CloseConnect() {
    engine::Log::Info("_CloseConnect");
    _onPause_keepconnect = false;
    if (_socketClient) {
        // Read before Close, so it reflects the connection as it was while still open.
        _onPause_keepconnect = _socketClient->keepConnecting();
        _socketClient->Close();
        MonitorLog::GetInstance().AddLog("AF CL");
    }
}

// The deliberate close: clearing the flag keeps a later focus gain from reconnecting. The socket
// object stays, so connectServerState can still ask it for its state.
void GameServerClient::Close() {
    _onPause_keepconnect = false;
    if (!_socketClient) {
        return;
    }
    _socketClient->Close();
    // Raised before the queue is cleared, so an entry that a callback adds late still carries the
    // old number and is dropped by OnTick.
    ++_connection;
    ClearQueue();
    _tcpRequestTimeoutChecker.clear();
}

// Login is checked first, so a logged-out client reports NotLogined whatever its socket does.
ConnectServerState GameServerClient::connectServerState() const {
    if (!PVPGlobal::isLogined()) {
        return ConnectServerState::NotLogined;
    }
    if (!_socketClient) {
        return ConnectServerState::NotConnected;
    }
    switch (_socketClient->state()) {
        case SocketClientState::WaitForConnectThread:
        case SocketClientState::StartConnect:
        case SocketClientState::Connected:
            return ConnectServerState::ConnectingOrChecking;
        case SocketClientState::CheckTokened:
            return ConnectServerState::Checked;
        default:
            return ConnectServerState::NotConnected;
    }
}

std::int64_t GameServerClient::PingPongTime() const { return _socketClient ? _socketClient->PingPongTime() : 0; }

// Keeps a live socket with the same address, token and key when it is checked or on its way there;
// otherwise closes it and starts a new one. A fresh start returns ConnectingOrChecking, and the
// outcome arrives later through the queue.
ConnectServerState GameServerClient::ConnectServer() {
    if (!PVPGlobal::isLogined()) {
        engine::Log::Error("!PVPGlobal.isLogined");
        return ConnectServerState::NotLogined;
    }
    if (_socketClient && _socketClient->IsSame(_ip, _port, _token, _secretKeyBytes) && _socketClient->IsAlive()) {
        const SocketClientState s = _socketClient->state();
        if (s == SocketClientState::CheckTokened) {
            return ConnectServerState::Checked;
        }
        if (s == SocketClientState::StartConnect || s == SocketClientState::Connected) {
            return ConnectServerState::ConnectingOrChecking;
        }
    }
    if (_socketClient) {
        MonitorLog::GetInstance().AddLog(std::string("cs close ") + SocketClientStateName(_socketClient->state()));
        _socketClient->Close();
        _socketClient.reset();
    }
    // The callbacks capture this number by value, so whatever an old socket still delivers keeps
    // its own stamp even after the next connect.
    const std::uint64_t connection = ++_connection;
    _socketClient = std::make_unique<SocketClient>();
    // OnTick reports only changes, so a new socket must be told the present reachability here.
    _socketClient->OnStateChange(_networkReachability);
    // The callbacks only queue entries and are set before Connect, so no early event is missed.
    _socketClient->receiveProtoEventHandler = [connection](const ReceivedProtoEventArgs& e) {
        engine::Log::Info(" 测试排行榜 =============_OnReceivedBytes================= " + std::to_string(e.requestId) +
                          "  " + std::to_string(e.socketId) + "  " + std::to_string(e.errorCode) + "  " +
                          std::to_string(e.messageTypeId));
        EnqueueFrom(connection, e);
    };
    _socketClient->networkErrorHandler = [connection] {
        engine::Log::Info(" 测试排行榜 =============_OnNetworkError================= ");
        engine::Log::Info("RADUdo OnNetworkError " + Toolkit::GetDateTime());
        MonitorLog::GetInstance().AddLog("ONE");
        ReceivedProtoEventArgs notice;
        notice.messageTypeId = MessageTypeId::GameServer_ConnectFailed_Notice;
        EnqueueFrom(connection, std::move(notice));
    };
    _socketClient->startConnectEventHandler = [connection] {
        engine::Log::Info(" 测试排行榜 =============startConnectEventHandler================= ");
        ReceivedProtoEventArgs notice;
        notice.messageTypeId = MessageTypeId::GameServer_StartConnect_Notice;
        EnqueueFrom(connection, std::move(notice));
    };
    ClearQueue();
    MonitorLog::GetInstance().AddLog("cs " + _ip + " " + std::to_string(_port));
    _socketClient->Connect(_ip, _port, _token, _secretKeyBytes);
    return ConnectServerState::ConnectingOrChecking;
}

// False without a socket; requestId is then left untouched.
bool GameServerClient::Send(std::int32_t messageTypeId, const google::protobuf::Message& body,
                            std::uint16_t* requestId) {
    if (!_socketClient) {
        return false;
    }
    const std::uint16_t id = RequestIdCreater::GetOne();
    // Handed out before sending, so the caller has the id even when SendData returns false.
    if (requestId != nullptr) {
        *requestId = id;
    }
    return _socketClient->SendData(id, messageTypeId, body, false);
}

// Sends a message type without a body. The request id is not given back, so the caller can't match
// a reply by it.
bool GameServerClient::SendHeader(std::int32_t messageTypeId) {
    if (!_socketClient) {
        return false;
    }
    return _socketClient->SendData(RequestIdCreater::GetOne(), messageTypeId);
}

}  // namespace pvpsdk
