/*
 * Builds a lobby from a server record and forwards matchmaking requests to the current game-server
 * client. The short member call supplies this lobby's id and a fixed second range, then goes
 * through the static call, so both share one null check. With no client, every request here
 * returns false and sends nothing.
 */
#include "online_sdk/state/Lobby.h"

#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"

namespace pvpsdk {

Lobby::Lobby(const PVPProtobuf::LobbyInfo& record) : lobbyId(record.lobby_id()), name(record.name()) {}

bool Lobby::OpMatchOpponentWithLobbyId(std::int32_t lobbyId, std::int32_t standard, std::int32_t rangeDown,
                                       std::int32_t rangeUp, std::int32_t waitForMatch, std::int32_t secondRangeDown,
                                       std::int32_t secondRangeUp, std::int32_t secondRangeWaiting,
                                       std::int32_t clusterId, std::int32_t versionId) {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr &&
           client->MatchOpponent(lobbyId, standard, rangeDown, rangeUp, waitForMatch, secondRangeDown, secondRangeUp,
                                 secondRangeWaiting, clusterId, versionId);
}

bool Lobby::OpMatchOpponent(std::int32_t standard, std::int32_t rangeDown, std::int32_t rangeUp,
                            std::int32_t waitForMatch, std::int32_t clusterId, std::int32_t versionId) const {
    // The values -2, -2 and 5 go into secondRangeDown, secondRangeUp and secondRangeWaiting, in
    // that order. A caller that needs another second range must use the static call.
    return OpMatchOpponentWithLobbyId(lobbyId, standard, rangeDown, rangeUp, waitForMatch, -2, -2, 5, clusterId,
                                      versionId);
}

bool Lobby::OpCancelMatchOpnnent(int) const {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->CancelMatchOpnnent();
}

}  // namespace pvpsdk
