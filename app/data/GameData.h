#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/GamePreferences.h"
#include "app/data/GameRecord.h"
#include "app/data/GameTables.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

// The game's model, one per engine (main thread only): the state of the match under way, the found words'
// highlight pictures and the online parameters, in front of three parts of their own: the tables
// (`GameTables`), the player's record and its sync (`GameRecord`) and the preferences (`GamePreferences`).
// The names the game uses for the parts' members are kept here and lead to them.
class GameData {
    // First: the names below lead into them.
    GameTables m_tables;
    GameRecord m_record{m_tables};
    GamePreferences m_preferences;

public:
    static GameData& Instance();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    GameTables& tables() { return m_tables; }
    GameRecord& record() { return m_record; }
    GamePreferences& preferences() { return m_preferences; }

    // Player and match state.
    GamePlayer& gamePlayer = m_record.gamePlayer;
    std::vector<GamePlayer> playerList;
    // Empties playerList for a new match and counts it: a record of the list is known by the rebuild it belongs to.
    void ResetPlayerList();
    uint64_t playerListSerial() const { return m_playerListSerial; }
    engine::OrderedMap<uint64_t, GameFriends>& friendDic = m_record.friendDic;
    int32_t matchType = 0;
    int32_t loginType = 0;
    int32_t gameSeed = 1;
    std::string app_Version = "-1";
    float enterSingleTime = 0;
    float enterMatchTime = 0;
    int32_t versionCode = 0;

    // Tables loaded at start.
    StringListMap& ColorConfigDic = m_tables.ColorConfigDic;
    std::vector<std::string>& targetWords_3 = m_tables.targetWords_3;
    std::vector<std::string>& targetWords_4 = m_tables.targetWords_4;
    std::vector<std::string>& targetWords_5 = m_tables.targetWords_5;
    std::vector<std::string>& targetWords_6 = m_tables.targetWords_6;
    std::vector<std::string>& targetWords_7 = m_tables.targetWords_7;
    std::vector<std::string>& targetWords_all = m_tables.targetWords_all;
    std::vector<std::string>& needAsynLoadingPrefabName = m_tables.needAsynLoadingPrefabName;
    StringListMap& StandAloneLevelcofig = m_tables.StandAloneLevelcofig;
    engine::OrderedMap<std::string, std::string>& AdjustEventDic = m_tables.AdjustEventDic;
    engine::OrderedMap<std::string, int32_t>& ShopAvatorDic = m_tables.ShopAvatorDic;
    std::vector<std::string>& categoriesList = m_tables.categoriesList;
    StringListMap& GameWordDic = m_tables.GameWordDic;
    StringListMap& giftListDic = m_tables.giftListDic;
    StringListMap& countryDic = m_tables.countryDic;
    StringListMap& standAloneLevelPositionConfigDic = m_tables.standAloneLevelPositionConfigDic;
    std::vector<std::string>& TopicList = m_tables.TopicList;
    engine::OrderedMap<int32_t, Story>& storyDic = m_tables.storyDic;

    // Built-in lists.
    const std::vector<std::string>& LetterList = m_tables.LetterList;
    std::vector<std::string>& wordBgName = m_tables.wordBgName;
    std::vector<std::string>& AICountry = m_tables.AICountry;
    std::vector<std::string>& GuestAvatarNameList = m_tables.GuestAvatarNameList;
    std::vector<std::string>& FBAvatarNameList = m_tables.FBAvatarNameList;
    std::vector<std::string>& AIName = m_tables.AIName;

    // Highlight images made by GetWordBgImage and not yet cleared, and the sprite of the last one.
    std::vector<engine::Ref<engine::ui::Image>> wordImageList;
    std::shared_ptr<engine::ui::Sprite> wordBgSprite;

    // Online parameters parsed during the run ("rate", "upgrade", "notification" share it).
    static engine::OrderedMap<std::string, std::string>& onlineDic();
    // Rate-prompt thresholds: first online win count, first single-player count, the two further steps.
    int32_t onlineSuccessForRate = 0;
    int32_t onlineSingleForRate = 0;
    int32_t onlineLaterForRate = 0;
    int32_t onlineLaterLaterForRate = 0;

    // The next filler letter: one draw of the shared stream, reduced by 24 (so never J, Y or Z).
    std::string GetRandomLetter();

    std::string GetAIName() const { return m_tables.GetAIName(); }
    std::string GetAICountry() const { return m_tables.GetAICountry(); }

    // A new highlight image for a found word (type 0 own, 1 the opponent's, 2 a random style), without a
    // parent and named after its style; its picture fits the board of the battle on top. Null when the
    // picture is missing.
    engine::ui::Image* GetWordBgImage(int32_t type);
    // The highlight picture for a board of `acrossPlusDown` cells across and down (0 when no battle is on top).
    static std::string WordBgSpriteName(int32_t acrossPlusDown);
    void ClearAllWordBgImage();

