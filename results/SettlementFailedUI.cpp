/*
 * Shows a lost level and offers Back, Replay, settings and sharing. Back and Replay both leave
 * through PlayOut and share the leaving flag, so a second press during the exit is ignored.
 */
#include "results/SettlementFailedUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/NeighbourScreens.h"
#include "results/ShareMainUI.h"

void SettlementFailedUI::OnCreated() {
    BaseResultUI::OnCreated();
    backBtn = Bind(sceneObject, "SettlementUI_BackBtn");
    settingBtn = Bind(sceneObject, "SettlementUI_SettingBtn");
    restartBtn = Bind(sceneObject, "SettlementUI_RestartButton");
    shareBtn = Bind(sceneObject, "SettlementUI_ShareButton");
    levelName = Bind(sceneObject, "SettlementUI_LevelName");
    ClearTheNotch();
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(settingBtn, [this] { SettingBtnOnclick(); });
    OnClick(restartBtn, [this] { RestartBtnOnclick(); });
    OnClick(shareBtn, [this] { ShareBtnOnlick(); });
}

void SettlementFailedUI::Active() {
    BaseResultUI::Active();
    MusicManager::Play(MusicType::gameLose);
}

void SettlementFailedUI::Hide() {
    BaseResultUI::Hide();
    // Drops the opener's replay action, so it cannot carry over to a later showing; the opener has
    // to assign it each time.
    restartBtnOnclick = nullptr;
}

void SettlementFailedUI::OnShowEffectComplete() {
    BaseResultUI::OnShowEffectComplete();
    // Both possible screens behind this one are hidden, whichever game was lost, and only once the
    // show effect has covered them.
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    UIManager::Hide("DailyUI", UIEffect::Nothing);
}

void SettlementFailedUI::RefreshUI(const SettlementUIInfo& info) { SetText(levelName, info.name); }

void SettlementFailedUI::BackBtnOnclick() {
    if (leaving()) return;
    SetLeaving(true);
    MusicManager::Play(MusicType::btnBack);
    // Back runs its action at the press and passes none to PlayOut, so only the hide waits the 1.0
    // s. Replay does the reverse: its action waits 1.0 s and the hide comes 0.5 s later.
    if (backBtnOnclick) backBtnOnclick();
    PlayOut(1.0, nullptr, 0);
}

void SettlementFailedUI::SettingBtnOnclick() { OpenSettingsOver(); }

void SettlementFailedUI::RestartBtnOnclick() {
    if (leaving()) return;
    SetLeaving(true);
    MusicManager::Play(MusicType::btnButton);
    // The action is taken now: the hide that may come first clears it.
    PlayOut(1.0, restartBtnOnclick, 0.5);
    UIManager::Show("LoadingUI", UIEffect::Nothing);
}

void SettlementFailedUI::ShareBtnOnlick() {
    UIManager::Show("ShareMainUI", UIEffect::Nothing);
    if (auto card = UIManager::Get<ShareMainUI>()) card->RefreshUI();
    MusicManager::Play(MusicType::cameraShot);
}
