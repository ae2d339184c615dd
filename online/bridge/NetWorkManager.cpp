/*
 * Ties the SDK's callback slots and the player data to one live bridge object. Creation publishes
 * the instance, reads the settings, hooks the handlers and registers a Bridge for the player data;
 * destruction takes these back. Login runs as a chain in which each reply starts the next step:
 * automatic or guest login, then the game-server connection, then the LOGIN event. A network error
 * enters that chain again at the connection step. The flags live in the engine's game state, so
 * static callers can read them without an instance.
 */
#include "online/bridge/NetWorkManager.h"

#include <exception>

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/data/NetWorkBridge.h"
#include "app/ui/UIManager.h"
#include "app/widgets/AsyncImageDownload.h"
#include "engine/core/Log.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/state/Room.h"
#include "online_sdk/toolkit/Config.h"
#include "online_sdk/toolkit/SdkSettings.h"

using engine::Log;
using pvpsdk::PVPGlobal;

namespace {

// Adds a member handler to an SDK slot and keeps what removes it again.
template <typename Slot, typename... Args>
void Hook(std::vector<std::function<void()>>& removers, Slot& slot, NetWorkManager* self,
          void (NetWorkManager::*handler)(Args...)) {
    // The handler holds a bare pointer to the bridge, so it must be removed before the bridge
    // dies.
    auto id = slot.Add([self, handler](Args... args) { (self->*handler)(args...); });
    // The slot is kept by reference and must outlive the remover; the id is kept by value.
    removers.push_back([&slot, id] { slot.Remove(id); });
}

}  // namespace

// What the player data sees of the bridge.
class NetWorkManager::Bridge : public NetWorkBridge {
public:
    bool IsConnectPVP() const override { return NetWorkManager::IsConnectPVP(); }
    // Refills one member and returns its address, so a later call overwrites what an earlier
    // pointer shows. Null means no account is logged in.
    const OnlinePlayer* GetPlayer() const override {
        const pvpsdk::Player* player = NetWorkManager::GetPlayer();
        if (!player) return nullptr;
        m_player.playerId = player->playerId;
        m_player.name = player->name;
        m_player.avatar = player->avatar;
        m_player.countryCode = player->countryCode;
        m_player.loginType = static_cast<int32_t>(player->loginType);
        return &m_player;
    }
    // The custom data is copied, so later changes to the profile do not show in a result already
    // handed out.
    std::optional<OnlineCustomData> GetInfo() const override {
        auto profile = PVPGlobal::localAppPlayer();
        if (!profile) return std::nullopt;
        OnlineCustomData data;
        data.ownerPlayerId = profile->playerId;
        data.values = profile->customData;
        return data;
    }
    void UpdateInfo(const std::map<std::string, std::string>& info) override { NetWorkManager::UpdateInfo(info); }
    void UpdateInfo_User(int32_t level, int32_t score, int32_t winTime, int32_t loseTime) override {
        NetWorkManager::UpdateInfo_User(level, score, winTime, loseTime);
    }
    bool SubmitLeaderboard(int32_t score) override {
        auto net = NetWorkManager::Instance();
        return net && net->SubmitLeaderboard(score);
    }

private:
    mutable OnlinePlayer m_player;
};

NetWorkManager::NetWorkManager() = default;

// Only the component base is copied. The removers belong to the original's hooks, so a copy that
// held them would unhook the original when it is destroyed.
NetWorkManager::NetWorkManager(const NetWorkManager& other) : ComponentOf(other) {}

// Covers an object whose OnDestroyed did not run. After OnDestroyed the remover list is empty and
// the slot no longer holds this object, so nothing happens twice.
NetWorkManager::~NetWorkManager() {
    RemoveHandlers();
    if (InstanceSlot<NetWorkManager>() == this) InstanceSlot<NetWorkManager>() = nullptr;
}

NetWorkManager::Flags& NetWorkManager::flags() { return GameState<Flags>(); }

NetWorkManager* NetWorkManager::Instance() { return InstanceSlot<NetWorkManager>(); }

