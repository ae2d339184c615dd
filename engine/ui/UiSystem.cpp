#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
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

// The objects that carry a layout component, in the order a depth-first walk of the roots meets them. Kept while
// the tree keeps its shape (SceneObject::shapeVersion: nothing is added, freed, moved, switched on or off), so a
// frame that only moves things, as a drag over the board does, walks none of the thousands of other objects.
struct LayoutOrder {
    uint64_t shapeVersion = 0;
    size_t components = 0;
    bool valid = false;
    std::vector<SceneObject*> objects;

    void Refresh(const Engine& engine) {
        const auto& all = engine.layoutComponents();
        if (valid && shapeVersion == SceneObject::shapeVersion() && components == all.size()) return;
        shapeVersion = SceneObject::shapeVersion();
        components = all.size();
        valid = true;
        std::unordered_map<const SceneObject*, size_t> rootIndex;
        engine.ForEachRoot([&](SceneObject& root) { rootIndex.emplace(&root, rootIndex.size()); });
        std::vector<std::pair<std::vector<size_t>, SceneObject*>> keyed;
        for (Component* c : all) {
            SceneObject* o = c->sceneObject();
            if (!o || c->IsDestroyed() || o->IsDestroyed() || !o->activeInHierarchy()) continue;
            std::vector<size_t> path;
            const SceneObject* top = o;
            for (; top->parent(); top = top->parent()) path.push_back(top->GetSiblingIndex());
            auto root = rootIndex.find(top);
            if (root == rootIndex.end()) continue;  // not under this engine's roots
            path.push_back(root->second);
            std::reverse(path.begin(), path.end());
            keyed.emplace_back(std::move(path), o);
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        objects.clear();
        for (auto& [path, o] : keyed)
            if (objects.empty() || objects.back() != o) objects.push_back(o);
    }
};

}  // namespace

void RunLayoutPass(Engine& engine) {
    engine.ForEachRoot([](SceneObject& root) { PlaceRootCanvases(root); });
    LayoutOrder& order = engine.Local<LayoutOrder>();
    order.Refresh(engine);
    // Parents before children and, on one object, its size fitter before its grid, as a walk of the tree does.
    for (SceneObject* o : order.objects) {
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        if (auto f = o->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
        if (auto g = o->GetComponent<GridLayoutGroup>(); g && g->enabled()) g->SetLayout();
    }
}

void Install(Engine& engine) {
    auto& state = engine.Local<UiSystemState>();
    state.eventSystem.reset();
    state.eventSystem = std::make_unique<EventSystem>(engine);
    EventSystem* es = state.eventSystem.get();
    engine.SetInputProcessor(EngineKey{}, [es, &engine] { es->Process(engine.input()); });
    engine.SetLayoutPass(EngineKey{}, [&engine] { RunLayoutPass(engine); });
    engine.MarkLayoutDirty();
}

EventSystem* EventSystemOf(const Engine& engine) {
    auto* state = engine.FindLocal<UiSystemState>();
    return state ? state->eventSystem.get() : nullptr;
}

}  // namespace engine::ui
