#include "board/modes/DailyBattleManager.h"

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ModeRules.h"
#include "board/modes/ModeScreens.h"

DailyBattleManager*& DailyBattleManager::Instance() { return InstanceSlot<DailyBattleManager>(); }

DailyBattleManager::~DailyBattleManager() {
    if (Instance() == this) Instance() = nullptr;
}

void DailyBattleManager::OnCreated() {
    BaseAloneBattleManager::OnCreated();
    Instance() = this;
}

std::optional<StandLevelItemInfo> DailyBattleManager::GetStandLevelItemInfoByDailyDiff(const DailyBattleInfo& dInfo) {
    return ModeRules::DailyBoard(dInfo.difficulty);
}

void DailyBattleManager::StartGame(const DailyBattleInfo& dailyInfo) {
    info = dailyInfo;
    if (auto level = GetStandLevelItemInfoByDailyDiff(dailyInfo)) StartGame(*level, dailyInfo, 0);
}

void DailyBattleManager::StartGame(const StandLevelItemInfo& level, const DailyBattleInfo& dailyInfo, int seed) {
    // The word check ends the game through EndOfJudgment with this kind; the result handlers are all daily.
    battleType = StandAloneBattleType::LevelType;
    OpenBoard({.seed = seed, .clock = BoardClock::Untouched},
              [&](StandAloneBattleUI& ui) { ui.Refresh(level, dailyInfo); });
}

void DailyBattleManager::EndOfJudgment(StandAloneBattleType) {
    UIManager::Show("SettlementUI", UIEffect::RightIn);
    auto success = UIManager::Get<SuccessScreen>();
    if (!success) return;
    success->backBtnOnclick = [this] { OnBackBtnOnlick_SettlementUI(); };
    success->nextBtnOnclick = [this] { OnNextBtnOnlick_SettlementUI(); };
    success->restartBtnOnclick = [this] { OnRestarBtnOnclick_SettlementUI(); };
    success->HideRestartBtn();
    // The pay is decided from the day's medal before it is raised; then the reward, the medal and the month
    // list reach the disk in one write, so a game killed after the win never pays twice or loses the reward.
    auto calendar = UIManager::Get<DailyCalendar>();
    const int medals = calendar ? calendar->TargetMedals() : -1;
    LocalPrefsHelper::Batch batch;
    if (medals < info.difficulty)
        success->SaveData(info.exp, info.coin, info.name);
    else
        success->SaveData(0, 0, info.name);
    if (calendar) calendar->SaveItemInfo();
}

void DailyBattleManager::FailedChallenge(const SettlementUIInfo&) {
    UIManager::Show("SettlementFailedUI", UIEffect::RightIn);
    auto failed = UIManager::Get<FailureScreen>();
    if (failed) {
        failed->backBtnOnclick = [this] { OnRestarBtnOnclick_Faild(); };
        failed->restartBtnOnclick = [this] { OnRestarBtnOnclick_Faild(); };
        SettlementUIInfo sInfo;
        sInfo.name = info.name;
        failed->RefreshUI(sInfo);
    }
    GameTools::AddDesignEvent_GA("1_0_dailychallenge_act_0_0");
}

void DailyBattleManager::ShowDailyUIEffect() {
    auto calendar = UIManager::Get<DailyCalendar>();
    if (!calendar) return;
    // The medal was raised and saved with the reward, when the game was won.
    UIManager::HideAll();
    UIManager::Show("DailyUI", UIEffect::Nothing);
    calendar->ShowReward();
}

void DailyBattleManager::ShowDailyUINoEffect() {
    UIManager::HideAll();
    UIManager::Show("DailyUI", UIEffect::Nothing);
}
