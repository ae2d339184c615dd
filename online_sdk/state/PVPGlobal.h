#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "online_sdk/state/AppPlayerInfo.h"
#include "online_sdk/state/Lobby.h"
#include "online_sdk/state/Player.h"
#include "online_sdk/state/Room.h"

namespace PVPProtobuf {
class AppPlayerInfo;
}

namespace pvpsdk {

class HandlerRegister;

// The SDK's process-wide login state. Written only by the SDK on the main thread; the one read from
// another thread is the connect thread's look at the ids of the players met, under s_infosLock.
// Lobby, room and profiles are shared objects: a handler that rewrites the current one in place is
// seen by every holder, a replacement is not.
class PVPGlobal {
public:
    static constexpr const char* VERSION = "0.2.10-p1";

    // Stores the key and picks the HTTP base address from its ending ("_qd", "_al", else production).
    static void Init(const std::string& appKey);

    static const std::optional<Player>& player() { return s_player; }
    static void SetPlayer(std::optional<Player> player) { s_player = std::move(player); }
    static bool isLogined() { return s_player.has_value(); }

    static std::shared_ptr<Lobby> lobby() { return s_lobby; }
    static void SetLobby(std::shared_ptr<Lobby> lobby) { s_lobby = std::move(lobby); }
    static std::shared_ptr<Room> room() { return s_room; }
    static void SetRoom(std::shared_ptr<Room> room) { s_room = std::move(room); }
    static std::shared_ptr<LocalAppPlayer> localAppPlayer() { return s_localAppPlayer; }
    static void SetLocalAppPlayer(std::shared_ptr<LocalAppPlayer> p) { s_localAppPlayer = std::move(p); }
    static bool isMatching() { return s_isMatching; }
    static void SetMatching(bool matching) { s_isMatching = matching; }
    static double lastLoginSuccessTime() { return s_lastLoginSuccessTime; }
    static void SetLastLoginSuccessTime(double t) { s_lastLoginSuccessTime = t; }

    static bool isInLobby() { return s_lobby != nullptr; }
    static bool isInRoom() { return s_lobby != nullptr && s_room != nullptr; }
    static bool connectedToGameServer() { return s_localAppPlayer != nullptr; }
    static ConnectServerState connectServerState();
    static std::int64_t PingPongTime();
    static HandlerRegister& handlerRegister();

    // Ids of the players met, ascending, read consistently under the login state's lock. The
    // check-token request sends them as a set, so their order carries no meaning.
    static std::vector<std::uint64_t> AppPlayerInfoIds();
    static std::map<std::uint64_t, std::shared_ptr<AppPlayerInfo>> appPlayerInfos();
    static std::shared_ptr<AppPlayerInfo> FindAppPlayerInfo(std::uint64_t playerId);
    // Refills the known profile of that player or adds a new one.
    static void AddOrRefillAppPlayerInfo(const PVPProtobuf::AppPlayerInfo& record);
    static void ClearAppPlayerInfos();

    // Everything back to the start of a run (logout clears the same minus the flags).
    static void ResetForTests();

private:
    static inline std::optional<Player> s_player;
    static inline std::shared_ptr<Lobby> s_lobby;
    static inline std::shared_ptr<Room> s_room;
    static inline std::shared_ptr<LocalAppPlayer> s_localAppPlayer;
    static inline bool s_isMatching = false;
    static inline double s_lastLoginSuccessTime = 0;
    static inline std::mutex s_infosLock;
    static inline std::map<std::uint64_t, std::shared_ptr<AppPlayerInfo>> s_appPlayerInfos;
};

}  // namespace pvpsdk
