#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/ui/BaseUI.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "board/BoardGeometry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Animator.h"
#include "online/battle/AutoNetWorkBattleInfo.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/battle/BaseAutoNetWorkBattleManager.h"
#include "online/battle/OnlineResultScreen.h"
#include "online/result/GameResultUI.h"
#include "tests/app/AppFixture.h"
#include "tests/board/BoardSearch.h"
#include "tests/common/BattleScreen.h"

namespace battletest {

// The battle as a mode controller drives it, standing in for the quick-match controller: the test opens
// battles and reads what the base did.
class TestBattleController : public BaseAutoNetWorkBattleManager {
public:
    int matchCompletes = 0;
    void OnMatchComplete() override { ++matchCompletes; }
};

// The boards of the quick-match table, without stakes.
inline AutoNetWorkBattleInfo BoardOf(int difficulty) {
    struct Row {
        int rows, columns, time, words, maxLength, doubleCount, startDouble;
    };
    static constexpr Row kRows[] = {{8, 10, 120, 9, 7, 2, 4},    {10, 12, 150, 11, 10, 2, 5},
                                    {10, 12, 180, 13, 10, 4, 6}, {12, 14, 180, 13, 11, 4, 6},
                                    {12, 14, 210, 15, 11, 6, 7}, {14, 16, 240, 17, 0, 6, 8}};
    const Row& r = kRows[difficulty - 1];
    AutoNetWorkBattleInfo info;
    info.rows = r.rows;
    info.columns = r.columns;
    info.timeLimit = r.time;
    info.wordCount = r.words;
    info.maxLength = r.maxLength;
    info.doubleCount = r.doubleCount;
    info.startDouble = r.startDouble;
    info.difficulty = static_cast<NetWorkBattleDifficulty>(difficulty);
    return info;
}

class BattleFixture : public AppFixture {
protected:
    GameData& data = GameData::Instance();
    const std::string kGrid = "Canvas/NormalRoot/AutoNetWorkBattleUI/Grids/WordGrid/";

    explicit BattleFixture(rig::RigOptions options = {}) : AppFixture(options) {
        ClassRegistry::RegisterManager<TestBattleController>("QuickAutoNetWorkBattleManager");
        StartMain();
        FinishLoads();
        rig.Steps(2);
        data.matchType = 1;
        controller = dynamic_cast<TestBattleController*>(UIManager::CreateManager("QuickAutoNetWorkBattleManager"));
    }

    TestBattleController* controller = nullptr;
    AutoNetWorkBattleUI* Screen() { return onlinetest::BattleScreen(); }
    GameResultUI* Result() { return onlinetest::ResultScreen(); }
    int ResultFillings() { return onlinetest::ResultFillings(); }
    std::pair<int, int> ResultScores() { return onlinetest::ResultScores(); }

    // Opens a battle on a board built from `seed`, and lets the entrance end.
    void Open(int difficulty, int32_t seed) {
        GameManager::SetRandomBySeed(seed);
        controller->OpenNetWorkBattleModel(BoardOf(difficulty));
        rig.RunFor(1.0);
    }

    // The letters as the screen shows them, one string a line.
    std::vector<std::string> Board() { return onlinetest::BattleBoard(rig); }

    // The two end cells of a word as the screen shows it.
    std::pair<std::string, std::string> Ends(const std::string& word) {
        auto ends = LocateWord(Board(), word);
        EXPECT_TRUE(ends.has_value()) << word;
        if (!ends) return {};
        return {GridName(ends->first.row, ends->first.column), GridName(ends->second.row, ends->second.column)};
    }

    // Drags a word from its first cell to its last, as a player would.
    void Claim(const std::string& word, bool backwards = false) {
        auto [from, to] = Ends(word);
        if (backwards) std::swap(from, to);
        ASSERT_TRUE(rig.DragBetween(kGrid + from, kGrid + to)) << word;
        rig.Steps(2);
    }
};

}  // namespace battletest
