/*
 * Keeps the player record in step between the local preferences and the online store, and does the
 * same for friend scores. ReadFromNet decides which copy wins and marks the account as reconciled;
 * until then Save writes only locally. dataVersion, raised by each Save, is what the two copies
 * are compared by. Online text passes through ValidUtf8 before it is parsed, and an unreadable
 * record leaves the local one in place.
 */
#include <algorithm>
#include <string>

#include "app/GameData.h"
#include "app/LocalPrefsHelper.h"
#include "app/NetWorkBridge.h"
#include "engine/core/Log.h"

using engine::Log;

namespace {

// Folds "no bridge" and "not connected" into one null, so callers need a single test.
NetWorkBridge* Connected() {
    auto net = NetWorkBridge::Current();
    return net && net->IsConnectPVP() ? net : nullptr;
}

// The bytes of the online store as text: sequences that are not valid UTF-8 become U+FFFD, so the JSON
// parser never meets them.
std::string ValidUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte gives the sequence length. 0 marks bytes that cannot start one: stray
        // continuations, C0 and C1 (overlong forms) and anything above F4.
        size_t len = c < 0x80                   ? 1
                     : (c >= 0xC2 && c <= 0xDF) ? 2
                     : (c >= 0xE0 && c <= 0xEF) ? 3
                     : (c >= 0xF0 && c <= 0xF4) ? 4
                                                : 0;
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        if (ok && len == 3) {
            unsigned char d = s[i + 1];
            // After E0 a second byte below A0 would be an overlong form; after ED one above 9F
            // would be a surrogate.
            ok = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d > 0x9F);
        } else if (ok && len == 4) {
            unsigned char d = s[i + 1];
            // After F0 a second byte below 90 is again overlong; after F4 one above 8F would pass
            // U+10FFFF.
            ok = !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d > 0x8F);
        }
        if (ok) {
            out.append(bytes, i, len);
            i += len;
        } else {
            // Only one byte is skipped, so a valid character right after a broken one survives: 41
            // E2 82 42 becomes "A", two U+FFFD and "B".
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::optional<GamePlayer> ParseOnline(const std::string& bytes) { return GamePlayer::FromJson(ValidUtf8(bytes)); }

}  // namespace

// The account overrides name, picture and id, but its country only fills an empty one.
void GameData::TakeAccountIdentity(const OnlinePlayer& player) {
    gamePlayer.name = player.name;
    gamePlayer.imgUrl = player.avatar;
    gamePlayer.id = player.playerId;
    if (gamePlayer.country.empty()) gamePlayer.country = player.countryCode;
}

void GameData::Save() {
    // The account's identity and the upload wait for this account's reconciliation: before it, the online
    // copy may hold progress that this record has not seen.
    auto net = NetWorkBridge::Current();
    const OnlinePlayer* player = net ? net->GetPlayer() : nullptr;
    // The id must match the account reconciled last, so after a change of account uploads stop
    // until ReadFromNet has run for the new one.
    bool reconciled = player && m_reconciledPlayerId != 0 && player->playerId == m_reconciledPlayerId;
    if (reconciled) TakeAccountIdentity(*player);
    // Raised before writing, so the local and the uploaded copy carry the same version.
    ++gamePlayer.dataVersion;
    LocalPrefsHelper::SaveStringData("infos", gamePlayer.ToJson());
    if (!reconciled || !net->IsConnectPVP()) return;
    Upload(*net);
}

void GameData::Upload(NetWorkBridge& net) {
    net.UpdateInfo({{"infos", gamePlayer.ToJson()}});
    // The last argument is the games not won: 10 played and 7 won sends 3.
    net.UpdateInfo_User(gamePlayer.getLevel(), gamePlayer.cupCount, gamePlayer.winCount,
                        gamePlayer.totalNumber - gamePlayer.winCount);
    if (!net.SubmitLeaderboard(gamePlayer.cupCount)) Log::Info("排行榜上传失败");
}

