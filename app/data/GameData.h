#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/CSVUtil.h"
#include "app/data/GameFriends.h"
#include "app/data/GamePlayer.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/data/Story.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

struct OnlinePlayer;
class NetWorkBridge;

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

// The single in-memory model: the player record, the tables loaded at start, the seed of the shared stream,
// the settings kept in the preference store and the built-in lists. Created on first use; main thread only.
class GameData {
public:
    static GameData& Instance();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Player and match state.
    GamePlayer gamePlayer;
    std::vector<GamePlayer> playerList;
    // Empties playerList for a new match and counts it: a record of the list is known by the rebuild it belongs to.
    void ResetPlayerList();
    uint64_t playerListSerial() const { return m_playerListSerial; }
    engine::OrderedMap<uint64_t, GameFriends> friendDic;
    int32_t matchType = 0;
    int32_t loginType = 0;
    int32_t gameSeed = 1;
    std::string app_Version = "-1";
    float enterSingleTime = 0;
    float enterMatchTime = 0;
    int32_t versionCode = 0;

    // Tables loaded at start.
    StringListMap ColorConfigDic;
    std::vector<std::string> targetWords_3, targetWords_4, targetWords_5, targetWords_6, targetWords_7, targetWords_all;
    std::vector<std::string> needAsynLoadingPrefabName;
    StringListMap StandAloneLevelcofig;
    engine::OrderedMap<std::string, std::string> AdjustEventDic;
    engine::OrderedMap<std::string, int32_t> ShopAvatorDic;
    std::vector<std::string> categoriesList;
    StringListMap GameWordDic;
    StringListMap giftListDic;
    StringListMap countryDic;
    StringListMap standAloneLevelPositionConfigDic;
    std::vector<std::string> TopicList;
    engine::OrderedMap<int32_t, Story> storyDic;  // filled by XMLUtil, read by nothing

    // Built-in lists. The filler-letter table holds a second "G" where "J" would stand.
    const std::vector<std::string> LetterList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "G", "K", "L", "M",
                                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    std::vector<std::string> wordBgName;
    std::vector<std::string> AICountry{"us", "vn", "hk", "jp", "kr", "lr", "mf", "my", "tr", "gb", "de", "ru"};
    std::vector<std::string> GuestAvatarNameList;
    std::vector<std::string> FBAvatarNameList;
    // 311 display names of computer opponents, in several scripts.
    std::vector<std::string> AIName;

    // Highlight images made by GetWordBgImage and not yet cleared, and the sprite of the last one.
    std::vector<engine::Ref<engine::ui::Image>> wordImageList;
    std::shared_ptr<engine::ui::Sprite> wordBgSprite;

    // Online parameters parsed during the run ("rate", "upgrade", "notification" share it).
    static inline engine::OrderedMap<std::string, std::string> onlineDic;
    // Rate-prompt thresholds: first online win count, first single-player count, the two further steps.
    int32_t onlineSuccessForRate = 0;
    int32_t onlineSingleForRate = 0;
    int32_t onlineLaterForRate = 0;
    int32_t onlineLaterLaterForRate = 0;

    // The next filler letter: one draw of the shared stream, reduced by 24 (so never J, Y or Z).
    std::string GetRandomLetter();

    // Computer opponents: a name and a country code drawn with the engine's own random numbers.
    std::string GetAIName() const;
    std::string GetAICountry() const;

    // A new highlight image for a found word (type 0 own, 1 the opponent's, 2 a random style), without a
    // parent and named after its style; its picture fits the board of the battle on top. Null when the
    // picture is missing.
    engine::ui::Image* GetWordBgImage(int32_t type);
    // The highlight picture for a board of `acrossPlusDown` cells across and down (0 when no battle is on top).
    static std::string WordBgSpriteName(int32_t acrossPlusDown);
    void ClearAllWordBgImage();

