#include "board/modes/ModeClasses.h"

#include "app/ui/ClassRegistry.h"
#include "board/modes/ChallengeBattleManager.h"
#include "board/modes/ClassicBattleManager.h"
#include "board/modes/ClassicUI.h"
#include "board/modes/DailyBattleManager.h"
#include "board/modes/DailyItem.h"
#include "board/modes/DailyUI.h"
#include "board/modes/ModeScreens.h"
#include "board/modes/StandAloneBattleManager.h"
#include "board/modes/StandAloneGameUI.h"
#include "engine/core/ResetAtShutdown.h"

namespace {
// The result screens' static events belong to no class of ours with a source of its own.
engine::ResetAtShutdown g_resetResultEvents([] {
    CategoriesResultScreen::backBtnOnclick.Clear();
    CategoriesResultScreen::nextBtnOnclick.Clear();
});
}  // namespace

void RegisterModeClasses() {
    ClassRegistry::RegisterManager<ClassicBattleManager>("ClassicBattleManager");
    ClassRegistry::RegisterManager<ChallengeBattleManager>("ChallengeBattleManager");
    ClassRegistry::RegisterManager<DailyBattleManager>("DailyBattleManager");
    ClassRegistry::RegisterUI<ClassicUI>("ClassicUI");
    ClassRegistry::RegisterUI<DailyUI>("DailyUI");
    ClassRegistry::RegisterItem<DailyItem>("DailyItem");
    ClassRegistry::RegisterManager<StandAloneBattleManager>("StandAloneBattleManager");
    ClassRegistry::RegisterUI<StandAloneGameUI>("StandAloneGameUI");
    ClassRegistry::RegisterItem<CategoriesItem>("CategoriesItem");
    ClassRegistry::RegisterItem<StandLevelItem>("StandLevelItem");
    ClassRegistry::RegisterItem<StandAloneItem>("StandAloneItem");
}
