/*
 * Reparents a game's word entries under one of the battle screen's three areas, picked from the
 * word count and the rule.
 */
#include "board/WordAreas.h"

#include "board/StandAloneBattleUI.h"
#include "engine/core/SceneObject.h"

void PlaceWordItems(StandAloneBattleUI& ui, const engine::OrderedMap<std::string, engine::ObjectRef>& words,
                    WordAreaRule rule) {
    const size_t n = words.Size();
    const engine::ObjectRef* area = &ui.aimsWordGrid;
    if (rule == WordAreaRule::Classic) {
        // Three words land in `aimsWordGrid2` here, but in `aimsWordGrid3` under ByCount.
        area = n > 6 ? &ui.aimsWordGrid : &ui.aimsWordGrid2;
    } else if (n < 4) {
        area = &ui.aimsWordGrid3;
    } else if (n <= 6) {
        area = &ui.aimsWordGrid2;
    }
    engine::SceneObject* parent = area->Get();
    if (!parent) return;
    for (auto& [word, ref] : words)
        if (engine::SceneObject* obj = ref.Get()) obj->SetParent(parent, false);
}
