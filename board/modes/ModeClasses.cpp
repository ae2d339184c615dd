/*
 * Ties the names of the single-player controllers, screens and items to their C++ classes, and
 * holds the two button events of the categories result screen. Objects are created by these
 * strings elsewhere, as DailyUI does with "DailyBattleManager" and "DailyItem", so a renamed entry
 * needs its callers changed too. RegisterModeClasses must therefore run before any of them is
 * asked for.
 */
#include "board/modes/ModeClasses.h"

#include "app/EngineSlot.h"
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

namespace {

struct CategoriesResultEvents {
    engine::Event<> backBtnOnclick;
    engine::Event<> nextBtnOnclick;
};

}  // namespace

// Both accessors return a reference into the one CategoriesResultEvents that GameState holds, so
// those who subscribe and those who raise must go through here.
engine::Event<>& CategoriesResultScreen::backBtnOnclick() { return GameState<CategoriesResultEvents>().backBtnOnclick; }
engine::Event<>& CategoriesResultScreen::nextBtnOnclick() { return GameState<CategoriesResultEvents>().nextBtnOnclick; }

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
