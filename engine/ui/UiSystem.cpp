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

std::unique_ptr<EventSystem> g_eventSystem;

void PlaceRootCanvases(SceneObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    if (auto c = o.GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->isRootCanvas()) {
        c->ApplyScreenLayout();
        return;  // canvases below a root one are not roots
    }
    for (size_t i = 0; i < o.childCount(); ++i) PlaceRootCanvases(*o.GetChild(i));
}

}  // namespace

void RunLayoutPass() {
    Engine* e = Engine::Current();
    if (!e) return;
    e->ForEachRoot([](SceneObject& root) { PlaceRootCanvases(root); });
    if (LayoutRebuilder::liveLayoutComponents > 0)
        e->ForEachRoot([](SceneObject& root) { LayoutRebuilder::RebuildSubtree(root); });
}

void Install(Engine& engine) {
    g_eventSystem.reset();
    g_eventSystem = std::make_unique<EventSystem>();
    EventSystem* es = g_eventSystem.get();
    engine.inputProcessor = [es, &engine] { es->Process(engine.input()); };
    engine.layoutPass = [] { RunLayoutPass(); };
    engine.MarkLayoutDirty();
}

}  // namespace engine::ui