// Leaves the configured flag alone, because it describes the settings and not a connection or a
// match; OnCreated and OnDestroyed set it themselves.
void NetWorkManager::ResetFlags() {
    flags().isConnectPVP = false;
    flags().isPlayerMatched = false;
    flags().isPlayerHost = false;
    flags().isGameBot = false;
    flags().isGameFacebook = false;
}

void NetWorkManager::OnCreated() {
    InstanceSlot<NetWorkManager>() = this;
    ResetFlags();
    const pvpsdk::SdkSettings& settings = pvpsdk::SdkSettings::Current();
    const std::string key = settings.appKey;
    // An address is looked up only for a key that is present; if either is empty the game counts
    // as offline.
    const std::string uri = key.empty() ? std::string() : pvpsdk::Config::UriForKey(key);
    flags().configured = !key.empty() && !uri.empty();
    // Besides public addresses, account pictures may come from the online service itself.
    AsyncImageDownload::SetServiceAddress(flags().configured ? uri : std::string());
    if (flags().configured) {
        PVPGlobal::Init(key);
        Log::Info("NetWorkManager: online SDK " + std::string(PVPGlobal::VERSION) + " initialised for " + uri);
    } else {
        Log::Warning(
            "NetWorkManager: no online settings (WS_SDK_APP_KEY and WS_SDK_AWS_HTTP_URI, or WS_SDK_CONFIG); "
            "playing offline");
    }
    // Runs offline too, so the slots are hooked whether or not the SDK was initialised.
    AddHandlers();
    m_bridge = std::make_unique<Bridge>();
    // The player data gets a bare pointer while this object keeps ownership, so OnDestroyed must
    // withdraw it before the Bridge is freed.
    NetWorkBridge::SetCurrent(m_bridge.get());
}

// Both registrations are compared with this object first, so a newer bridge that has already taken
// over keeps its place and its flags.
void NetWorkManager::OnDestroyed() {
    RemoveHandlers();
    if (m_bridge && NetWorkBridge::Current() == m_bridge.get()) NetWorkBridge::SetCurrent(nullptr);
    if (InstanceSlot<NetWorkManager>() == this) {
        InstanceSlot<NetWorkManager>() = nullptr;
        ResetFlags();
        flags().configured = false;
    }
}

// Each hook adds one remover, so a second call without RemoveHandlers between would run every
// handler twice. Both login slots share a handler, which lets automatic and guest logins continue
// alike.
void NetWorkManager::AddHandlers() {
    auto& slots = PVPGlobal::handlerRegister();
    auto& r = m_removeHandlers;
    Hook(r, slots.loginOrRegisterResponseHandler, this, &NetWorkManager::OnLoginOrRegister);
    Hook(r, slots.autoLoginOrRegisterResponseHandler, this, &NetWorkManager::OnLoginOrRegister);
    Hook(r, slots.startConnectToGameServerEventHandler, this, &NetWorkManager::OnStartConnectToGameServer);
    Hook(r, slots.connectedToGameServerEventHandler, this, &NetWorkManager::OnConnectedToGameServer);
    Hook(r, slots.gameServerNetworkErrorEventHandler, this, &NetWorkManager::OnNetworkError);
    Hook(r, slots.socialGetFriendListHandler, this, &NetWorkManager::OnGetFriendList);
    Hook(r, slots.socialGetAppPlayerInfoHandler, this, &NetWorkManager::OnGetAppPlayerInfo);
    Hook(r, slots.leaderboardGetListResponseHandler, this, &NetWorkManager::OnLeaderboardGetListResponse);
    Hook(r, slots.socialReceivedChallengeBroadcastHandler, this, &NetWorkManager::OnRecChallengeBroadcast);
    Hook(r, slots.socialOtherCancelChallengeBroadcastHandler, this, &NetWorkManager::OnOtherCancelChallengeBroadcast);
    Hook(r, slots.socialTakeUpChallengeFinishedBroadcastHandler, this, &NetWorkManager::OnTakeUpChallengeFinished);
    Hook(r, slots.roomMatchOpponentResponseHandler, this, &NetWorkManager::OnMatchResponse);
    Hook(r, slots.roomMatchOpponentFinishedBroadcastHandler, this, &NetWorkManager::OnMatchFinishedBroadcast);
    Hook(r, slots.leaveRoomResponseHandler, this, &NetWorkManager::OnLeaveRoom);
    Hook(r, slots.roomNewMessageBroadcastHandler, this, &NetWorkManager::OnRoomNewMessageBroadcast);
    Hook(r, slots.otherMemberLeaveRoomBroadcastHandler, this, &NetWorkManager::OnOtherLeaveRoom);
    Hook(r, slots.otherConnectionLosedBroadcastHandler, this, &NetWorkManager::OnLosedConnection);
}