    // Reads the preference "infos"; false when it is empty or does not parse (the record in memory stays, and
    // unreadable text is first kept aside under "infos_unreadable").
    bool ReadFromLocal();
    // Raises dataVersion and writes the record to "infos"; once this account's online copy has been reconciled
    // (ReadFromNet) it also takes the account's identity and uploads the record, profile and cup count.
    void Save();
    // Reconciles the record with the account's online copy after a login; true when the record in memory was
    // replaced. The local record is kept unless the online copy belongs to another player id or carries a
    // higher dataVersion; a kept record is uploaded, an adopted one written locally at once.
    bool ReadFromNet();
    // Whether a Facebook login brought another account's record while the local one has progress.
    bool NeedAskSynchronize() const;
    // Fills an empty owned-category list: 1 for the first 20 categories of GameWordDic, 0 for the rest.
    void InitCategoriesHaveList();
    // Counts one head-to-head result against a friend in friendDic. The friend's record is uploaded only once
    // it has been read from the online store during this run and while connected; otherwise the change is kept
    // in the preference "friendRecordsPending" and goes on top of the online record when it can be sent.
    void SaveFriendRecord(uint64_t friendID, bool friendWin);
    // Replaces the friendDic entries not yet read in this run by what the online store holds (a friend it has
    // no record of starts at zero), adds the kept changes and uploads those; false when not connected.
    bool ReadFriendRecordFromNet();
    // Adds a friend's head-to-head record when there is none; a record already held keeps its scores.
    void AddFriendRecord(uint64_t friendId, const std::string& friendName);
    // Sends every kept head-to-head change on top of the online record of its friend; run at each connection.
    void SendPendingFriendRecords();
    // The record of the map's "infos", or a new record when it has none (or it does not parse).
    static GamePlayer CreateByJson(const std::map<std::string, std::string>& infos);
    // The player id whose online copy has been reconciled during this run; 0 before any.
    uint64_t reconciledPlayerId() const { return m_reconciledPlayerId; }
    // Every login and every lost connection starts over: until the next ReadFromNet, Save stays local, even
    // for the same account (its online copy may have moved on meanwhile).
    void ForgetReconciliation() { m_reconciledPlayerId = 0; }
    // The player chose this device's record for the logged-in account: it is saved and uploaded as the
    // account's at once. Nothing happens without a connected account.
    void ReconcileKeepingLocal();

    // Online parameters and the rate prompt.
    static void AnalyzeOnlineParam(const std::string& param);
    void GetRateOnline();
    bool CanShowRateUI();
    void GetUpgradeAndNotificationOnline();

    // Settings and counters over integer preferences; 0 when nothing is stored.
    int32_t colorType() const;
    void colorType(int32_t value);
    int32_t timeType() const;
    void timeType(int32_t value);
    int32_t gridType() const;
    void gridType(int32_t value);
    int32_t musicType() const;
    void musicType(int32_t value);
    int32_t standAloneScrollViewPos() const;
    void standAloneScrollViewPos(int32_t value);
    int32_t standLastCount() const;
    void standLastCount(int32_t value);
    int32_t dailyGiftGetDay() const;
    void dailyGiftGetDay(int32_t value);
    int32_t successCount() const;
    void successCount(int32_t value);
    int32_t singleGameCount() const;
    void singleGameCount(int32_t value);
    int32_t neverShowRateUI() const;
    void neverShowRateUI(int32_t value);
    int32_t fBFreeCoin() const;
    void fBFreeCoin(int32_t value);
    int32_t twitterFreeCoin() const;
    void twitterFreeCoin(int32_t value);
    int32_t shareFreeCoin() const;
    void shareFreeCoin(int32_t value);
    int32_t canWathcVideoCount() const;
    void canWathcVideoCount(int32_t value);

    // Forwarders to LocalPrefsHelper with the model's defaults (0 and "").
    static int32_t GetIntData(const std::string& key);
    static void SaveIntData(const std::string& key, int32_t data);
    static std::string GetStringData(const std::string& key);
    static void SaveStringData(const std::string& key, const std::string& data);
    static void SaveTheSmallestInt(const std::string& key, int32_t data);
    template <typename T>
    static void SaveObjectData(const std::string& key, const T& data) {
        LocalPrefsHelper::SaveObjectData(key, data);
    }
    template <typename T>
    static std::optional<T> GetObjectData(const std::string& key) {
        return LocalPrefsHelper::GetObjectData<T>(key);
    }
    template <typename T>
    static void SaveListData(const std::string& key, const std::vector<T>& data) {
        LocalPrefsHelper::SaveListData(key, data);
    }
    template <typename T>
    static std::vector<T> GetListData(const std::string& key) {
        return LocalPrefsHelper::GetListData<T>(key);
    }
    template <typename K, typename V>
    static void SaveDicData(const std::string& key, const engine::OrderedMap<K, V>& data) {
        LocalPrefsHelper::SaveDicData(key, data);
    }
    template <typename K, typename V>
    static engine::OrderedMap<K, V> GetDicData(const std::string& key) {
        return LocalPrefsHelper::GetDicData<K, V>(key);
    }

    // One per engine, reached through Instance().
    GameData();

private:
    uint64_t m_playerListSerial = 0;
    void FillAINames();
    void TakeAccountIdentity(const OnlinePlayer& player);
    void EnsureDefaultsOwned();
    // Keeps a copy of a saved record that could not be read in full, beside the earlier copies.
    static void KeepUnreadableRecord(const std::string& infos, const std::string& why);
    void Upload(NetWorkBridge& net);

    uint64_t m_reconciledPlayerId = 0;
    // An upload of the record waits for the write of the batch it was saved in.
    bool m_uploadAfterWrite = false;
    // Friends whose online head-to-head record was read during this run.
    std::set<uint64_t> m_friendRecordsRead;
};
