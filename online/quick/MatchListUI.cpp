/*
 * Shows the quick-match difficulties with the player's coins and cups, and turns a tap on an entry
 * into a start request or a refusal. Refresh decides from the player's level which lock masks are
 * visible; the tap handler then reads the mask's active state and not the level, so what is drawn
 * is what is enforced. An open entry raises onMatchDifficultyOnlick with its number from 1 to 6,
 * and the match itself is started elsewhere.
 */
#include "online/quick/MatchListUI.h"

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/NeighbourScreens.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/SceneTweens.h"
#include "online/quick/QuickMatchRules.h"

namespace {

constexpr const char* kEntries[] = {"StudentBtn", "AmateurBtn", "SkilledBtn", "VeteranBtn", "ExpertBtn", "GeniusBtn"};

}  // namespace

void MatchListUI::OnCreated() {
    BaseUI::OnCreated();
    MatchListUI_TitleFont = Bind(sceneObject, "MatchListUI_TitleFont");
    MatchListUI_CoinPos = Bind(sceneObject, "MatchListUI_CoinPos");
    MatchListUI_CupPos = Bind(sceneObject, "MatchListUI_CupPos");
    MatchListUI_ScrollView = Bind(sceneObject, "MatchListUI_ScrollView");
    backBtn = Bind(sceneObject, "MatchListUI_BackBtn");
    coinBtn = Bind(sceneObject, "MatchListUI_CoinPos/MainUI_Add");
    coinText = Bind(sceneObject, "MatchListUI_CoinPos/CoinText");
    cupText = Bind(sceneObject, "MatchListUI_CupPos/CoinText");
    matchDifficultyChoiceContent = Bind(sceneObject, "MatchListUI_ScrollView/ScrollView/Viewport/Content");
    OnClick(backBtn, [this] { BackBtnOnlick(); });
    OnClick(coinBtn, [this] { CoinBtnOnlick(); });
    // matchBtnList must be filled in the order of difficulties, because Refresh and the tap
    // handler look for an entry at index difficulty - 1: difficulty 4 is VeteranBtn at index 3.
    for (int d = 1; d <= 6; ++d) {
        engine::ObjectRef entry = Bind(matchDifficultyChoiceContent, kEntries[d - 1]);
        matchBtnList.push_back(entry);
        OnClick(entry, [this, d] { OnDifficultyMatchBtnOnlick(d); });
    }
    if (UIManager::IsBangs()) {
        for (const auto* ref : {&MatchListUI_TitleFont, &backBtn, &MatchListUI_CoinPos, &MatchListUI_CupPos})
            MoveDown(*ref, 80, Shift::Local);
        if (auto view = MatchListUI_ScrollView.Get())
            if (auto rect = view->rectTransform()) rect->SetOffsetMax({rect->offsetMax().x, rect->offsetMax().y - 80});
    }
    Refresh(GameData::Instance().gamePlayer);
}

void MatchListUI::Active() {
    BaseUI::Active();
    UIManager::Hide("LoadingUI", UIEffect::Nothing);
    GameTools::HideBanner();
    Refresh(GameData::Instance().gamePlayer);
}

void MatchListUI::Refresh(const GamePlayer& player) {
    SetText(coinText, std::to_string(player.coin));
    SetText(cupText, std::to_string(player.cupCount));
    // Difficulty 1 is left out of the loop below, so its mask is never changed here.
    const int32_t level = player.getLevel();
    // The locks follow the level both ways: a record of a lower level adopted later locks again.
    for (int d = 2; d <= 6 && d <= static_cast<int>(matchBtnList.size()); ++d)
        SetActive(Bind(matchBtnList[static_cast<size_t>(d - 1)], "MatchMask"), !QuickMatchRules::Unlocked(d, level));
}

void MatchListUI::OnCoinChange() { SetText(coinText, std::to_string(GameData::Instance().gamePlayer.coin)); }

void MatchListUI::OnDifficultyMatchBtnOnlick(int difficulty) {
    MusicManager::Play(MusicType::btnButton);
    if (difficulty < 1 || difficulty > static_cast<int>(matchBtnList.size())) return;
    engine::ObjectRef mask = Bind(matchBtnList[static_cast<size_t>(difficulty - 1)], "MatchMask");
    if (auto obj = mask.Get(); obj && obj->activeSelf()) {
        ShockLock(obj);
        return;
    }
    // The time is stored before the event is raised, so that handlers of the event already find
    // it.
    GameData::Instance().enterMatchTime = GameTools::GetCurrentTime_HourMinuteSecond();
    onMatchDifficultyOnlick().Raise(difficulty);
}

void MatchListUI::ShockLock(engine::SceneObject* mask) {
    engine::ObjectRef lock = Bind(engine::ObjectRef(mask), "MatchLock");
    engine::ObjectRef label = Bind(engine::ObjectRef(mask), "MatchLockText");
    // The padlock swings 40 degrees each way twice, a tenth of a second a move; lock and label blink meanwhile.
    if (auto padlock = lock.Get()) {
        // The growing delay queues the moves end to end: eight moves of 0.1 s start at 0 to 0.7 s
        // and finish upright at 0.8 s. The four blinks of 0.2 s below finish at the same moment
        // with full alpha.
        float at = 0;
        for (float z : {40.f, 0.f, -40.f, 0.f, 40.f, 0.f, -40.f, 0.f}) {
            engine::TweenRotationZ(padlock, z, 0.1f).SetDelay(at);
            at += 0.1f;
        }
    }
    for (const auto* ref : {&label, &lock}) {
        engine::SceneObject* obj = ref->Get();
        if (!obj) continue;
        float at = 0;
        for (float alpha : {0.5f, 1.f, 0.5f, 1.f}) {
            engine::TweenSubtreeColor(obj, {1, 1, 1, alpha}, 0.2f).SetDelay(at);
            at += 0.2f;
        }
    }
}

void MatchListUI::CoinBtnOnlick() {
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    MusicManager::Play(MusicType::btnButton);
    // The subscription belongs to the screen just shown, so a purchase there updates the coin text
    // here without a full Refresh.
    if (auto source = UIManager::Show<CoinChangeSource>(UIEffect::RightIn))
        Subscribe(source->onCoinChange, [this] { OnCoinChange(); });
}

void MatchListUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("MatchListUI", UIEffect::RightOut);
}
