#pragma once

#include "board/BaseAloneBattleManager.h"
#include "board/NeighbourScreens.h"
#include "board/StandLevelItemInfo.h"

class StandAloneGameUI;
class BaseItem;

// The controller of the level-select screen: plays its levels and its categories on the battle screen.
class StandAloneBattleManager : public BaseAloneBattleManager, public FailedChallengeHandler {
public:
    static StandAloneBattleManager*& Instance();

    ~StandAloneBattleManager() override;
    void OnCreated() override;
    // Shows "StandAloneGameUI" with the levels and the categories.
    void OnStarted() override;
    void EndOfJudgment(StandAloneBattleType type) override;

    void OnStandListLoadingCompleted();
    void OnCategoriesLoadingCompleted();
    void OnAloneItemOnclick(BaseItem* item);
    void OnCategoriesItemOnlick(BaseItem* item);
    // Giving up at time-up: the failure screen; Back returns to this screen, Restart plays the level again.
    void FailedChallenge(const SettlementUIInfo& info) override;
    void OnStandBtnOnlick() {}
    void OnRelaxBtnOnlick() {}

private:
    void StartLevel(const StandLevelItemInfo& info);
    void TapLevel(int index);
    void RefreshLevelButtons(StandAloneGameUI& screen);
    int m_playedIndex = -1;
};
