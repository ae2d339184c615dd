/*
 * Shows a won level or daily puzzle and credits its reward. The two SaveData overloads serve the
 * two kinds of win: each changes the player, fills the texts, saves and refreshes the home screen.
 * Active has to run before the level overload, which takes the play time from the end time set
 * there. The exits go through PlayOut, and the leaving flag lets only one of them run at a time.
 */
#include "results/SettlementUI.h"

#include <algorithm>

#include "app/data/GameConfig.h"
#include "app/data/GameData.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/NeighbourScreens.h"
#include "board/StandAloneBattleUI.h"
#include "engine/core/RectTransform.h"
#include "results/ShareSettlementUI.h"
#include "results/SingleResultFlow.h"

void SettlementUI::OnCreated() {
    BaseResultUI::OnCreated();
    backBtn = Bind(sceneObject, "SettlementUI_BackBtn");
    settingBtn = Bind(sceneObject, "SettlementUI_SettingBtn");
    restartBtn = Bind(sceneObject, "SettlementUI_RestartButton");
    nextBtn = Bind(sceneObject, "SettlementUI_NextBtn");
    nextShine = Bind(nextBtn, "TransparentImage");
    evaluateBtn = Bind(sceneObject, "SettlementUI_EvaluateButton");
    shareBtn = Bind(sceneObject, "SettlementUI_ShareButton");
    expText = Bind(sceneObject, "SettlementUI_ExpText");
    // Looked up inside the coin picture, not from the screen's root, so that only a text under
    // that picture can match.
    coinText = Bind(Bind(sceneObject, "SettlementUI_CoinImage"), "SettlementUI_CoinText");
    levelName = Bind(sceneObject, "SettlementUI_LevelName");
    timeText = Bind(sceneObject, "SettlementUI_TimeText");
    bestTimeText = Bind(sceneObject, "SettlementUI_BestTimeText");
    subtitle = Bind(sceneObject, "SettlementUI_Subtitle");
    // Remembers where the scene places Next, so that Hide can put it back after HideRestartBtn has
    // moved it to the middle.
    if (auto rect = nextBtn.Get() ? nextBtn.Get()->rectTransform() : nullptr) nextX = rect->anchoredPosition.x;
    ClearTheNotch();
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(settingBtn, [this] { SettingBtnOnclick(); });
    OnClick(restartBtn, [this] { RestartBtnOnclick(); });
    OnClick(nextBtn, [this] { NextBtnOnclick(); });
    OnClick(evaluateBtn, [this] { EvaluateBtnOnclick(); });
    OnClick(shareBtn, [this] { ShareBtnOnlick(); });
}

void SettlementUI::Active() {
    BaseResultUI::Active();
    // Both time texts start each showing hidden, and nothing in this class turns them on.
    SetActive(timeText, false);
    SetActive(bestTimeText, false);
    MusicManager::Play(MusicType::gameFinished);
    SetBtnShaderActive(true);
    endTime = static_cast<int>(GameTools::GetCurrentTime_HourMinuteSecond());
}

// Undoes HideRestartBtn, so a result without Replay does not shape the next one. An opener that
// wants Replay gone has to ask for it on each showing.
void SettlementUI::Hide() {
    BaseResultUI::Hide();
    SetBtnShaderActive(false);
    SetActive(restartBtn, true);
    PlaceNext(nextX);
}

// The amounts are stored as well as shown, because the share card is filled from them when its
// button is pressed.
void SettlementUI::ShowGain(int exp, int coin) {
    addExp = exp;
    addCoin = coin;
    SetText(expText, "EXP +" + std::to_string(exp));
    SetText(coinText, "+" + std::to_string(coin));
}

// The reward, its once-only marker (the level the manager raised, or the daily medal the daily controller
// saves in the same step) and the record reach storage here, before any animation.
void SettlementUI::SaveData(bool firstWin, const std::string&, const StandLevelItemInfo& info) {
    GameData& data = GameData::Instance();
    // A repeated win changes neither coins nor experience and shows zeros, which also clears the
    // amounts kept from an earlier win.
    if (firstWin) {
        data.gamePlayer.exp += static_cast<float>(GameConfig::singleEveryExp);
        data.gamePlayer.coin += GameConfig::singleEveryCoin;
        ShowGain(GameConfig::singleEveryExp, GameConfig::singleEveryCoin);
    } else {
        ShowGain(0, 0);
    }
    // Both numbers count from zero in the data and from one on screen. With a standLastCount of 5
    // and a levelIndex of 4, the title reads "Level - 6" and the caption "Level 5 complete!".
    SetText(levelName, "Level - " + std::to_string(data.standLastCount() + 1));
    // The title names the level Next starts; the caption names the level just won.
    SetText(subtitle, "Level " + std::to_string(info.levelIndex + 1) + " complete!");
    data.Save();
    if (auto home = UIManager::Get<HomeScreen>()) home->Refresh(data.gamePlayer);
    // Both times count from midnight, so a level begun before it and won after it would come out
    // negative; it is logged as 0.
    const int duration = std::max(0, endTime - StandAloneBattleUI::startTime());
    FBHelper::FBLogEvent("FB_FinishChallenge", false, static_cast<float>(duration),
                         {{"userLevel", std::to_string(data.gamePlayer.getLevel())},
                          {"cup", std::to_string(data.gamePlayer.cupCount)},
                          {"coin", std::to_string(data.gamePlayer.coin)},
                          {"challengeLevel", GameTools::NumToString_00(info.levelIndex + 1)},
                          {"hintCount", std::to_string(StandAloneBattleUI::hiteCount())},
                          {"openShop", std::to_string(StandAloneBattleUI::openShop())},
                          {"buySuccess", std::to_string(StandAloneBattleUI::buySuccess())},
                          {"duration", std::to_string(duration)}});
}

