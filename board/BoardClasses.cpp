/*
 * Registers the board's screens and items under their class names and gives access to the
 * coin-change event.
 */
#include "board/BoardClasses.h"

#include "app/EngineSlot.h"
#include "app/ui/ClassRegistry.h"
#include "board/AddScoreBubbleItem.h"
#include "board/BubbleWordItem.h"
#include "board/HowToPlayUI.h"
#include "board/LetterItem.h"
#include "board/NeighbourScreens.h"
#include "board/StandAloneBattleUI.h"
#include "board/WordItem.h"

namespace {

struct ShopSpendingEvents {
    engine::Event<> onCoinChange;
};

}  // namespace

// Returns a reference, so subscribing and raising act on the stored event and not on a copy.
engine::Event<>& ShopSpending::onCoinChange() { return GameState<ShopSpendingEvents>().onCoinChange; }

// Screens go through RegisterUI and items through RegisterItem; a new board class needs its own
// line here.
void RegisterBoardClasses() {
    ClassRegistry::RegisterUI<StandAloneBattleUI>("StandAloneBattleUI");
    ClassRegistry::RegisterUI<HowToPlayUI>("HowToPlayUI");
    ClassRegistry::RegisterItem<LetterItem>("LetterItem");
    ClassRegistry::RegisterItem<WordItem>("WordItem");
    ClassRegistry::RegisterItem<BubbleWordItem>("BubbleWordItem");
    ClassRegistry::RegisterItem<AddScoreBubbleItem>("AddScoreBubbleItem");
}
