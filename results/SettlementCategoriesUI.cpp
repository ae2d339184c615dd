/*
 * Closes a category game: it compares the stored found count with the fresh one, picks one of four
 * cases, pays a first completion and plays a timed animation to match. Refresh finishes the work
 * on the data before it starts the timeline, so leaving early does not lose the reward. The
 * timeline steps are delayed calls that carry the number of the showing they belong to and check
 * it before they begin. Back and Next share the leaving flag, so a second press during an exit
 * does nothing.
 */
#include "results/SettlementCategoriesUI.h"

#include <algorithm>

#include "app/data/GameConfig.h"
#include "app/data/GameData.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/BaseManager.h"
#include "app/ui/UIManager.h"
#include "board/NeighbourScreens.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ModeRules.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"
#include "results/ResultNeighbours.h"
#include "results/ShareSettlementCategoriesUI.h"
#include "results/SingleResultFlow.h"
#include "shop/ShopNeighbours.h"

namespace {

// Local x where the coin picture and the experience text wait, out to the left, until FadeInAndOut
// brings them in. The progress block leaves on the opposite side, at +1400.
constexpr float kOffStage = -1400;
constexpr float kCountHeight = -200;

// The found count and the total of a record at a difficulty.
int* FoundField(CategoriesInfo& info, CategoriesDifficulty d) {
    // Returns a pointer so that Refresh can read the old count and store the new one through the
    // same choice of field. A value outside the four difficulties gives null, which Refresh treats
    // as Unchanged, so nothing is paid.
    switch (d) {
        case CategoriesDifficulty::Easy:
            return &info.easySchedule;
        case CategoriesDifficulty::Medium:
            return &info.mediumSchedule;
        case CategoriesDifficulty::Hard:
            return &info.hardSchedule;
        case CategoriesDifficulty::Extreme:
            return &info.schedule;
    }
    return nullptr;
}

int TotalOf(const CategoriesInfo& info, CategoriesDifficulty d) {
    switch (d) {
        case CategoriesDifficulty::Easy:
            return info.easyTotal;
        case CategoriesDifficulty::Medium:
            return info.mediumTotal;
        case CategoriesDifficulty::Hard:
            return info.hardTotal;
        case CategoriesDifficulty::Extreme:
            return info.total;
    }
    return 0;
}

// Of the picture holder's two faces only the one in front (its last child) shows: the other is its back.
void ShowFrontFace(engine::SceneObject* holder) {
    if (!holder) return;
    // With two children, child 0 is switched off and child 1 on. The flags do not follow the order
    // by themselves, so this has to run again after each change of sibling order.
    for (size_t i = 0; i < holder->childCount(); ++i) holder->GetChild(i)->SetActive(i + 1 == holder->childCount());
}

void SetLocalX(const engine::ObjectRef& ref, float x) {
    if (engine::SceneObject* obj = ref.Get()) {
        engine::Vec3 p = obj->localPosition();
        obj->SetLocalPosition({x, p.y, p.z});
    }
}

// Writes from, from + 1 and so on up to to, one number per step, with the counting sound running
// meanwhile. The screen pointer is used only after self has been checked, because the screen may
// be destroyed during any of the waits.
engine::Routine CountUp(SettlementCategoriesUI* ui, engine::ObjectRef self, int from, int to, double start, double step,
                        std::function<bool()> showing) {
    co_await engine::WaitSeconds{start};
    if (!self.Get() || !showing()) co_return;
    MusicManager::Play(MusicType::count_up);
    for (int value = from;; ++value) {
        if (!self.Get()) co_return;
        ui->SetText(ui->scheduleText, std::to_string(value));
        if (engine::SceneObject* text = ui->scheduleText.Get()) {
            engine::Vec3 p = text->localPosition();
            text->SetLocalPosition({p.x, kCountHeight, p.z});
        }
        // The test comes after the number is written, so the last value is shown without a further
        // wait, and equal bounds give exactly one number.
        if (value >= to) break;
        co_await engine::WaitSeconds{step};
    }
    MusicManager::Stop(MusicType::count_up);
}

}  // namespace

