/*
 * Keeps the player's record and the friend scores in step between memory, the local preferences
 * and the online store. After a login, ReadFromNet or ReconcileKeepingLocal sets
 * m_reconciledPlayerId; from then on Save also uploads, after the local write, until
 * ForgetReconciliation clears the id. Friend scores take a parallel path: m_friendRecordsRead
 * marks those that may be uploaded directly, and other results collect in a pending list that
 * ReadFriendRecordFromNet or SendPendingFriendRecords adds to the online scores. Text from the
 * online store passes through ValidUtf8 before it is parsed.
 */
#include "app/data/GameRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/data/GameTables.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/data/NetWorkBridge.h"
#include "engine/core/Log.h"

using engine::Log;

namespace {

// Null covers both no bridge and a bridge that is not connected, so callers need a single test
// before they use the network.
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
        // The lead byte gives the sequence length. 0 marks bytes that cannot start one:
        // continuation bytes 0x80 to 0xBF, 0xC0 and 0xC1 (overlong forms of ASCII), and everything
        // above 0xF4.
        size_t len = c < 0x80                   ? 1
                     : (c >= 0xC2 && c <= 0xDF) ? 2
                     : (c >= 0xE0 && c <= 0xEF) ? 3
                     : (c >= 0xF0 && c <= 0xF4) ? 4
                                                : 0;
        // A sequence cut off by the end of the text fails here, which also keeps the loop below
        // from reading past the buffer.
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        if (ok && len == 3) {
            unsigned char d = s[i + 1];
            // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above
            // 0x9F would encode a UTF-16 surrogate.
            ok = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d > 0x9F);
        } else if (ok && len == 4) {
            unsigned char d = s[i + 1];
            // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F
            // would lie beyond U+10FFFF.
            ok = !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d > 0x8F);
        }
        if (ok) {
            out.append(bytes, i, len);
            i += len;
        } else {
            // Only one byte is skipped, so a valid character right after a bad byte survives. The
            // surrogate ED A0 80 therefore becomes three U+FFFD, one for each byte.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::optional<GamePlayer> ParseOnline(const std::string& bytes) { return GamePlayer::FromJson(ValidUtf8(bytes)); }

}  // namespace

// Only a reference is held, so the tables must outlive this object.
GameRecord::GameRecord(const GameTables& tables) : m_tables(tables) {}

bool GameRecord::ReadFromLocal() {
    std::string infos = LocalPrefsHelper::GetStringData("infos", "");
    if (infos.empty()) return false;
    std::vector<std::string> unread;
    auto player = GamePlayer::FromJson(infos, &unread);
    if (!player) {
        KeepUnreadableRecord(infos, "the saved record \"infos\" is unreadable");
        return false;
    }
    // The record did parse, but some members did not. It is still used, and the full original text
    // is kept aside because the next Save writes "infos" without the lost values.
    if (!unread.empty()) {
        std::string names;
        for (const std::string& n : unread) names += (names.empty() ? "" : ", ") + n;
        KeepUnreadableRecord(infos, "members of the saved record \"infos\" cannot be read (" + names +
                                        "); they start from their new-record values");
    }
    gamePlayer = std::move(*player);
    EnsureDefaultsOwned();
    return true;
}

void GameRecord::KeepUnreadableRecord(const std::string& infos, const std::string& why) {
    // Kept aside before the next save overwrites it, so a damaged record can still be looked at; a later damage
    // takes the next free copy and the first stays. The same bytes are kept once.
    constexpr int kCopies = 9;
    std::string key;
    // Candidates run from "infos_unreadable" through "infos_unreadable_2" to "infos_unreadable_9".
    // The search ends at the first empty one, or returns early when the same text is already kept.
    for (int n = 1; n <= kCopies; ++n) {
        const std::string candidate = n == 1 ? "infos_unreadable" : "infos_unreadable_" + std::to_string(n);
        const std::string kept = LocalPrefsHelper::GetStringData(candidate, "");
        if (kept.empty()) {
            key = candidate;
            break;
        }
        if (kept == infos) {
            engine::Log::Error("GameData: " + why + "; already kept as \"" + candidate + "\"");
            return;
        }
        key = candidate;  // all taken: the last copy is replaced
    }
    LocalPrefsHelper::SaveStringData(key, infos);
    engine::Log::Error("GameData: " + why + "; kept as \"" + key + "\"");
}

// Makes sure emoji 0 and "Avator_0" are owned, putting a missing one at the front. Entries already
// present are not added again, so it can run after each load.
void GameRecord::EnsureDefaultsOwned() {
    auto& emoji = gamePlayer.emojiHaveList;
    if (std::find(emoji.begin(), emoji.end(), 0) == emoji.end()) emoji.insert(emoji.begin(), 0);
    auto& avatars = gamePlayer.shopAvatorHaveList;
    if (std::find(avatars.begin(), avatars.end(), "Avator_0") == avatars.end())
        avatars.insert(avatars.begin(), "Avator_0");
}

