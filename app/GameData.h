#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CSVUtil.h"
#include "app/GamePlayer.h"
#include "engine/core/OrderedMap.h"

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

    // Built-in lists. The filler-letter table holds a second "G" where "J" would stand.
    const std::vector<std::string> LetterList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "G", "K", "L", "M",
                                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    std::vector<std::string> wordBgName;
    std::vector<std::string> AICountry{"us", "vn", "hk", "jp", "kr", "lr", "mf", "my", "tr", "gb", "de", "ru"};
    std::vector<std::string> GuestAvatarNameList;
    std::vector<std::string> FBAvatarNameList;

    // The next filler letter: one draw of the shared stream, reduced by 24 (so never J, Y or Z).
    std::string GetRandomLetter();

    // Reads the preference "infos"; false when it is empty or does not parse (the record in memory stays).
    bool ReadFromLocal();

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

private:
    GameData();
};