CategoriesResultCase SettlementCategoriesUI::CaseOf(int oldCount, int newCount, int total, bool rewardPaid) {
    // Completion is tested before the counts are compared. A completed category whose reward flag
    // is not set therefore gets FirstCompletion even when this game added no word. Short of
    // completion, 7 to 7 is Unchanged and 7 to 9 is Progressed.
    if (ModeRules::IsCompleted(newCount, total))
        return rewardPaid ? CategoriesResultCase::CompletedBefore : CategoriesResultCase::FirstCompletion;
    return oldCount == newCount ? CategoriesResultCase::Unchanged : CategoriesResultCase::Progressed;
}

// Each delay is fitted to the steps Refresh starts for that case. On a first completion the count
// runs from 1.5 to 2.5, the picture turns from 3.5 to about 4.6, and the last reward text lands at
// about 5.7, just before 5.8. On Progressed the count ends at 2.5 and "EndIn" follows at 3.0. A
// change to a start time or duration there needs a matching change here.
double SettlementCategoriesUI::EndInDelay(CategoriesResultCase c) {
    switch (c) {
        case CategoriesResultCase::FirstCompletion:
            return 5.8;
        case CategoriesResultCase::CompletedBefore:
            return 2.5;
        case CategoriesResultCase::Unchanged:
            return 2.0;
        case CategoriesResultCase::Progressed:
            return 3.0;
    }
    return 2.0;
}

// Parents are bound before the children looked up inside them. The strings must match the object
// names in the scene letter for letter, odd spellings included.
void SettlementCategoriesUI::OnCreated() {
    BaseResultUI::OnCreated();
    backBtn = Bind(sceneObject, "SettlementUI_BackBtn");
    nextBtn = Bind(sceneObject, "SettlementUI_NextBtn");
    nextShine = Bind(nextBtn, "TransparentImage");
    shareBtn = Bind(sceneObject, "SettlementCategoriesUI_ShareButton");
    evaluateBtn = Bind(sceneObject, "SettlementCategoriesUI_EvaluateButton");
    shopBtn = Bind(sceneObject, "SettlementUI_ShopBtn");
    redPoint = Bind(shopBtn, "RedPoint");
    titleText = Bind(sceneObject, "SettlementUI_TitleText");
    schedulePos = Bind(sceneObject, "SettementUI_SchedulePos");
    scheduleText = Bind(schedulePos, "SettlementUI_ScheduleText");
    allText = Bind(schedulePos, "SettlementUI_AllText");
    expCoinPos = Bind(sceneObject, "SeetmentUI_ExpCoinPos");
    expText = Bind(expCoinPos, "SettlementUI_ExpText");
    coinImage = Bind(expCoinPos, "SettlementUI_CoinImage");
    // The name "SettlementUI_CoinText" is used twice: under the coin picture for the gain, and
    // under the coin holder for the balance. Searching from the direct parent keeps the two apart.
    coinGainText = Bind(coinImage, "SettlementUI_CoinText");
    coinPos = Bind(sceneObject, "SettlementUI_CoinPos");
    coinAddBtn = Bind(coinPos, "SettlementUI_CoinAdd");
    coinText = Bind(coinPos, "SettlementUI_CoinText");
    avatarPos = Bind(sceneObject, "SettlementUI_AvatarPos");
    avatar = Bind(avatarPos, "SettlementUI_Avatar");
    ClearTheNotch();
    ShowFrontFace(avatarPos.Get());
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(nextBtn, [this] { NextBtnOnclick(); });
    OnClick(shareBtn, [this] { ShareBtnOnlick(); });
    OnClick(evaluateBtn, [this] { EvaluateBtnOnlick(); });
    OnClick(shopBtn, [this] { ShopBtnOnlick(); });
    OnClick(coinAddBtn, [this] { CoinShopBtnOnlick(); });
    Subscribe(ShopPage::onRedPointNeedRefresh(), [this] { OnRedPointNeedRefresh(); });
}