// The id written here is what ReadFromNet later compares with the online copy, so it must not be
// changed before that comparison. The country is only filled in when empty; name, picture and id
// are replaced each time.
void GameRecord::TakeAccountIdentity(const OnlinePlayer& player) {
    gamePlayer.name = player.name;
    gamePlayer.imgUrl = player.avatar;
    gamePlayer.id = player.playerId;
    if (gamePlayer.country.empty()) gamePlayer.country = player.countryCode;
}

void GameRecord::Save() {
    // The account's identity and the upload wait for this account's reconciliation: before it, the online
    // copy may hold progress that this record has not seen.
    auto net = NetWorkBridge::Current();
    const OnlinePlayer* player = net ? net->GetPlayer() : nullptr;
    // 0 stands for "nothing reconciled yet", so it is ruled out before the ids are compared.
    bool reconciled = player && m_reconciledPlayerId != 0 && player->playerId == m_reconciledPlayerId;
    if (reconciled) TakeAccountIdentity(*player);
    // Raised before the text is built, so the stored copy carries the new number. Saves made
    // offline count too: starting from 12, three of them give 15, and ReadFromNet then keeps this
    // record over an online copy still at 12.
    ++gamePlayer.dataVersion;
    LocalPrefsHelper::SaveStringData("infos", gamePlayer.ToJson());
    // When an upload is already waiting, the earlier callback will send this change as well,
    // because Upload builds its text only when it runs.
    if (!reconciled || !net->IsConnectPVP() || m_uploadAfterWrite) return;
    // The online copy goes up once the local one is on disk; several saves in one batch send the record once,
    // as it stands after the last of them.
    m_uploadAfterWrite = true;
    // The callback holds a bare pointer to this object, which has to live until the outermost
    // batch has ended.
    LocalPrefsHelper::AfterWrite([this] {
        m_uploadAfterWrite = false;
        // The connection or the account may have changed while the batch was open, so both are
        // looked up again instead of being captured.
        auto current = NetWorkBridge::Current();
        const OnlinePlayer* account = current ? current->GetPlayer() : nullptr;
        if (account && account->playerId == m_reconciledPlayerId && current->IsConnectPVP()) Upload(*current);
    });
}

void GameRecord::Upload(NetWorkBridge& net) {
    net.UpdateInfo({{"infos", gamePlayer.ToJson()}});
    // The last argument is derived: a totalNumber of 10 with a winCount of 6 sends 4.
    net.UpdateInfo_User(gamePlayer.getLevel(), gamePlayer.cupCount, gamePlayer.winCount,
                        gamePlayer.totalNumber - gamePlayer.winCount);
    if (!net.SubmitLeaderboard(gamePlayer.cupCount)) Log::Info("排行榜上传失败");
}

bool GameRecord::ReadFromNet() {
    auto net = Connected();
    if (!net) return false;
    const OnlinePlayer* player = net->GetPlayer();
    auto info = net->GetInfo();
    if (!player || !info) {
        Log::Warning("GameData: the online record is not available; the local record is kept");
        return false;
    }
    // A profile that belongs to another account must not be merged into this one, so nothing is
    // marked as reconciled and Save stays local.
    if (info->ownerPlayerId != player->playerId) {
        Log::Warning("GameData: the online profile (" + std::to_string(info->ownerPlayerId) +
                     ") is not the logged-in player's (" + std::to_string(player->playerId) +
                     "); the local record is kept");
        return false;
    }
    bool adopt = false;
    // Without an online "infos" there is nothing to compare: adopt stays false and the local
    // record becomes the account's first upload.
    auto it = info->values.find("infos");
    if (it != info->values.end()) {
        auto online = ParseOnline(it->second);
        if (!online) {
            Log::Error("GameData: the online record \"infos\" is unreadable; the local record is kept");
            // Leaves before m_reconciledPlayerId is set, so later saves do not overwrite the
            // online text that could not be read.
            return false;
        }
        // Versions only decide between records with the same id; a different id adopts the online
        // copy whatever its number. Equal versions keep the local record. This has to come before
        // TakeAccountIdentity, which overwrites the local id.
        adopt = online->id != gamePlayer.id || online->dataVersion > gamePlayer.dataVersion;
        if (adopt) gamePlayer = std::move(*online);
    }
    // Set before the Save below, which would otherwise treat the record as not reconciled and skip
    // the upload.
    m_reconciledPlayerId = player->playerId;
    TakeAccountIdentity(*player);
    EnsureDefaultsOwned();
    InitCategoriesHaveList();
    // An adopted record bypasses Save, so its dataVersion stays equal to the online copy's and
    // nothing is uploaded.
    if (adopt) {
        // Written as it came, so a crash before the next save does not bring the old local record back.
        LocalPrefsHelper::SaveStringData("infos", gamePlayer.ToJson());
        return true;
    }
    Save();
    return false;
}

