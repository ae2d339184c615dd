#pragma once

#include "board/modes/ModeScreens.h"
#include "results/BaseResultUI.h"
#include "results/ShareSettlementCategoriesInfo.h"

// Which of the four timelines a category result plays.
enum class CategoriesResultCase {
    FirstCompletion,  // A: the whole category at this difficulty for the first time; the reward is paid
    CompletedBefore,  // B
    Unchanged,        // C: not complete, no new word
    Progressed,       // D: not complete, new words
};

// The screen that closes a classic category game: the category's progress at the difficulty played, counted
// up from its previous value, and a one-time reward when the category is completed at that difficulty for the
// first time. The reward and its completion flag are saved together in Refresh; the timeline only animates.
class SettlementCategoriesUI : public BaseResultUI, public CategoriesResultScreen {
public:
    // Seconds from Refresh to the animator's "EndIn" in each case.
    static double EndInDelay(CategoriesResultCase c);
    static CategoriesResultCase CaseOf(int oldCount, int newCount, int total, bool rewardPaid);

    engine::ObjectRef backBtn, nextBtn, nextShine, shareBtn, evaluateBtn, shopBtn, redPoint, titleText, schedulePos,
        scheduleText, allText, expCoinPos, expText, coinImage, coinGainText, coinPos, coinAddBtn, coinText, avatarPos,
        avatar;
    ShareSettlementCategoriesInfo shareInfo;
    int endTime = 0;

    void OnCreated() override;
    void Active() override;
    void Hide() override;
    void OnShowEffectComplete() override;
    void InitUIStatus() override;
    using BaseResultUI::Refresh;
    void Refresh(CategoriesInfo& info) override;

    void BackBtnOnclick() override;
    void NextBtnOnclick();
    void ShareBtnOnlick();
    void EvaluateBtnOnlick();
    void ShopBtnOnlick();
    void CoinShopBtnOnlick();
    void OnRedPointNeedRefresh();
    void OnCoinChange();

private:
    void AccumulationNumber(int oldCount, int newCount, double start, double duration);
    void AvatarRotating(double start);
    void FadeInAndOut(double start);
    void ShowEndInAnimation(double wait);
    // True while the showing that started an animation is still on screen.
    bool Showing(int showing) const;
};
