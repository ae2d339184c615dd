#include "online/quick/QuickMatchClasses.h"

#include "app/ui/ClassRegistry.h"
#include "engine/core/ResetAtShutdown.h"
#include "online/quick/MatchListUI.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchUI.h"

namespace {
// Nothing of one run's quick matches reaches the next.
engine::ResetAtShutdown g_resetQuickMatch([] {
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
}