// Returns true only when the online record replaced the local one; false covers both a failure and
// a kept local record.
bool GameData::ReadFromNet() {
    auto net = Connected();
    if (!net) return false;
    const OnlinePlayer* player = net->GetPlayer();
    auto info = net->GetInfo();
    if (!player || !info) {
        Log::Warning("GameData: the online record is not available; the local record is kept");
        return false;
    }
    if (info->ownerPlayerId != player->playerId) {
        Log::Warning("GameData: the online profile (" + std::to_string(info->ownerPlayerId) +
                     ") is not the logged-in player's (" + std::to_string(player->playerId) +
                     "); the local record is kept");
        return false;
    }
    bool adopt = false;
    auto it = info->values.find("infos");
    if (it != info->values.end()) {
        auto online = ParseOnline(it->second);
        if (!online) {
            Log::Error("GameData: the online record \"infos\" is unreadable; the local record is kept");
            // Leaving before the account is marked reconciled keeps later saves from overwriting
            // the unreadable online copy.
            return false;
        }
        // A different id makes the online record win whatever its version. With equal ids, online
        // 15 beats local 12, while online 12 leaves the local record, which Save then uploads as
        // 13.
        adopt = online->id != gamePlayer.id || online->dataVersion > gamePlayer.dataVersion;
        if (adopt) gamePlayer = std::move(*online);
    }
    // Must be set before the Save below, which would otherwise stay local.
    m_reconciledPlayerId = player->playerId;
    TakeAccountIdentity(*player);
    EnsureDefaultsOwned();
    InitCategoriesHaveList();
    if (adopt) {
        // Written as it came, so a crash before the next save does not bring the old local record back.
        LocalPrefsHelper::SaveStringData("infos", gamePlayer.ToJson());
        return true;
    }
    Save();
    return false;
}

// Changes nothing, so it can be asked before ReadFromNet: true means that differing ids would make
// that call replace a local record with experience in it.
bool GameData::NeedAskSynchronize() const {
    auto net = Connected();
    if (!net) return false;
    const OnlinePlayer* player = net->GetPlayer();
    if (!player || player->loginType != 3) return false;
    auto info = net->GetInfo();
    if (!info) return false;
    auto it = info->values.find("infos");
    if (it == info->values.end()) return false;
    auto online = ParseOnline(it->second);
    if (!online) return false;
    return online->id != gamePlayer.id && gamePlayer.exp != 0;
}

void GameData::InitCategoriesHaveList() {
    auto& owned = gamePlayer.categoriesHaveList;
    if (!owned.empty()) return;
    // One flag for each word category, the first 20 open: 25 categories give 20 ones and 5 zeros.
    // An empty table leaves the list empty, so a later call can still fill it.
    for (size_t i = 0; i < GameWordDic.Size(); ++i) owned.push_back(i < 20 ? 1 : 0);
}

// The score changes in memory even when offline; the upload happens only when connected, under the
// friend's id as key.
void GameData::SaveFriendRecord(uint64_t friendID, bool friendWin) {
    GameFriends* record = friendDic.Find(friendID);
    if (!record) return;
    if (friendWin)
        ++record->friendScore;
    else
        ++record->myScore;
    if (auto net = Connected()) net->UpdateInfo({{std::to_string(friendID), engine::json::Dump(ToValue(*record))}});
}

bool GameData::ReadFriendRecordFromNet() {
    auto net = Connected();
    if (!net) return false;
    auto info = net->GetInfo();
    if (!info) return true;
    std::vector<uint64_t> ids;
    // The ids are copied first, so that Set does not touch the map while it is being walked.
    for (const auto& [id, record] : friendDic) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = info->values.find(std::to_string(id));
        if (it == info->values.end()) continue;
        auto value = engine::json::Parse(ValidUtf8(it->second));
        // Read into a fresh record, so a bad one leaves the friend's present scores alone.
        GameFriends record;
        if (!value || !ReadValue(*value, record)) {
            Log::Error("GameData: the online record of friend " + std::to_string(id) + " is unreadable");
            continue;
        }
        friendDic.Set(id, std::move(record));
    }
    return true;
}

// Always yields a player: a missing or unreadable record gives a default one.
GamePlayer GameData::CreateByJson(const std::map<std::string, std::string>& infos) {
    auto it = infos.find("infos");
    if (it == infos.end()) return GamePlayer();
    auto player = ParseOnline(it->second);
    if (!player) {
        Log::Error("GameData: the online record \"infos\" is unreadable");
        return GamePlayer();
    }
    return std::move(*player);
}