// Skips the comparison of ids and versions that ReadFromNet makes. The id has to be set first,
// since Save only takes the account's identity and uploads for a reconciled player.
void GameRecord::ReconcileKeepingLocal() {
    auto net = Connected();
    const OnlinePlayer* player = net ? net->GetPlayer() : nullptr;
    if (!player) return;
    m_reconciledPlayerId = player->playerId;
    Save();
}

// Only looks and changes nothing. Ask before ReadFromNet, which may replace the local record and
// puts the account's id on it, so the difference tested here would be lost.
bool GameRecord::NeedAskSynchronize() const {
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
    // A local record with exp 0 has nothing worth asking about, so the answer is false even when
    // the ids differ.
    return online->id != gamePlayer.id && gamePlayer.exp != 0;
}

void GameRecord::InitCategoriesHaveList() {
    auto& owned = gamePlayer.categoriesHaveList;
    if (!owned.empty()) return;
    // Each entry is a flag at the position of its category: with 25 categories the list gets
    // twenty 1s and then five 0s. GameWordDic must be loaded by then; with an empty table the list
    // stays empty and a later call can fill it.
    for (size_t i = 0; i < m_tables.GameWordDic.Size(); ++i) owned.push_back(i < 20 ? 1 : 0);
}

namespace {

constexpr const char* kPendingFriendRecords = "friendRecordsPending";

// Head-to-head changes not yet in the online store, by friend id in decimal: {"<id>": [myScore, friendScore]}.
engine::json::Value LoadPendingFriendRecords() {
    // Stored text that is not a JSON object counts as no kept changes, so callers can look up and
    // add ids without checking the type.
    auto value = engine::json::Parse(LocalPrefsHelper::GetStringData(kPendingFriendRecords, ""));
    if (value && value->is_object()) return *value;
    return engine::json::Value::object();
}

void StorePendingFriendRecords(const engine::json::Value& pending) {
    LocalPrefsHelper::SaveStringData(kPendingFriendRecords, pending.empty() ? "" : engine::json::Dump(pending));
}

// The kept change of one friend, taken out of the kept list.
std::pair<int32_t, int32_t> TakePendingFriendRecord(engine::json::Value& pending, uint64_t id) {
    // With {"42": [2, 1]} kept, id 42 returns (2, 1) and leaves the list empty. An id that is not
    // there returns (0, 0).
    std::pair<int32_t, int32_t> change{0, 0};
    auto it = pending.find(std::to_string(id));
    if (it == pending.end()) return change;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() && (*it)[1].is_number_integer())
        change = {(*it)[0].get<int32_t>(), (*it)[1].get<int32_t>()};
    // Erased even when its shape was wrong, so a malformed entry counts as no change and does not
    // come back.
    pending.erase(it);
    return change;
}

std::string FriendRecordJson(const GameFriends& record) { return engine::json::Dump(ToValue(record)); }

}  // namespace

void GameRecord::AddFriendRecord(uint64_t friendId, const std::string& friendName) {
    if (GameFriends* held = friendDic.Find(friendId)) {
        held->friendName = friendName;
        return;
    }
    GameFriends record;
    record.friendId = friendId;
    record.friendName = friendName;
    friendDic.Set(friendId, std::move(record));
}

void GameRecord::SaveFriendRecord(uint64_t friendID, bool friendWin) {
    GameFriends* record = friendDic.Find(friendID);
    // A result against someone not in friendDic is not counted; AddFriendRecord has to come first.
    if (!record) return;
    if (friendWin)
        ++record->friendScore;
    else
        ++record->myScore;
    auto net = Connected();
    if (net && m_friendRecordsRead.count(friendID) > 0) {
        net->UpdateInfo({{std::to_string(friendID), FriendRecordJson(*record)}});
        return;
    }
    // Not to be written over an online record this run has not seen: kept until it can go on top of it.
    auto pending = LoadPendingFriendRecords();
    // Taken out, raised by one and put back: a kept [2, 1] becomes [2, 2] when the friend wins.
    // The score in friendDic has risen as well, but a later read replaces that entry with the
    // online score plus this change, so the result counts once.
    auto change = TakePendingFriendRecord(pending, friendID);
    (friendWin ? change.second : change.first) += 1;
    pending[std::to_string(friendID)] = engine::json::Value::array({change.first, change.second});
    StorePendingFriendRecords(pending);
    Log::Info("GameData: the result against friend " + std::to_string(friendID) + " is kept for the next upload");
}

