/*
 * Ties the names of the result, share and leaderboard screens to their C++ classes through
 * ClassRegistry. The result screens open one another by these same strings, for instance
 * "ShareMainUI" or "ShareSettlementUI" in UIManager::Show, so a name changed here has to change in
 * those calls too.
 */
#include "results/ResultClasses.h"

#include "app/ui/ClassRegistry.h"
#include "results/LeaderBoardsItem.h"
#include "results/LeaderBoardsUI.h"
#include "results/ResultNeighbours.h"
#include "results/SettlementCategoriesUI.h"
#include "results/SettlementFailedUI.h"
#include "results/SettlementUI.h"
#include "results/ShareGameResultUI.h"
#include "results/ShareInformationUI.h"
#include "results/ShareMainUI.h"
#include "results/ShareSettlementCategoriesUI.h"
#include "results/ShareSettlementUI.h"
#include "results/ShotEffectUI.h"
#include "shop/ShopNeighbours.h"

void RegisterResultClasses() {
    ClassRegistry::RegisterUI<SettlementUI>("SettlementUI");
    ClassRegistry::RegisterUI<SettlementFailedUI>("SettlementFailedUI");
    ClassRegistry::RegisterUI<SettlementCategoriesUI>("SettlementCategoriesUI");
    ClassRegistry::RegisterUI<LeaderBoardsUI>("LeaderBoardsUI");
    ClassRegistry::RegisterUI<ShareGameResultUI>("ShareGameResultUI");
    ClassRegistry::RegisterUI<ShareInformationUI>("ShareInformationUI");
    ClassRegistry::RegisterUI<ShareMainUI>("ShareMainUI");
    ClassRegistry::RegisterUI<ShareSettlementCategoriesUI>("ShareSettlementCategoriesUI");
    ClassRegistry::RegisterUI<ShareSettlementUI>("ShareSettlementUI");
    ClassRegistry::RegisterUI<ShotEffectUI>("ShotEffectUI");
    // The one entry that goes through RegisterItem: LeaderBoardsItem is registered as an item, not
    // as a screen of its own.
    ClassRegistry::RegisterItem<LeaderBoardsItem>("LeaderBoardsItem");
}