    // The record and its sync (GameRecord).
    bool ReadFromLocal() { return m_record.ReadFromLocal(); }
    void Save() { m_record.Save(); }
    bool ReadFromNet() { return m_record.ReadFromNet(); }
    bool NeedAskSynchronize() const { return m_record.NeedAskSynchronize(); }
    void InitCategoriesHaveList() { m_record.InitCategoriesHaveList(); }
    void SaveFriendRecord(uint64_t friendID, bool friendWin) { m_record.SaveFriendRecord(friendID, friendWin); }
    bool ReadFriendRecordFromNet() { return m_record.ReadFriendRecordFromNet(); }
    void AddFriendRecord(uint64_t friendId, const std::string& friendName) {
        m_record.AddFriendRecord(friendId, friendName);
    }
    void SendPendingFriendRecords() { m_record.SendPendingFriendRecords(); }
    static GamePlayer CreateByJson(const std::map<std::string, std::string>& infos) {
        return GameRecord::CreateByJson(infos);
    }
    uint64_t reconciledPlayerId() const { return m_record.reconciledPlayerId(); }
    void ForgetReconciliation() { m_record.ForgetReconciliation(); }
    void ReconcileKeepingLocal() { m_record.ReconcileKeepingLocal(); }

    // Online parameters and the rate prompt.
    static void AnalyzeOnlineParam(const std::string& param);
    void GetRateOnline();
    bool CanShowRateUI();
    void GetUpgradeAndNotificationOnline();

    // The settings and counters (GamePreferences).
    int32_t colorType() const { return m_preferences.colorType(); }
    void colorType(int32_t value) { m_preferences.colorType(value); }
    int32_t timeType() const { return m_preferences.timeType(); }
    void timeType(int32_t value) { m_preferences.timeType(value); }
    int32_t gridType() const { return m_preferences.gridType(); }
    void gridType(int32_t value) { m_preferences.gridType(value); }
    int32_t musicType() const { return m_preferences.musicType(); }
    void musicType(int32_t value) { m_preferences.musicType(value); }
    int32_t standAloneScrollViewPos() const { return m_preferences.standAloneScrollViewPos(); }
    void standAloneScrollViewPos(int32_t value) { m_preferences.standAloneScrollViewPos(value); }
    int32_t standLastCount() const { return m_preferences.standLastCount(); }
    void standLastCount(int32_t value) { m_preferences.standLastCount(value); }
    int32_t dailyGiftGetDay() const { return m_preferences.dailyGiftGetDay(); }
    void dailyGiftGetDay(int32_t value) { m_preferences.dailyGiftGetDay(value); }
    int32_t successCount() const { return m_preferences.successCount(); }
    void successCount(int32_t value) { m_preferences.successCount(value); }
    int32_t singleGameCount() const { return m_preferences.singleGameCount(); }
    void singleGameCount(int32_t value) { m_preferences.singleGameCount(value); }
    int32_t neverShowRateUI() const { return m_preferences.neverShowRateUI(); }
    void neverShowRateUI(int32_t value) { m_preferences.neverShowRateUI(value); }
    int32_t fBFreeCoin() const { return m_preferences.fBFreeCoin(); }
    void fBFreeCoin(int32_t value) { m_preferences.fBFreeCoin(value); }
    int32_t twitterFreeCoin() const { return m_preferences.twitterFreeCoin(); }
    void twitterFreeCoin(int32_t value) { m_preferences.twitterFreeCoin(value); }
    int32_t shareFreeCoin() const { return m_preferences.shareFreeCoin(); }
    void shareFreeCoin(int32_t value) { m_preferences.shareFreeCoin(value); }
    int32_t canWathcVideoCount() const { return m_preferences.canWathcVideoCount(); }
    void canWathcVideoCount(int32_t value) { m_preferences.canWathcVideoCount(value); }

    // The preference store with the game's defaults (0 and "").
    static int32_t GetIntData(const std::string& key) { return GamePreferences::GetIntData(key); }
    static void SaveIntData(const std::string& key, int32_t data) { GamePreferences::SaveIntData(key, data); }
    static std::string GetStringData(const std::string& key) { return GamePreferences::GetStringData(key); }
    static void SaveStringData(const std::string& key, const std::string& data) {
        GamePreferences::SaveStringData(key, data);
    }
    static void SaveTheSmallestInt(const std::string& key, int32_t data) {
        GamePreferences::SaveTheSmallestInt(key, data);
    }
    template <typename T>
    static void SaveObjectData(const std::string& key, const T& data) {
        GamePreferences::SaveObjectData(key, data);
    }
    template <typename T>
    static std::optional<T> GetObjectData(const std::string& key) {
        return GamePreferences::GetObjectData<T>(key);
    }
    template <typename T>
    static void SaveListData(const std::string& key, const std::vector<T>& data) {
        GamePreferences::SaveListData(key, data);
    }
    template <typename T>
    static std::vector<T> GetListData(const std::string& key) {
        return GamePreferences::GetListData<T>(key);
    }
    template <typename K, typename V>
    static void SaveDicData(const std::string& key, const engine::OrderedMap<K, V>& data) {
        GamePreferences::SaveDicData(key, data);
    }
    template <typename K, typename V>
    static engine::OrderedMap<K, V> GetDicData(const std::string& key) {
        return GamePreferences::GetDicData<K, V>(key);
    }

    // One per engine, reached through Instance().
    GameData() = default;

private:
    uint64_t m_playerListSerial = 0;
};