void NetWorkManager::RemoveHandlers() {
    for (auto& remove : m_removeHandlers) remove();
    // With the list emptied, a second call does nothing.
    m_removeHandlers.clear();
}

// Login and connection.

const pvpsdk::Player* NetWorkManager::GetPlayer() {
    // The result points into what the SDK holds, so fetch it again rather than store it.
    const auto& player = PVPGlobal::player();
    return player ? &*player : nullptr;
}

void NetWorkManager::EventLogin() {
    if (!flags().configured) {
        Log::Info("NetWorkManager: offline, no login");
        return;
    }
    try {
        // If this throws, LOGIN false is raised within this same call; otherwise the outcome
        // arrives in OnLoginOrRegister.
        pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Guest, "", "", "", 0, 10, 10);
    } catch (const std::exception& e) {
        Log::Error(std::string("NetWorkManager: the login could not be sent: ") + e.what());
        onResponse(ResponseType::LOGIN, false);
    }
}

void NetWorkManager::EventAutoLogin() {
    if (!flags().configured) {
        Log::Info("NetWorkManager: offline, no login");
        return;
    }
    // Stays false both when the SDK declines the automatic login and when it throws, so either
    // case falls back to the guest login.
    bool sent = false;
    try {
        sent = pvpsdk::Player::OpAutoLogin(10, 10);
    } catch (const std::exception& e) {
        Log::Error(std::string("NetWorkManager: the automatic login could not be sent: ") + e.what());
    }
    if (!sent) EventLogin();
}

void NetWorkManager::EventConnectToGameServer() {
    if (const pvpsdk::Player* player = GetPlayer()) player->OpConnectGameServer();
}

void NetWorkManager::ReconnectTheServer() { EventConnectToGameServer(); }

// Success raises no LOGIN event yet: listeners hear true only from OnConnectedToGameServer, once
// the game server has accepted the connection. A failed login ends the chain here with false.
void NetWorkManager::OnLoginOrRegister(int code) {
    GameData::Instance().ForgetReconciliation();
    if (code == 0) {
        EventConnectToGameServer();
        return;
    }
    onResponse(ResponseType::LOGIN, false);
    Log::Info("LoginFailed+ " + std::to_string(code));
}

void NetWorkManager::OnStartConnectToGameServer() { flags().isConnectPVP = false; }

void NetWorkManager::OnConnectedToGameServer(int code) {
    if (code == 0) {
        // Set before the steps below, so the pending records and the LOGIN listeners already find
        // the connection open.
        flags().isConnectPVP = true;
        // A room that survived the reconnection is kept only while its battle or its result is on.
        if (PVPGlobal::isInRoom() && !m_match.KeepsRoom()) LeaveRoomIfAny();
        // Head-to-head results kept while offline go up now, on top of what the store holds.
        GameData::Instance().SendPendingFriendRecords();
    } else {
        flags().isConnectPVP = false;
    }
    onResponse(ResponseType::LOGIN, flags().isConnectPVP);
}

// The flag falls and the loss is announced before the new attempt starts, so listeners hear of it
// ahead of any LOGIN result. The room is not left here; OnConnectedToGameServer decides that after
// the reconnection.
void NetWorkManager::OnNetworkError() {
    GameData::Instance().ForgetReconciliation();
    flags().isConnectPVP = false;
    onResponse(ResponseType::NetWork, false);
    ReconnectTheServer();
}
