/*
 * Declares the structs that hold a leaderboard page and the static calls that request a page or
 * submit a score. The structs own copies of their data and can be built empty or from a protobuf
 * record; the calls keep no state of their own.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PVPProtobuf_Token {
// Forward declarations are enough because the records appear only as references, which spares
// includers the generated protobuf header.
class Leaderboard_GetList_Response;
class Leaderboard_Memberinfo;
class Leaderboard_Meta;
}  // namespace PVPProtobuf_Token

namespace pvpsdk {

// The numbers matter: Meta's constructor casts the record's integers straight to this enum and the
// next, so renumbering would change what received data means. Zero matches no enumerator in
// either.
enum class SpatialDimension { Country = 1, Friends = 2, World = 3 };
enum class TimeDimension { LastWeek = 1, AllTime = 2, ThisWeek = 3 };
enum class UpdateType { TotalScore = 1, AddScore = 2 };

// Returns a string literal, so the caller must not free it.
const char* UpdateTypeName(UpdateType type);

// Built without a record, it has an empty id and stands for the world board of all time.
struct Meta {
    Meta() = default;
    explicit Meta(const PVPProtobuf_Token::Leaderboard_Meta& record);
    std::string id;
    SpatialDimension spatialDimension = SpatialDimension::World;
    TimeDimension timeDimension = TimeDimension::AllTime;
};

struct LeaderboardMemberinfo {
    LeaderboardMemberinfo() = default;
    explicit LeaderboardMemberinfo(const PVPProtobuf_Token::Leaderboard_Memberinfo& record);
    std::uint64_t playerId = 0;
    std::string name;
    std::string avatar;
    std::int32_t score = 0;
    std::uint32_t order = 0;
    std::string countryCode;
    std::int32_t level = 0;
    std::int32_t winTimes = 0;
    std::int32_t loseTimes = 0;
    std::string playerInfoAccessToken;
    std::string icon;
};

// One page of a board, as the service sent it.
struct LeaderboardData {
    LeaderboardData() = default;
    explicit LeaderboardData(const PVPProtobuf_Token::Leaderboard_GetList_Response& reply);
    Meta meta;
    std::int32_t offset = 0;
    std::int32_t nextOffset = 0;
    std::int32_t remainingTime = 0;
    std::vector<LeaderboardMemberinfo> list;
};

// Score submission over the game-server connection, pages over HTTP; both refuse when logged out.
class Leaderboard {
public:
    static bool OpLeaderboardSubmitScore(const std::string& id, std::uint32_t score, UpdateType updateType,
                                         std::int32_t submitMark, int timeout);
    static bool OpLeaderboardGetList(const std::string& id, SpatialDimension spatialDimension,
                                     TimeDimension timeDimension, std::int32_t offset, std::int32_t length,
                                     int connectTimeut, int timeout);
};

}  // namespace pvpsdk
