#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/data/CSVUtil.h"
#include "app/data/Story.h"
#include "engine/core/OrderedMap.h"

// The tables read from the game's files at start and the lists built into the game. Filled once, then read.
class GameTables {
public:
    GameTables();
    GameTables(const GameTables&) = delete;
    GameTables& operator=(const GameTables&) = delete;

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

    // Computer opponents: a name and a country code drawn with the engine's own random numbers.
    std::string GetAIName() const;
    std::string GetAICountry() const;

private:
    void FillAINames();
};
