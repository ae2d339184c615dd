#pragma once

#include <vector>

#include "board/BaseAloneBattleManager.h"
#include "board/NeighbourScreens.h"
#include "board/StandLevelItemInfo.h"

// The challenge mode: the numbered timed levels of the level table, always the one at the level counter.
// The home screen creates it by class name and calls OnChallengeBtnOnclick(3).
class ChallengeBattleManager : public BaseAloneBattleManager, public FailedChallengeHandler {
public:
    static ChallengeBattleManager*& Instance();
    std::vector<StandLevelItemInfo> itemInfoList;
    bool isNext = false;

    ~ChallengeBattleManager() override;
    void OnCreated() override;
    // Builds the level list once and brings the level counter up to the highest level won.
    void OnStarted() override;
    void ClearData() override;
    void EndOfJudgment(StandAloneBattleType type) override;

    // Status 3 plays the counter's level, 2 the one after, 1 the one before; past the last level the
    // COMPLETE_LEVEL dialog opens instead.
    void OnChallengeBtnOnclick(int status);
    // Seed 0 takes a fresh seed.
    void StartGame(const StandLevelItemInfo& info, int seed);
    void FailedChallenge(const SettlementUIInfo& sInfo) override;

    void OnBackBtnOnlick_SettlementUI();
    void OnNextBtnOnlick_SettlementUI();
    void OnRestarBtnOnclick_SettlementUI();
    void OnReplayBtnOnClick_SettlementUI();
    void OnStandBtnOnlick() {}
    void OnRelaxBtnOnlick() {}

    // The level of the game last started, so Replay and Restart play it again.
    int lastPlayedIndex = -1;
};
