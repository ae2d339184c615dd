#pragma once

#include "online_sdk/state/AppPlayerInfo.h"
#include "online_sdk/state/Player.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pvpsdk {

// The SDK's process-wide login state. Written only by the SDK on the main thread; the one read from
// another thread is the connect thread's look at the ids of the players met, under m_infosLock.
class PVPGlobal {
public:
    static constexpr const char* VERSION = "0.2.10-p1";

    // Stores the key and picks the HTTP base address from its ending ("_qd", "_al", else production).
    static void Init(const std::string& appKey);

    static const std::optional<Player>& player() { return s_player; }
    static void SetPlayer(std::optional<Player> player) { s_player = std::move(player); }
    static bool isLogined() { return s_player.has_value(); }

    // Ids of the players met, in map order, read consistently under the login state's lock.
    static std::vector<std::uint64_t> AppPlayerInfoIds();
    static void SetAppPlayerInfo(const AppPlayerInfo& info);
    static void ClearAppPlayerInfos();
    static std::optional<AppPlayerInfo> FindAppPlayerInfo(std::uint64_t playerId);

private:
    static inline std::optional<Player> s_player;
    static inline std::mutex s_infosLock;
    static inline std::map<std::uint64_t, AppPlayerInfo> s_appPlayerInfos;
};

}  // namespace pvpsdk
