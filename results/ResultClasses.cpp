#include "results/ResultClasses.h"

#include "app/ClassRegistry.h"
#include "results/SettlementCategoriesUI.h"
#include "results/SettlementFailedUI.h"
#include "results/SettlementUI.h"

void RegisterResultClasses() {
    ClassRegistry::RegisterUI<SettlementUI>("SettlementUI");
    ClassRegistry::RegisterUI<SettlementFailedUI>("SettlementFailedUI");
    ClassRegistry::RegisterUI<SettlementCategoriesUI>("SettlementCategoriesUI");
}
