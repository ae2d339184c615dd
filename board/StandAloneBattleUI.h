#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/data/BoardSizeSource.h"
#include "board/BaseBattleUI.h"
#include "board/CategoriesInfo.h"
#include "board/DailyBattleInfo.h"
#include "board/StandLevelItemInfo.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

enum class AloneType { Categories = 0, StandLevel = 1, Daily = 2 };

// The battle screen of the single-player games: it makes the cells, chooses the words, shows progress, coins,
// title and, for levels and daily puzzles, the clock, which at zero offers more time or ends the game.
class StandAloneBattleUI : public BaseBattleUI, public BoardSizeSource {
public:
    static constexpr const char* kTemplateName = "StandAloneBattleUI";
    // Sizes the word highlights to the board last made.
    int32_t BoardAcrossPlusDown() const override { return gridRows + gridColumns; }
    std::vector<std::string> wordList;
    StandLevelItemInfo battleInfo;
    CategoriesInfo categoriesInfo;
    int gridColumns = 0;
    int gridRows = 0;
    AloneType aloneType = AloneType::Categories;
    int timeLeft = -1;
    StandLevelItemInfo info;
    bool hasLevelInfo = false;
    engine::Event<> promptBtnOnclick;

    engine::ObjectRef StandAloneBattleUI_CoinPos, SettingBtn, Grids, NetWorkBattleUI_TimeView, aimsWordGrid,
        aimsWordGrid2, aimsWordGrid3, promptBtn, modelTransform_Empty, coinText, coinShopBtn, backgroundIn,
        scheduleText, timeText, timeImageIn, timeImageIn1, redAlert, timeUpTransform;
    engine::SequenceHandle redAlertSequence;

    // Counters for the result screens' analytics, reset at every show.
    static int& startTime();
    static int& hiteCount();
    static int& openShop();
    static int& buySuccess();

    void OnCreated() override;
    void OnStarted() override;
    void Active() override;
    void Hide() override;
    void OnShowEffectComplete() override;
    void Timing() override;
    void ClearData() override;
    void SettingBtnOnclick() override;

    using BaseUI::Refresh;
    void Refresh(const StandLevelItemInfo& level);
    void Refresh(const CategoriesInfo& category);
    void Refresh(const StandLevelItemInfo& level, const DailyBattleInfo& dailyInfo);
    void BuildGrids(int rows, int columns);
    // A square board of gridCount cells each way (nothing in this game asks for one).
    void BuildGrids(int gridCount) { BuildGrids(gridCount, gridCount); }
    // Kept for the screens' common shape; nothing calls them and they do nothing.
    void init() {}
    void AdjustEvent(int levelIndex) {}
    void BuildWords(int wordCount, int maxLength);
    // The words a level may use (at most maxLength letters; all words outside 3 to 7).
    static const std::vector<std::string>& LevelPool(int maxLength);
    // A level's words before ordering: `draw` (the stream's one draw) sets the offset into the pool; the first
    // half come from the words of at most four letters; upper case, none twice.
    static std::vector<std::string> LevelCandidates(int wordCount, int maxLength, int32_t draw);
    void BuildWords(const CategoriesInfo& category);
    int GetStartIndex(const CategoriesInfo& category, const std::vector<std::string>& targetList);
    void ChangeSchedule(int schedule, int total);
    void OnCoinChange();

    // False once a timed game's clock has passed 0, until more time is granted.
    bool BoardTakesInput() const override;

    void PromptBtnOnclick();
    void CoinShopBtnOnlick();
    void OnCoinBtnOnclick();
    void OnVideoBtnOnclick();
    void OnRewardedCallBack(const std::string& msg);
    void TimeOutBackOnclick();

    // Counts every game started on this screen; the time-up dialog opens only for the game that ran out.
    int gameId = 0;
    // Whether that game is still the one on the screen, and the screen is showing.
    bool IsRunning(int forGame) const;
    void OpenTimeUpDialog(int forGame);

private:
    void SetText(const engine::ObjectRef& obj, const std::string& text);
    void SetTimeText();
    void GrantTime();
    void DropVideoRequest();
    // The time-up video asked of the coin economy; 0 when none waits.
    uint64_t m_videoToken = 0;
    bool m_timeUpPending = false;
};
