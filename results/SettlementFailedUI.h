#pragma once

#include "board/modes/ModeScreens.h"
#include "results/BaseResultUI.h"

// The failure screen of challenge levels and daily puzzles: it shows the title and pays, counts and saves
// nothing. The opener assigns Back and Replay, then calls RefreshUI.
class SettlementFailedUI : public BaseResultUI, public FailureScreen {
public:
    engine::ObjectRef backBtn, settingBtn, restartBtn, shareBtn, levelName;

    void OnCreated() override;
    void Active() override;
    void Hide() override;
    void OnShowEffectComplete() override;
    void RefreshUI(const SettlementUIInfo& info) override;

    void BackBtnOnclick() override;
    void SettingBtnOnclick() override;
    void RestartBtnOnclick();
    void ShareBtnOnlick();
};
