/*
 * Runs the challenge levels: it picks a level from the saved counter, opens the board for it and
 * handles the win or the loss. `StartGame` records the level played, `EndOfJudgment` saves the
 * progress and shows the success screen, and `FailedChallenge` shows the failure screen without
 * touching progress. The buttons of both screens lead back into this class, to the next level, the
 * same level or the main screen.
 */
#include "board/modes/ChallengeBattleManager.h"

#include <optional>

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ModeRules.h"
#include "board/modes/ModeScreens.h"

ChallengeBattleManager*& ChallengeBattleManager::Instance() { return InstanceSlot<ChallengeBattleManager>(); }

ChallengeBattleManager::~ChallengeBattleManager() {
    // The slot is cleared only while it still points here, so a manager registered later keeps its
    // place.
    if (Instance() == this) Instance() = nullptr;
}

void ChallengeBattleManager::OnCreated() {
    BaseAloneBattleManager::OnCreated();
    Instance() = this;
}

void ChallengeBattleManager::OnStarted() {
    BaseAloneBattleManager::OnStarted();
    // A list that is already filled is kept; the level table is read only for an empty one.
    if (itemInfoList.empty()) itemInfoList = ModeRules::LevelList();
    ModeRules::ReconcileLevelCounter();
}

void ChallengeBattleManager::ClearData() { BaseAloneBattleManager::ClearData(); }

void ChallengeBattleManager::OnChallengeBtnOnclick(int status) {
    const int c = GameData::Instance().standLastCount();
    const int n = static_cast<int>(itemInfoList.size());
    // The counter is the index of the next level, so reaching n means none is left; the dialog
    // then opens whatever the status.
    if (c >= n) {
        UIManager::Show("PopupsUI", UIEffect::RightIn);
        if (auto dialog = UIManager::Get<PopupsDialog>()) dialog->Refresh(PopupsType::COMPLETE_LEVEL, "");
        return;
    }
    // Status 3 plays the counter's level, 2 the one after and 1 the one before. Any other status
    // leaves -1, and an index outside the list is ignored: with c = 0, status 1 does nothing.
    int index = -1;
    if (status == 3) index = c;
    if (status == 2) index = c + 1;
    if (status == 1) index = c - 1;
    if (index < 0 || index >= n) return;
    StartGame(itemInfoList[static_cast<size_t>(index)], 0);
}

void ChallengeBattleManager::StartGame(const StandLevelItemInfo& info, int seed) {
    battleType = StandAloneBattleType::LevelType;
    OpenBoard({.seed = seed}, [&](StandAloneBattleUI& ui) {
        ui.Refresh(info);
        lastPlayedIndex = info.levelIndex;
    });
}

void ChallengeBattleManager::EndOfJudgment(StandAloneBattleType type) {
    if (type != StandAloneBattleType::LevelType) return;
    auto ui = UIManager::Get<StandAloneBattleUI>();
    if (!ui) return;
    // Copied, so the level's data no longer depends on the board once the settlement screen opens.
    const StandLevelItemInfo info = ui->battleInfo;
    GameData& data = GameData::Instance();
    const int h = data.gamePlayer.highestAloneLevel;
    UIManager::Show("SettlementUI", UIEffect::RightIn);
    auto success = UIManager::Get<SuccessScreen>();
    if (success) {
        success->backBtnOnclick = [this] { OnBackBtnOnlick_SettlementUI(); };
        success->nextBtnOnclick = [this] { OnNextBtnOnlick_SettlementUI(); };
        success->restartBtnOnclick = [this] { OnRestarBtnOnclick_SettlementUI(); };
    }
    // `highestAloneLevel` is one more than the highest index won. Winning index 4 with a stored 4
    // is a first win and stores 5; winning it again compares 5 < 5 and is not.
    const bool firstWin = h < info.levelIndex + 1;
    // The level won, the counter and the reward reach the disk in one write.
    std::optional<LocalPrefsHelper::Batch> batch(std::in_place);
    if (firstWin) data.gamePlayer.highestAloneLevel = info.levelIndex + 1;
    // The counter follows the level just won whenever it is the counter's level, first win or not, so a
    // counter left behind the highest level won catches up.
    if (data.standLastCount() == info.levelIndex) data.standLastCount(info.levelIndex + 1);
    if (success) success->SaveData(firstWin, info.levelName, info);
    // Ends the batch before the analytics, so the flag saved below is not part of it.
    batch.reset();
    GameTools::UmenLevelFinish(info.levelName);
    // Turns `totalTime` from a start reading into a duration: a start of 1000 and a present 1090
    // leave 90.
    totalTime = static_cast<int>(GameTools::TimeDifferenceForTotalSeconds()) - totalTime;
    GameTools::AddDesignVelueEvent_GA("0_" + info.levelName + "_time_level_0_0", static_cast<float>(totalTime));
    // The key is the same for all levels, so the "1_" event marks the first win of any level,
    // while the "2_" event follows every win.
    if (GameData::GetIntData("passlevel_level_0_0") == 0) {
        GameData::SaveIntData("passlevel_level_0_0", 1);
        GameTools::AddDesignEvent_GA("1_" + info.levelName + "passlevel_level_0_0");
    }
    GameTools::AddDesignEvent_GA("2_" + info.levelName + "passlevel_level_0_0");
}

void ChallengeBattleManager::FailedChallenge(const SettlementUIInfo& sInfo) {
    UIManager::Show("SettlementFailedUI", UIEffect::RightIn);
    if (auto failed = UIManager::Get<FailureScreen>()) {
        failed->backBtnOnclick = [this] { OnBackBtnOnlick_SettlementUI(); };
        failed->restartBtnOnclick = [this] { OnReplayBtnOnClick_SettlementUI(); };
        failed->RefreshUI(sInfo);
    }
}

void ChallengeBattleManager::OnBackBtnOnlick_SettlementUI() {
    UIManager::HideAll();
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
}

void ChallengeBattleManager::OnNextBtnOnlick_SettlementUI() {
    // Opens the counter's level, not the one after the level just played: with the counter at 7,
    // replaying index 2 and pressing Next starts index 7.
    if (battleType == StandAloneBattleType::LevelType) OnChallengeBtnOnclick(3);
}

// Replay and Restart play the level that was played, wherever the counter stands.
void ChallengeBattleManager::OnRestarBtnOnclick_SettlementUI() {
    if (battleType != StandAloneBattleType::LevelType) return;
    // `lastPlayedIndex` comes from `levelIndex`, so each level's `levelIndex` must equal its
    // position in the list.
    if (lastPlayedIndex >= 0 && lastPlayedIndex < static_cast<int>(itemInfoList.size()))
        StartGame(itemInfoList[static_cast<size_t>(lastPlayedIndex)], 0);
}

void ChallengeBattleManager::OnReplayBtnOnClick_SettlementUI() { OnRestarBtnOnclick_SettlementUI(); }
