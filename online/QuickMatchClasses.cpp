/*
 * Registers the quick-match manager and three screens with the class registry under their string
 * names, and puts the static state of the matching screen and the manager back to its start values
 * when the engine shuts down.
 */
#include "online/QuickMatchClasses.h"

#include "app/ClassRegistry.h"
#include "engine/core/ResetAtShutdown.h"
#include "online/MatchListUI.h"
#include "online/QuickAutoNetWorkBattleManager.h"
#include "online/QuickMatchUI.h"
#include "results/GameResultUI.h"

namespace {
// Nothing of one run's quick matches reaches the next.
engine::ResetAtShutdown g_resetQuickMatch([] {
    // Static members outlive the objects that use them, so each is reset by hand.
    QuickMatchUI::backBtnOnclick.Clear();
    QuickAutoNetWorkBattleManager::Instance = nullptr;
    QuickAutoNetWorkBattleManager::opponentLeave = false;
    QuickAutoNetWorkBattleManager::stopAIMatching = false;
});
}  // namespace

void RegisterQuickMatchClasses() {
    ClassRegistry::RegisterManager<QuickAutoNetWorkBattleManager>("QuickAutoNetWorkBattleManager");
    ClassRegistry::RegisterUI<MatchListUI>("MatchListUI");
    ClassRegistry::RegisterUI<QuickMatchUI>("QuickMatchUI");
    ClassRegistry::RegisterUI<GameResultUI>("GameResultUI");
}
