/*
 * Makes the quick match reachable by name, and holds the event that carries the chosen difficulty.
 */
#include "online/quick/QuickMatchClasses.h"

#include "app/EngineSlot.h"
#include "app/ui/ClassRegistry.h"
#include "online/quick/MatchListUI.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchUI.h"
#include "online/quick/QuickNeighbours.h"

namespace {

struct MatchDifficultyEvents {
    engine::Event<int> onMatchDifficultyOnlick;
};

}  // namespace

engine::Event<int>& MatchDifficultyList::onMatchDifficultyOnlick() {
    return GameState<MatchDifficultyEvents>().onMatchDifficultyOnlick;
}

void RegisterQuickMatchClasses() {
    // GameResultUI looks the controller up with this same string, so a rename has to be made in
    // both places.
    ClassRegistry::RegisterManager<QuickAutoNetWorkBattleManager>("QuickAutoNetWorkBattleManager");
    ClassRegistry::RegisterUI<MatchListUI>("MatchListUI");
    ClassRegistry::RegisterUI<QuickMatchUI>("QuickMatchUI");
}
