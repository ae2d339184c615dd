/*
 * Runs what follows a single-player result: after a delay it adds one to the game count, then
 * opens either the rate dialog or an advert. RateDialogDue predicts that choice beforehand by
 * trying the next count, so both places must add the same amount and ask the same question. The
 * dialog's answers come back through the three handlers at the end.
 */
#include "results/SingleResultFlow.h"

#include "app/data/GameData.h"
#include "app/data/GameSettings.h"
#include "app/platform/GameTools.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "board/modes/ModeScreens.h"
#include "engine/routine/RoutineScheduler.h"
#include "results/ResultNeighbours.h"

namespace SingleResultFlow {

namespace {

constexpr double kShowAdsDelaySec = 3.5;
// The key under which the result screens' rate handlers are added to the dialog.
constexpr int kRateKey = 0;

engine::Routine ShowAds() {
    co_await engine::WaitSeconds{kShowAdsDelaySec};
    GameData& data = GameData::Instance();
    // The count goes up before the question is asked, which is the order RateDialogDue imitates.
    data.singleGameCount(data.singleGameCount() + 1);
    if (data.CanShowRateUI()) {
        UIManager::Show("RateUI", UIEffect::RightIn);
        if (auto rate = UIManager::Get<RateDialog>()) {
            rate->onRateBtnOnlick.Add([] { OnRateBtnOnlick(); }, &kRateKey);
            rate->onLaterBtnOnlick.Add([] { OnLaterBtnOnlick(); }, &kRateKey);
            rate->onNeverBtnOnlick.Add([] { OnNeverBtnOnlick(); }, &kRateKey);
        }
    } else {
        GameTools::ShowInterstitial("singlesucc");
        UIManager::Hide("LoadingUI", UIEffect::Nothing);
    }
}

}  // namespace

bool RateDialogDue() {
    GameData& data = GameData::Instance();
    const int32_t count = data.singleGameCount();
    data.singleGameCount(count + 1);
    const bool due = data.CanShowRateUI();
    // Puts the old count back, since ShowAds adds the real one later. With a count of 4, the
    // question is asked at 5 and 4 is stored again.
    data.singleGameCount(count);
    return due;
}

void StartShowAds() {
    // The routine is hosted by the TimeManager and not by a result screen, so it does not depend
    // on that screen staying open.
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, ShowAds());
}

void OnRateBtnOnlick() {
    OpenStorePage();
    // Going to the store sets the same flag as answering never.
    GameData::Instance().neverShowRateUI(1);
}

// Leaves the never-show flag alone, so this answer does not rule out a later prompt.
void OnLaterBtnOnlick() {}

void OnNeverBtnOnlick() { GameData::Instance().neverShowRateUI(1); }

void OpenStorePage() { GameTools::OpenIntent(GameSettings::StorePageUrl()); }

}  // namespace SingleResultFlow