void SettlementCategoriesUI::Active() {
    BaseResultUI::Active();
    MusicManager::Play(MusicType::gameFinished);
    SetShaderActive(nextShine, true);
    GameTools::HideBanner();
    // Kept in seconds since midnight, the unit the difference from the battle's start time below
    // relies on.
    endTime = static_cast<int>(GameTools::GetCurrentTime_HourMinuteSecond());
    const GamePlayer& player = GameData::Instance().gamePlayer;
    // The battle screen is still up at this point; OnShowEffectComplete hides it later. If it
    // cannot be found, the event carries an empty name.
    auto battle = UIManager::Get<StandAloneBattleUI>();
    // A game that runs past midnight gives a negative difference, for example 20 - 86390, and is
    // reported as 0.
    const int duration = std::max(0, endTime - StandAloneBattleUI::startTime());
    FBHelper::FBLogEvent("FB_FinishCategories", false, static_cast<float>(duration),
                         {{"userLevel", std::to_string(player.getLevel())},
                          {"cup", std::to_string(player.cupCount)},
                          {"coin", std::to_string(player.coin)},
                          {"name", battle ? battle->categoriesInfo.name : std::string()},
                          {"hintCount", std::to_string(StandAloneBattleUI::hiteCount())},
                          {"openShop", std::to_string(StandAloneBattleUI::openShop())},
                          {"buySuccess", std::to_string(StandAloneBattleUI::buySuccess())},
                          {"duration", std::to_string(duration)}});
}

void SettlementCategoriesUI::Hide() {
    BaseResultUI::Hide();
    SetShaderActive(nextShine, false);
}

// Puts back what the last timeline moved: FadeInAndOut leaves the progress block at 1400 and the
// reward texts in view, and AvatarRotating leaves the holder turned with its faces swapped.
void SettlementCategoriesUI::InitUIStatus() {
    SetActive(schedulePos, true);
    SetLocalX(schedulePos, 0);
    SetLocalX(coinImage, kOffStage);
    SetLocalX(expText, kOffStage);
    if (engine::SceneObject* holder = avatarPos.Get()) {
        // A turn still under way from an earlier showing would otherwise go on rotating the holder
        // after the reset.
        engine::KillTweens(holder);
        holder->SetLocalEulerAngles({0, 0, 0});
    }
    if (engine::SceneObject* face = avatar.Get()) face->SetAsLastSibling();
    ShowFrontFace(avatarPos.Get());
}

// After only checks that the screen object exists, and a hidden screen can still have one. The
// timeline steps therefore ask this as well, with the number they took when they were scheduled.
bool SettlementCategoriesUI::Showing(int showing) const { return SameShowing(showing) && isActive(); }

void SettlementCategoriesUI::Refresh(CategoriesInfo& info) {
    GameData& data = GameData::Instance();
    SetText(titleText, info.name);
    shareInfo.name = info.name;
    SetText(coinText, std::to_string(data.gamePlayer.coin));

    const CategoriesDifficulty d = info.battleInfo.difficulty;
    int* found = FoundField(info, d);
    // The old count has to be read before the record is overwritten two lines below, since the
    // choice of case and the count-up both start from it. The record belongs to the caller, so a
    // second Refresh with the same info finds the new count already in place.
    const int oldCount = found ? *found : 0;
    const int newCount = ModeRules::FoundCount(info.name, d);
    if (found) *found = newCount;
    const int total = TotalOf(info, d);
    SetText(allText, " / " + std::to_string(total));
    // Starts the share card's data without a reward; only the first completion below fills in
    // coins, experience and the finished mark.
    shareInfo = {info.name, newCount, total, 0, 0, false};

    // The flag is kept per category name and difficulty, so each difficulty of a category can pay
    // its reward once.
    const std::string overKey = ModeRules::OverKey(info.name, d);
    const bool paid = GameData::GetIntData(overKey) == 1;
    const CategoriesResultCase c = found ? CaseOf(oldCount, newCount, total, paid) : CategoriesResultCase::Unchanged;
    switch (c) {
        case CategoriesResultCase::FirstCompletion: {
            const GameConfig::Reward reward = GameConfig::CategoriesReward(static_cast<int32_t>(d));
            {
                // The flag, the coins and the experience reach the disk in one write.
                LocalPrefsHelper::Batch batch;
                // The flag is what makes later results with a full count fall into CompletedBefore
                // instead of paying again.
                GameData::SaveIntData(overKey, 1);
                data.gamePlayer.coin += reward.coin;
                data.gamePlayer.exp += static_cast<float>(reward.exp);
                data.Save();
            }
            SetText(coinGainText, "+" + std::to_string(reward.coin));
            SetText(expText, "EXP +" + std::to_string(reward.exp));
            shareInfo.coin = reward.coin;
            shareInfo.exp = reward.exp;
            shareInfo.isFinish = true;
            // The balance was written above, before the reward was added, so it is written again
            // here.
            SetText(coinText, std::to_string(data.gamePlayer.coin));
            AccumulationNumber(oldCount, newCount, 1.5, 1.0);
            AvatarRotating(3.5);
            FadeInAndOut(4.5);
            if (auto home = UIManager::Get<HomeScreen>()) home->Refresh(data.gamePlayer);
            break;
        }
        case CategoriesResultCase::CompletedBefore:
            SetText(scheduleText, std::to_string(newCount));
            AvatarRotating(1.5);
            break;
        case CategoriesResultCase::Unchanged:
            SetText(scheduleText, std::to_string(newCount));
            break;
        case CategoriesResultCase::Progressed:
            SetText(scheduleText, std::to_string(newCount));
            AccumulationNumber(oldCount, newCount, 1.5, 1.0);
            break;
    }
    ShowEndInAnimation(EndInDelay(c));
    OnRedPointNeedRefresh();
    // When there is no picture for the name, the face keeps the sprite it already has.
    if (auto sprite = ResourcesManager::Instance().GetCategries(info.name))
        if (engine::SceneObject* face = avatar.Get())
            if (auto image = face->GetComponent<engine::ui::Image>()) image->sprite = sprite;
}

