/*
 * Copies player profiles out of protobuf records into plain state objects, applies later changes
 * to them in place, and hands the local player's requests to the game-server client. Fill replaces
 * everything held, while the OnUpdate methods merge into it. The Op methods fetch the client on
 * each call, return false when there is none, and leave the stored fields untouched. Nothing here
 * takes a lock.
 */
#include "online_sdk/state/AppPlayerInfo.h"

#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "online_sdk/state/PVPGlobal.h"

namespace pvpsdk {

// Codes outside 1 to 3, such as 0 or 7, become Unknown, whereas a plain cast could yield a value
// the enum does not name.
LoginType LoginTypeFromApp(std::uint32_t appLoginType) {
    switch (appLoginType) {
        case 1:
            return LoginType::Account;
        case 2:
            return LoginType::Guest;
        case 3:
            return LoginType::Facebook;
        default:
            return LoginType::Unknown;
    }
}

namespace {
// A template because the two record types come from separate protobuf packages; a field read here
// must exist in both.
template <class Record>
void Fill(AppPlayerInfo& info, const Record& r) {
    info.playerId = r.player_id();
    info.customDataNumber = r.custom_data_number();
    // Without this, refilling a known profile would keep keys that the new record no longer has.
    info.customData.clear();
    for (const auto& p : r.custom_data()) {
        info.customData[p.key()] = p.value();
    }
    info.name = r.name();
    info.avatar = r.avatar();
    info.level = r.level();
    info.score = r.score();
    info.winTimes = r.win_times();
    info.loseTimes = r.lose_times();
    info.number = r.number();
    info.countryCode = r.country_code();
    info.loginType = LoginTypeFromApp(r.app_login_type());
}
}  // namespace

AppPlayerInfo::AppPlayerInfo(const PVPProtobuf_Token::AppPlayerInfo& record) { Fill(*this, record); }

void AppPlayerInfo::FillAppUserInfo(const PVPProtobuf::AppPlayerInfo& record) { Fill(*this, record); }

// Deletions run after the writes, so a key in both lists ends up absent; keys in neither list
// stay.
void AppPlayerInfo::OnUpdateCustomData(std::uint32_t dataNumber, const CustomDataPairs& pairs,
                                       const std::vector<std::string>& keys) {
    customDataNumber = dataNumber;
    for (const auto& [key, value] : pairs) {
        customData[key] = value;
    }
    for (const auto& key : keys) {
        customData.erase(key);
    }
}

PlayerMiniInfo::PlayerMiniInfo(const PVPProtobuf::PlayerMiniInfo& record)
    : playerId(record.player_id()), name(record.name()), avatar(record.avatar()), level(record.level()) {}

// A negative counter or a zero number means no change: with level 7 held, -1 keeps 7 while 0 sets
// 0. A default-constructed result therefore zeroes the four counters but keeps number and
// customDataNumber.
void LocalAppPlayer::OnUpdateInfo(const UpdateAppPlayerInfoResult& result) {
    if (result.level >= 0) level = result.level;
    if (result.score >= 0) score = result.score;
    if (result.winTimes >= 0) winTimes = result.winTimes;
    if (result.loseTimes >= 0) loseTimes = result.loseTimes;
    if (result.number != 0) number = result.number;
    if (result.customDataNumber != 0) customDataNumber = result.customDataNumber;
    for (const auto& [key, value] : result.updatedData) {
        customData[key] = value;
    }
    for (const auto& key : result.deletedData) {
        customData.erase(key);
    }
}

bool LocalAppPlayer::OpUpdateAppUserInfo(std::int32_t commandId, std::int32_t newLevel, std::int32_t newScore,
                                         std::int32_t newWinTimes, std::int32_t newLoseTimes,
                                         const CustomDataPairs& beingUpdatedData,
                                         const std::vector<std::string>& beingDeletedData,
                                         const CustomDataPairs& checkData,
                                         const std::vector<std::string>& checkDataNotExits) {
    // Refuses only when all four values are below the held ones and there is no data to change.
    // With level 5 held, passing level 5 is enough to send the request, even if the other three
    // are lower.
    if (newLevel < level && newScore < score && newWinTimes < winTimes && newLoseTimes < loseTimes &&
        beingUpdatedData.empty() && beingDeletedData.empty()) {
        return false;
    }
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr &&
           client->UpdateAppUserInfo(commandId, newLevel, newScore, newWinTimes, newLoseTimes, beingUpdatedData,
                                     beingDeletedData, checkData, checkDataNotExits, 5);
}

bool LocalAppPlayer::OpUpdateAppUserCustomData(std::int32_t commandId, const CustomDataPairs& beingUpdatedData,
                                               const std::vector<std::string>& beingDeletedData,
                                               const CustomDataPairs& checkData,
                                               const std::vector<std::string>& checkDataNotExits) {
    // Needs a local profile set in PVPGlobal and at least one write or deletion; check conditions
    // alone send nothing.
    if (!PVPGlobal::localAppPlayer() || (beingUpdatedData.empty() && beingDeletedData.empty())) {
        return false;
    }
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr &&
           client->UpdateAppUserCustomData(commandId, beingUpdatedData, beingDeletedData, checkData, checkDataNotExits);
}

bool LocalAppPlayer::OpGetLobbyList(int timeout) {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->GetLobbyList(timeout);
}

bool LocalAppPlayer::OpEnterLobby(std::int32_t lobbyId, int timeout) {
    GameServerClient* client = ICM::gameServerClient();
    return client != nullptr && client->EnterLobby(lobbyId, timeout);
}

}  // namespace pvpsdk
