#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online_sdk/state/Player.h"

namespace PVPProtobuf {
class AppPlayerInfo;
class PlayerMiniInfo;
class Pair;
}  // namespace PVPProtobuf
namespace PVPProtobuf_Token {
class AppPlayerInfo;
}

namespace pvpsdk {

// Custom data as the service keeps it: text keys to bytes.
using CustomDataMap = std::map<std::string, std::string>;
// Pairs in the caller's order, as they go into a request.
using CustomDataPairs = std::vector<std::pair<std::string, std::string>>;

LoginType LoginTypeFromApp(std::uint32_t appLoginType);

// A profile of a player in this application: display data, counters and the custom-data store.
class AppPlayerInfo {
public:
    AppPlayerInfo() = default;
    explicit AppPlayerInfo(const PVPProtobuf::AppPlayerInfo& record) { FillAppUserInfo(record); }
    explicit AppPlayerInfo(const PVPProtobuf_Token::AppPlayerInfo& record);
    virtual ~AppPlayerInfo() = default;

    // Overwrites every field from a socket profile record; the custom data is emptied and refilled.
    void FillAppUserInfo(const PVPProtobuf::AppPlayerInfo& record);
    void OnUpdateCustomData(std::uint32_t dataNumber, const CustomDataPairs& pairs,
                            const std::vector<std::string>& keys);

    std::uint64_t playerId = 0;
    std::uint32_t customDataNumber = 0;
    CustomDataMap customData;
    std::string name;
    std::string avatar;
    std::int32_t level = 0;
    std::int32_t score = 0;
    std::int32_t winTimes = 0;
    std::int32_t loseTimes = 0;
    std::uint32_t number = 0;
    std::string countryCode;
    LoginType loginType = LoginType::Unknown;
};

struct UpdateAppPlayerInfoResult {
    std::int32_t level = 0;
    std::int32_t score = 0;
    std::int32_t winTimes = 0;
    std::int32_t loseTimes = 0;
    std::uint32_t number = 0;
    std::uint32_t customDataNumber = 0;
    std::int32_t commandId = 0;
    CustomDataPairs updatedData;
    std::vector<std::string> deletedData;
};

// One custom-data change of a profile, a room or a room member.
struct NewCustomData {
    std::uint64_t memberPlayerId = 0;
    std::uint32_t customDataNumber = 0;
    std::int32_t commandId = 0;
    double roundServerTime = -1;
    double serverTime = -1;
    CustomDataPairs newData;  // applied in order, so a later pair of the same key wins
    std::vector<std::string> deletedKeys;
};

struct PlayerMiniInfo {
    PlayerMiniInfo() = default;
    explicit PlayerMiniInfo(const PVPProtobuf::PlayerMiniInfo& record);
    std::uint64_t playerId = 0;
    std::string name;
    std::string avatar;
    std::int32_t level = 0;
};

// The own profile, with the updates that go to the server.
class LocalAppPlayer : public AppPlayerInfo {
public:
    using AppPlayerInfo::AppPlayerInfo;

    void OnUpdateInfo(const UpdateAppPlayerInfoResult& result);

    bool OpUpdateAppUserInfo(std::int32_t commandId, std::int32_t level, std::int32_t score, std::int32_t winTimes,
                             std::int32_t loseTimes, const CustomDataPairs& beingUpdatedData,
                             const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                             const std::vector<std::string>& checkDataNotExits);
    bool OpUpdateAppUserCustomData(std::int32_t commandId, const CustomDataPairs& beingUpdatedData,
                                   const std::vector<std::string>& beingDeletedData, const CustomDataPairs& checkData,
                                   const std::vector<std::string>& checkDataNotExits);
    bool OpGetLobbyList(int timeout);
    bool OpEnterLobby(std::int32_t lobbyId, int timeout);
};

// Pairs of a message, in order.
template <class Repeated>
CustomDataPairs PairsOf(const Repeated& pairs) {
    CustomDataPairs out;
    for (const auto& p : pairs) {
        out.emplace_back(p.key(), p.value());
    }
    return out;
}

template <class Repeated>
std::vector<std::string> KeysOf(const Repeated& keys) {
    return std::vector<std::string>(keys.begin(), keys.end());
}

}  // namespace pvpsdk