void SettlementCategoriesUI::AccumulationNumber(int oldCount, int newCount, double start, double duration) {
    // Spreads the numbers over the duration: from 10 to 14 in 1.0 s gives a step of 0.25 s, and 14
    // appears as the second ends. The condition also prevents a division by zero; without a rise
    // CountUp writes one number and never waits for the step.
    const double step = newCount > oldCount ? duration / (newCount - oldCount) : 0.15;
    const int showing = currentShowing();
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(host, CountUp(this, sceneObject, oldCount, newCount, start, step,
                                           [this, showing] { return Showing(showing); }));
}

// Six quarter turns about the vertical axis; at 90, 270 and 450 degrees the faces swap, so the face that was
// behind ends in front.
void SettlementCategoriesUI::AvatarRotating(double start) {
    const int showing = currentShowing();
    After(start, [this, showing] {
        if (!Showing(showing)) return;
        // The pending tween holds the chain; the chain itself only looks itself up, so it ends with its tweens.
        auto turn = std::make_shared<std::function<void(int)>>();
        *turn = [this, self = std::weak_ptr(turn), showing](int k) {
            engine::SceneObject* holder = avatarPos.Get();
            if (!holder || !Showing(showing) || k > 6) return;
            // The first five quarters take 0.1 s each and the last 0.6 s with an elastic finish,
            // 1.1 s in all. The target angles go on growing, 90 to 540, rather than starting over
            // at 360.
            auto tween = engine::TweenRotationY(holder, 90.0f * static_cast<float>(k), k < 6 ? 0.1f : 0.6f);
            if (k == 6) tween.SetEase(engine::Ease::OutElastic);
            tween.OnComplete([this, turn = self.lock(), k] {
                // The swap happens at odd quarters, when the holder stands edge-on and the change
                // of face is not seen. Moving child 0 to the end brings the hidden face to the
                // front, and ShowFrontFace then updates which one is active.
                if (engine::SceneObject* h = avatarPos.Get();
                    h && (k == 1 || k == 3 || k == 5) && h->childCount() > 0) {
                    h->GetChild(0)->SetAsLastSibling();
                    ShowFrontFace(h);
                }
                if (k < 6) (*turn)(k + 1);
            });
        };
        (*turn)(1);
    });
}

