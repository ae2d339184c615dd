#pragma once

#include <functional>

#include "board/BaseBattleManager.h"
#include "board/CategoriesInfo.h"
#include "board/WordAreas.h"
#include "engine/core/OrderedMap.h"

class WordItem;
class StandAloneBattleUI;

enum class StandAloneBattleType { LevelType = 0, CategoriesType = 1 };

// What differs between the single-player games when their board opens.
enum class BoardLoading { Shown, None };       // the input-blocking "LoadingUI" over the board while it is built
enum class BoardClock { Started, Untouched };  // the game's clock (totalTime) starts with the board
struct BoardOpening {
    int seed = 0;  // 0 draws a fresh seed
    BoardLoading loading = BoardLoading::Shown;
    WordAreaRule areas = WordAreaRule::ByCount;
    BoardClock clock = BoardClock::Started;
};

// The word check, completion and hint of the single-player games on "StandAloneBattleUI".
class BaseAloneBattleManager : public BaseBattleManager {
public:
    // Target word -> the object of its word entry.
    engine::OrderedMap<std::string, engine::ObjectRef> battleWordDic;
    int amountOfWords = 9;
    CategoriesDifficulty categoriesDifficulty = CategoriesDifficulty::Easy;
    StandAloneBattleType battleType = StandAloneBattleType::LevelType;
    int totalTime = 0;

    BaseAloneBattleManager() { currentBattleUIName = "StandAloneBattleUI"; }

    void DetermineWord(const std::string& word) override;
    void ClearData() override;
    virtual void EndOfJudgment(StandAloneBattleType type) {}
    // The hint: the first letter of a word not yet bouncing, for 120 coins, saved at once, with its analytics. The
    // board's hint button runs it.
    virtual void OnPromptBtnOnclick();
    void OnCoinChange();

    // After the screen's refresh: the board settings from the screen, the cell index, one word entry per word in
    // the screen's order, then the placement and the fill. A word the board cannot hold leaves the game.
    void BuildGame(StandAloneBattleUI* ui);
    // How every single-player game opens its board: the game's random seeded, "StandAloneBattleUI" shown with its
    // hint button on this controller, "LoadingUI" over it when asked, the screen filled by `refresh`, the board
    // built, the word entries placed, then the clock started when asked. Null when the screen cannot be shown.
    StandAloneBattleUI* OpenBoard(const BoardOpening& opening, const std::function<void(StandAloneBattleUI&)>& refresh);

    static WordItem* WordItemOf(const engine::ObjectRef& ref);

protected:
    // The rule of every hint: bounce the first letter not yet bouncing and take 120 coins, or open the coin
    // store when they are short. True when a hint was given.
    bool GiveHint();
};
