/*
 * Keeps the login state that isn't a plain getter or setter: start-up key selection, connection
 * status taken from the current client, and the store of players met. Every access to that store
 * here takes s_infosLock, while the other fields are reset without it.
 */
#include "online_sdk/state/PVPGlobal.h"

#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/toolkit/Config.h"

namespace pvpsdk {

void PVPGlobal::Init(const std::string& appKey) { Config::SetAppKeyAndUri(appKey, Config::UriForKey(appKey)); }

ConnectServerState PVPGlobal::connectServerState() {
    GameServerClient* client = ICM::gameServerClient();
    // With no client to ask, the answer comes from the player alone: NotConnected if one is set,
    // otherwise NotLogined.
    if (client == nullptr) {
        return isLogined() ? ConnectServerState::NotConnected : ConnectServerState::NotLogined;
    }
    return client->connectServerState();
}

std::int64_t PVPGlobal::PingPongTime() {
    GameServerClient* client = ICM::gameServerClient();
    return client == nullptr ? 0 : client->PingPongTime();
}

HandlerRegister& PVPGlobal::handlerRegister() { return ICM::handlerRegister(); }

std::vector<std::uint64_t> PVPGlobal::AppPlayerInfoIds() {
    std::lock_guard lock(s_infosLock);
    std::vector<std::uint64_t> ids;
    ids.reserve(s_appPlayerInfos.size());
    for (const auto& [id, info] : s_appPlayerInfos) {
        ids.push_back(id);
    }
    return ids;
}

// The map is copied under the lock, so the caller can iterate without holding it. The profiles
// themselves aren't copied: both maps point at the same objects.
std::map<std::uint64_t, std::shared_ptr<AppPlayerInfo>> PVPGlobal::appPlayerInfos() {
    std::lock_guard lock(s_infosLock);
    return s_appPlayerInfos;
}

std::shared_ptr<AppPlayerInfo> PVPGlobal::FindAppPlayerInfo(std::uint64_t playerId) {
    std::lock_guard lock(s_infosLock);
    if (auto it = s_appPlayerInfos.find(playerId); it != s_appPlayerInfos.end()) {
        return it->second;
    }
    return nullptr;
}

void PVPGlobal::AddOrRefillAppPlayerInfo(const PVPProtobuf::AppPlayerInfo& record) {
    std::lock_guard lock(s_infosLock);
    // For an unknown id, operator[] inserts a null pointer, which is how the test below tells a
    // new player from a known one. Refilling in place keeps pointers handed out earlier up to
    // date.
    auto& slot = s_appPlayerInfos[record.player_id()];
    if (slot) {
        slot->FillAppUserInfo(record);
    } else {
        slot = std::make_shared<AppPlayerInfo>(record);
    }
}

void PVPGlobal::ClearAppPlayerInfos() {
    std::lock_guard lock(s_infosLock);
    s_appPlayerInfos.clear();
}

void PVPGlobal::ResetForTests() {
    s_player.reset();
    s_lobby.reset();
    s_room.reset();
    s_localAppPlayer.reset();
    s_isMatching = false;
    s_lastLoginSuccessTime = 0;
    // This call locks s_infosLock itself. The mutex isn't recursive, so don't take the lock in
    // this function.
    ClearAppPlayerInfos();
}

}  // namespace pvpsdk