// The progress block slides out within 0.5 s, and the coins start at 0.6 s, once the space is
// free. The experience text follows 0.1 s behind them, so the exchange ends 1.2 s after start.
void SettlementCategoriesUI::FadeInAndOut(double start) {
    const int showing = currentShowing();
    After(start, [this, showing] {
        if (!Showing(showing)) return;
        if (engine::SceneObject* block = schedulePos.Get())
            engine::TweenLocalX(block, 1400, 0.5f).SetEase(engine::Ease::InBack);
        if (engine::SceneObject* coins = coinImage.Get())
            engine::TweenLocalX(coins, -57, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.6f);
        if (engine::SceneObject* exp = expText.Get())
            engine::TweenLocalX(exp, 0, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.7f);
    });
}

void SettlementCategoriesUI::ShowEndInAnimation(double wait) {
    const int showing = currentShowing();
    After(wait, [this, showing] {
        if (Showing(showing)) SetTrigger(sceneObject, "EndIn");
    });
}

// The battle screen is hidden only now, so it stays behind this one while the show effect runs.
// When the rate dialog is due, the wait overlay goes up to hold input until then.
void SettlementCategoriesUI::OnShowEffectComplete() {
    SingleResultFlow::StartShowAds();
    BaseResultUI::OnShowEffectComplete();
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    if (SingleResultFlow::RateDialogDue()) UIManager::Show("LoadingUI", UIEffect::Nothing);
}

// The back event is raised at once, while the change of screens waits 1.5 s for the exit
// animation. ClassicUI is shown before this screen is hidden, so there is no moment with neither
// of them up.
void SettlementCategoriesUI::BackBtnOnclick() {
    if (leaving()) return;
    SetLeaving(true);
    MusicManager::Play(MusicType::btnBack);
    CategoriesResultScreen::backBtnOnclick().Raise();
    SetTrigger(sceneObject, "OutState");
    const int showing = currentShowing();
    After(1.5, [this, showing] {
        if (!SameShowing(showing)) return;
        UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
        UIManager::Show("ClassicUI", UIEffect::Nothing);
        UIManager::Hide("SettlementCategoriesUI", UIEffect::Nothing);
    });
}

// Unlike Back, the event waits 1.0 s for the exit animation, and the screen stays up another 0.5 s
// while the next game is set up. The wait overlay is shown immediately and covers the whole exit.
void SettlementCategoriesUI::NextBtnOnclick() {
    if (leaving()) return;
    SetLeaving(true);
    MusicManager::Play(MusicType::btnButton);
    SetTrigger(sceneObject, "OutState");
    const int showing = currentShowing();
    After(1.0, [this, showing] {
        CategoriesResultScreen::nextBtnOnclick().Raise();
        After(0.5, [this, showing] {
            // The next game may already have brought this screen up again; the check keeps the old
            // exit from hiding the new showing.
            if (SameShowing(showing)) UIManager::Hide("SettlementCategoriesUI", UIEffect::Nothing);
        });
    });
    UIManager::Show("LoadingUI", UIEffect::Nothing);
}

void SettlementCategoriesUI::ShareBtnOnlick() {
    UIManager::Show("ShareSettlementCategoriesUI", UIEffect::Nothing);
    // The card is filled after Show, from the data Refresh kept, so it repeats the result on this
    // screen and not a later state of the player.
    if (auto card = UIManager::Get<ShareSettlementCategoriesUI>()) card->RefreshUI(shareInfo);
    MusicManager::Play(MusicType::cameraShot);
}

void SettlementCategoriesUI::EvaluateBtnOnlick() { SingleResultFlow::OpenStorePage(); }

void SettlementCategoriesUI::ShopBtnOnlick() {
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    UIManager::Show("ShopUI", UIEffect::RightIn);
    if (auto shop = UIManager::Get<ShopPage>()) shop->SetData(0);
}

void SettlementCategoriesUI::CoinShopBtnOnlick() {
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    UIManager::Show("CoinUI", UIEffect::RightIn);
    if (auto store = UIManager::Get<CoinChangeSource>()) Subscribe(store->onCoinChange, [this] { OnCoinChange(); });
}

void SettlementCategoriesUI::OnRedPointNeedRefresh() {
    auto home = UIManager::FindManager<HomeController>("MainManager");
    // Without a home controller the point is hidden, the same as when the shop has nothing new.
    SetActive(redPoint, home && home->ShowShopRedPoint());
}

void SettlementCategoriesUI::OnCoinChange() { SetText(coinText, std::to_string(GameData::Instance().gamePlayer.coin)); }
