/*
 * Copies leaderboard replies into plain structs and starts leaderboard requests. A page builds its
 * meta and its member entries through their own constructors, so nothing refers to the protobuf
 * reply afterwards. Both requests need a logged-in player and an existing game server client, and
 * return false without either.
 */
#include "online_sdk/state/Leaderboard.h"

#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "online_sdk/state/PVPGlobal.h"

namespace pvpsdk {

// Any value other than AddScore, even one outside the enum, gives "TotalScore".
const char* UpdateTypeName(UpdateType type) { return type == UpdateType::AddScore ? "AddScore" : "TotalScore"; }

// The casts keep the received numbers without a range check, so a value may match no enumerator
// and a switch over it needs a default.
Meta::Meta(const PVPProtobuf_Token::Leaderboard_Meta& r)
    : id(r.id()),
      spatialDimension(static_cast<SpatialDimension>(r.spatial_dimension())),
      timeDimension(static_cast<TimeDimension>(r.time_dimension())) {}

LeaderboardMemberinfo::LeaderboardMemberinfo(const PVPProtobuf_Token::Leaderboard_Memberinfo& r)
    : playerId(r.player_id()),
      name(r.name()),
      avatar(r.avatar()),
      score(r.score()),
      order(r.order()),
      countryCode(r.country_code()),
      level(r.level()),
      winTimes(r.win_times()),
      loseTimes(r.lose_times()),
      playerInfoAccessToken(r.player_info_access_token()),
      icon(r.icon()) {}

LeaderboardData::LeaderboardData(const PVPProtobuf_Token::Leaderboard_GetList_Response& r)
    : meta(r.meta()), offset(r.offset()), nextOffset(r.next_offset()), remainingTime(r.remaining_time()) {
    // Entries keep the order of the reply; nothing is sorted by score or order here.
    for (const auto& m : r.member_infos()) {
        list.emplace_back(m);
    }
}

bool Leaderboard::OpLeaderboardSubmitScore(const std::string& id, std::uint32_t score, UpdateType updateType,
                                           std::int32_t submitMark, int) {
    if (!PVPGlobal::isLogined()) {
        return false;
    }
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->LeaderboardSubmitScore(id, score, updateType, submitMark);
}

bool Leaderboard::OpLeaderboardGetList(const std::string& id, SpatialDimension spatialDimension,
                                       TimeDimension timeDimension, std::int32_t offset, std::int32_t length,
                                       int connectTimeut, int timeout) {
    if (!PVPGlobal::isLogined()) {
        return false;
    }
    GameServerClient* client = ICM::gameServerClient();
    if (client == nullptr) {
        return false;
    }
    // The call's outcome is not looked at, so true means only that the request was handed over,
    // not that a page arrived.
    client->LeaderboardGetList(id, spatialDimension, timeDimension, offset, length, connectTimeut, timeout);
    return true;
}

}  // namespace pvpsdk