void SettlementUI::SaveData(int exp, int coin, const std::string& levelTitle) {
    GameData& data = GameData::Instance();
    // exp decides for both amounts: when it is zero or less, coin is not credited and the screen
    // shows zeros.
    if (exp > 0) {
        data.gamePlayer.exp += static_cast<float>(exp);
        data.gamePlayer.coin += coin;
        ShowGain(exp, coin);
    } else {
        ShowGain(0, 0);
    }
    SetText(levelName, levelTitle);
    SetText(subtitle, "Level complete!");
    data.Save();
    if (auto home = UIManager::Get<HomeScreen>()) home->Refresh(data.gamePlayer);
}

// Without Replay, Next stands alone in the middle of the row.
void SettlementUI::HideRestartBtn() {
    SetActive(restartBtn, false);
    PlaceNext(0);
}

void SettlementUI::PlaceNext(float x) {
    // Only x is changed, so Next stays at its height in the row.
    if (auto rect = nextBtn.Get() ? nextBtn.Get()->rectTransform() : nullptr) rect->anchoredPosition.x = x;
}

// The battle and daily screens are removed here and not in Active, so that they stay behind this
// one until the show effect is over.
void SettlementUI::OnShowEffectComplete() {
    SingleResultFlow::StartShowAds();
    BaseResultUI::OnShowEffectComplete();
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    UIManager::Hide("DailyUI", UIEffect::Nothing);
    const GamePlayer& player = GameData::Instance().gamePlayer;
    // The unlock notice of levels 5 and 10 comes with the advert step; input waits for it.
    if ((player.highestAloneLevel == 5 && !player.OpenLockUI_5) ||
        (player.highestAloneLevel == 10 && !player.OpenLockUI_10))
        UIManager::Show("LoadingUI", UIEffect::Nothing);
    if (SingleResultFlow::RateDialogDue()) UIManager::Show("LoadingUI", UIEffect::Nothing);
}

void SettlementUI::BackBtnOnclick() {
    if (leaving()) return;
    SetLeaving(true);
    MusicManager::Play(MusicType::btnBack);
    // The opener's handler runs at the press; PlayOut gets no action and only hides the screen 1.0
    // s later.
    if (backBtnOnclick) backBtnOnclick();
    PlayOut(1.0, nullptr, 0);
}

void SettlementUI::SettingBtnOnclick() { OpenSettingsOver(); }

void SettlementUI::RestartBtnOnclick() {
    if (leaving()) return;
    SetLeaving(true);
    MusicManager::Play(MusicType::btnButton);
    // The handler is looked up when the step runs, 1.0 s after the press, so what counts is the
    // one set at that time. The screen hides 0.5 s after it, while the wait overlay shown below
    // holds input from the press on.
    PlayOut(
        1.0,
        [this] {
            if (restartBtnOnclick) restartBtnOnclick();
        },
        0.5);
    UIManager::Show("LoadingUI", UIEffect::Nothing);
}

void SettlementUI::NextBtnOnclick() {
    if (leaving()) return;
    SetLeaving(true);
    MusicManager::Play(MusicType::btnButton);
    PlayOut(
        1.0,
        [this] {
            // An unset handler is skipped, and the screen still hides on time.
            if (nextBtnOnclick) nextBtnOnclick();
        },
        0.5);
    UIManager::Show("LoadingUI", UIEffect::Nothing);
}

void SettlementUI::EvaluateBtnOnclick() { SingleResultFlow::OpenStorePage(); }

void SettlementUI::ShareBtnOnlick() {
    UIManager::Show("ShareSettlementUI", UIEffect::Nothing);
    // Passes on what ShowGain stored, so a win without reward is shared with zeros.
    if (auto card = UIManager::Get<ShareSettlementUI>()) card->RefreshUI(addExp, addCoin);
    MusicManager::Play(MusicType::cameraShot);
}

void SettlementUI::SetBtnShaderActive(bool active) { SetShaderActive(nextShine, active); }
