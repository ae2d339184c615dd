#pragma once

#include "board/BaseAloneBattleManager.h"
#include "board/DailyBattleInfo.h"
#include "board/NeighbourScreens.h"
#include "board/StandLevelItemInfo.h"

// One daily puzzle, started by the daily calendar through UIManager::CreateManager("DailyBattleManager"):
// the board of level-table row "5", "15" or "55", a fresh seed, and every way out back to the calendar.
class DailyBattleManager : public BaseAloneBattleManager, public FailedChallengeHandler {
public:
    static DailyBattleManager*& Instance();
    DailyBattleInfo info;

    ~DailyBattleManager() override;
    void OnCreated() override;

    // Nothing starts when the puzzle's row is missing (logged).
    void StartGame(const DailyBattleInfo& dailyInfo);
    static std::optional<StandLevelItemInfo> GetStandLevelItemInfoByDailyDiff(const DailyBattleInfo& dInfo);
    void StartGame(const StandLevelItemInfo& level, const DailyBattleInfo& dailyInfo, int seed);
    // The last word found: the success screen, paid only when the day's medal is below this difficulty.
    void EndOfJudgment(StandAloneBattleType type) override;
    void FailedChallenge(const SettlementUIInfo& sInfo) override;
    // The daily hint: the shared rule without its analytics; the record is saved later, not here.
    void OnPromptBtnOnclick() override { GiveHint(); }

    void OnBackBtnOnlick_SettlementUI() { ShowDailyUIEffect(); }
    void OnNextBtnOnlick_SettlementUI() { ShowDailyUIEffect(); }
    void OnRestarBtnOnclick_SettlementUI() { ShowDailyUIEffect(); }
    void OnRestarBtnOnclick_Faild() { ShowDailyUINoEffect(); }
    void ShowDailyUIEffect();
    void ShowDailyUINoEffect();
};
