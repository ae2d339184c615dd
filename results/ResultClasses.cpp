#include "results/ResultClasses.h"

#include "app/ClassRegistry.h"
#include "engine/core/ResetAtShutdown.h"
#include "results/LeaderBoardsItem.h"
#include "results/LeaderBoardsUI.h"
#include "results/ResultNeighbours.h"
#include "results/SettlementCategoriesUI.h"
#include "results/SettlementFailedUI.h"
#include "results/SettlementUI.h"

namespace {
// The shop's red-dot event belongs to no class of ours with a source of its own.
engine::ResetAtShutdown g_resetResultEvents([] {
    ShopPage::onRedPointNeedRefresh.Clear();
    LeaderBoardsUI::onBackBtnOnclick.Clear();
});
}  // namespace

void RegisterResultClasses() {
    ClassRegistry::RegisterUI<SettlementUI>("SettlementUI");
    ClassRegistry::RegisterUI<SettlementFailedUI>("SettlementFailedUI");
    ClassRegistry::RegisterUI<SettlementCategoriesUI>("SettlementCategoriesUI");
    ClassRegistry::RegisterUI<LeaderBoardsUI>("LeaderBoardsUI");
    ClassRegistry::RegisterItem<LeaderBoardsItem>("LeaderBoardsItem");
}
