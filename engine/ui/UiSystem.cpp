/*
 * Connects the UI to the input and layout callbacks of an engine. Install creates the EventSystem
 * in state held by the engine, then sets one callback that feeds it input and one that runs the
 * layout pass. The pass places root canvases first, so that the rebuild of layout groups
 * afterwards works on canvases already laid out.
 */
#include "engine/ui/UiSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {

namespace {

// The pointer routing of one engine, made by Install and ended with that engine.
struct UiSystemState {
    std::unique_ptr<EventSystem> eventSystem;
};

void PlaceRootCanvases(SceneObject& o) {
    // An inactive or destroyed object ends the walk for its whole subtree.
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    if (auto c = o.GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->isRootCanvas()) {
        c->ApplyScreenLayout();
        return;  // canvases below a root one are not roots
    }
    for (size_t i = 0; i < o.childCount(); ++i) PlaceRootCanvases(*o.GetChild(i));
}

}  // namespace

void RunLayoutPass(Engine& engine) {
    engine.ForEachRoot([](SceneObject& root) { PlaceRootCanvases(root); });
    if (LayoutRebuilder::liveLayoutComponents > 0)
        engine.ForEachRoot([](SceneObject& root) { LayoutRebuilder::RebuildSubtree(root); });
}

void Install(Engine& engine) {
    auto& state = engine.Local<UiSystemState>();
    // Ends a previous EventSystem before its successor is built. The input callback holds a bare
    // pointer to it, so it has to be replaced along with it, as happens below.
    state.eventSystem.reset();
    state.eventSystem = std::make_unique<EventSystem>(engine);
    EventSystem* es = state.eventSystem.get();
    engine.inputProcessor = [es, &engine] { es->Process(engine.input()); };
    engine.layoutPass = [&engine] { RunLayoutPass(engine); };
    engine.MarkLayoutDirty();
}

EventSystem* EventSystemOf(const Engine& engine) {
    auto* state = engine.FindLocal<UiSystemState>();
    return state ? state->eventSystem.get() : nullptr;
}

}  // namespace engine::ui
