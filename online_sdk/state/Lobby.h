#pragma once

#include <cstdint>
#include <string>

namespace PVPProtobuf {
class LobbyInfo;
}

namespace pvpsdk {

// A numbered pool of players on the game server; the current one is PVPGlobal::lobby().
class Lobby {
public:
    Lobby() = default;
    Lobby(std::int32_t id, std::string lobbyName) : lobbyId(id), name(std::move(lobbyName)) {}
    explicit Lobby(const PVPProtobuf::LobbyInfo& record);

    void Set(std::int32_t id, const std::string& lobbyName) {
        lobbyId = id;
        name = lobbyName;
    }

    // The game's matchmaking call; every argument goes into the request unchanged.
    static bool OpMatchOpponentWithLobbyId(std::int32_t lobbyId, std::int32_t standard, std::int32_t rangeDown,
                                           std::int32_t rangeUp, std::int32_t waitForMatch,
                                           std::int32_t secondRangeDown, std::int32_t secondRangeUp,
                                           std::int32_t secondRangeWaiting, std::int32_t clusterId,
                                           std::int32_t versionId);
    bool OpMatchOpponent(std::int32_t standard, std::int32_t rangeDown, std::int32_t rangeUp, std::int32_t waitForMatch,
                         std::int32_t clusterId, std::int32_t versionId) const;
    bool OpCancelMatchOpnnent(int timeout) const;

    std::int32_t lobbyId = 0;
    std::string name;
};

}  // namespace pvpsdk