bool GameRecord::ReadFriendRecordFromNet() {
    auto net = Connected();
    if (!net) return false;
    auto info = net->GetInfo();
    // Connected, but with no profile to read: the entries stay unread and the kept changes stay
    // stored, so a later call can still handle them.
    if (!info) return true;
    auto pending = LoadPendingFriendRecords();
    const size_t pendingBefore = pending.size();
    // The ids are copied first because the loop below calls friendDic.Set, which should not happen
    // while the map is being walked.
    std::vector<uint64_t> ids;
    for (const auto& [id, record] : friendDic) ids.push_back(id);
    for (uint64_t id : ids) {
        // A record read earlier in this run is at least as new as the online one: every change since went up.
        if (m_friendRecordsRead.count(id) > 0) continue;
        GameFriends record;
        auto it = info->values.find(std::to_string(id));
        if (it != info->values.end()) {
            auto value = engine::json::Parse(ValidUtf8(it->second));
            if (!value || !ReadValue(*value, record)) {
                Log::Error("GameData: the online record of friend " + std::to_string(id) + " is unreadable");
                // The friend is not marked as read and the kept change is not taken, so both wait
                // for a later attempt.
                continue;
            }
            record.friendId = id;  // the key names the friend
        } else {
            record.friendId = id;
            record.friendName = friendDic.At(id).friendName;
        }
        // An online score of 5 to 3 with a kept change of [2, 1] becomes 7 to 4, which is uploaded
        // and placed in friendDic.
        auto [mine, theirs] = TakePendingFriendRecord(pending, id);
        record.myScore += mine;
        record.friendScore += theirs;
        if (mine != 0 || theirs != 0) net->UpdateInfo({{std::to_string(id), FriendRecordJson(record)}});
        friendDic.Set(id, std::move(record));
        // From here on SaveFriendRecord uploads this friend's results directly while connected.
        m_friendRecordsRead.insert(id);
    }
    // Entries are only ever removed in the loop, so a different size is enough to show that the
    // list changed.
    if (pending.size() != pendingBefore) StorePendingFriendRecords(pending);
    return true;
}

// Walks the kept list, not friendDic, so it also reaches friends who are not loaded in memory.
void GameRecord::SendPendingFriendRecords() {
    auto net = Connected();
    if (!net) return;
    auto info = net->GetInfo();
    auto pending = LoadPendingFriendRecords();
    if (!info || pending.empty()) return;
    // Collects just the changes that must wait; it replaces the stored list at the end, so
    // whatever is not copied here is gone from it.
    engine::json::Value unsent = engine::json::Value::object();
    for (const auto& [key, change] : pending.items()) {
        uint64_t id = 0;
        try {
            // std::stoull throws when the key has no leading number or the number is too large;
            // such an entry is logged and left out of unsent.
            id = std::stoull(key);
        } catch (const std::exception&) {
            Log::Warning("GameData: a kept head-to-head change under \"" + key + "\" is dropped");
            continue;
        }
        GameFriends record;
        record.friendId = id;
        if (const GameFriends* held = friendDic.Find(id)) record.friendName = held->friendName;
        if (auto it = info->values.find(key); it != info->values.end()) {
            auto value = engine::json::Parse(ValidUtf8(it->second));
            if (!value || !ReadValue(*value, record)) {
                // Never written over a record that cannot be read; kept for a later connection.
                unsent[key] = change;
                continue;
            }
            record.friendId = id;
        }
        // The change is copied into an object of its own because TakePendingFriendRecord erases
        // what it reads, and erasing from pending would disturb the loop over it.
        engine::json::Value one = engine::json::Value::object();
        one[key] = change;
        auto [mine, theirs] = TakePendingFriendRecord(one, id);
        record.myScore += mine;
        record.friendScore += theirs;
        net->UpdateInfo({{key, FriendRecordJson(record)}});
        // Only friends already in friendDic are refreshed and marked as read; for others the
        // upload is all that happens.
        if (friendDic.Find(id)) {
            friendDic.Set(id, record);
            m_friendRecordsRead.insert(id);
        }
    }
    StorePendingFriendRecords(unsent);
}

// Touches no stored or current record. A missing "infos" quietly gives a new record, while an
// unreadable one gives the same result with an error in the log.
GamePlayer GameRecord::CreateByJson(const std::map<std::string, std::string>& infos) {
    auto it = infos.find("infos");
    if (it == infos.end()) return GamePlayer();
    auto player = ParseOnline(it->second);
    if (!player) {
        Log::Error("GameData: the online record \"infos\" is unreadable");
        return GamePlayer();
    }
    return std::move(*player);
}
