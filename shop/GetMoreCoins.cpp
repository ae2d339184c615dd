/*
 * Leads from a price out of reach to the coin store: the dialog's button starts a routine that
 * shows the overlay, waits, then opens the store and hands it the refresh.
 */
#include "shop/GetMoreCoins.h"

#include <utility>

#include "app/services/TimeManager.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "board/NeighbourScreens.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

// The refresh is taken by value so that it lives in the routine's own frame across the wait; a
// reference would outlast its caller's variable. An empty refresh still opens the store.
engine::Routine ShowStoreAfterTheOverlay(std::function<void()> refresh) {
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    co_await engine::WaitSeconds{GetMoreCoins::kStoreDelaySec};
    if (auto source = UIManager::Show<CoinChangeSource>(UIEffect::RightIn); source && refresh)
        source->onCoinChange.Add(std::move(refresh));
}

}  // namespace

void GetMoreCoins::Offer(std::function<void()> refresh) {
    auto dialog = UIManager::Show<PopupsUI>(UIEffect::RightIn);
    if (!dialog) return;
    dialog->Refresh(PopupsType::GO_COINSHOP, "");
    // The dialog drops its handlers at every showing: this one hears only this offer.
    dialog->onGetMoreBtnOnlick.Add([refresh = std::move(refresh)](PopupsType) { OpenStoreSoon(refresh); });
}

void GetMoreCoins::OpenStoreSoon(std::function<void()> refresh) {
    auto host = TimeManager::Instance();
    if (!host) {
        engine::Log::Error("GetMoreCoins: no scene clock, the coin store is not opened");
        return;
    }
    engine::StartRoutine(host, ShowStoreAfterTheOverlay(std::move(refresh)));
}
