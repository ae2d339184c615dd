#pragma once

#include <string>

#include "board/modes/ModeScreens.h"
#include "results/BaseResultUI.h"

// The success screen of challenge levels and daily puzzles. The opener assigns its three actions, then calls
// SaveData, which pays the reward into the record and saves it at once; 3.5 s after the entry slide the game
// is counted for the rate prompt and the rate dialog or an advert follows, even when the player has left.
class SettlementUI : public BaseResultUI, public SuccessScreen {
public:
    engine::ObjectRef backBtn, settingBtn, restartBtn, nextBtn, nextShine, evaluateBtn, shareBtn, expText, coinText,
        levelName, timeText, bestTimeText, subtitle;
    int addExp = 0;
    int addCoin = 0;
    int endTime = 0;

    void OnCreated() override;
    void Active() override;
    void Hide() override;
    void OnShowEffectComplete() override;

    void SaveData(bool addExp, const std::string& levelName, const StandLevelItemInfo& info) override;
    void SaveData(int exp, int coin, const std::string& levelName) override;
    void HideRestartBtn() override;

    void BackBtnOnclick() override;
    void SettingBtnOnclick() override;
    void RestartBtnOnclick();
    void NextBtnOnclick();
    void EvaluateBtnOnclick();
    void ShareBtnOnlick();
    void SetBtnShaderActive(bool active);

private:
    void ShowGain(int exp, int coin);
    void PlaceNext(float x);

    float nextX = 0;  // the template's place of Next, beside Replay
};
