#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

// Delivery of handler calls to scene objects.
namespace ExecuteEvents {

template <typename Handler>
bool HasHandler(const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (auto& c : o.components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The object, from `start` upwards, that has an active handler of this kind; null when none.
template <typename Handler>
SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls `fn` on every active handler of this kind on `target` (not its parents); false when there was none.
template <typename Handler, typename Fn>
bool Execute(SceneObject* target, Fn&& fn) {
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
    std::vector<Ref<Component>> snapshot;
    for (auto& c : target->components())
        if (dynamic_cast<Handler*>(c.get())) snapshot.emplace_back(c.get());
    bool any = false;
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        fn(*dynamic_cast<Handler*>(c));
    }
    return any;
}

// Delivers to the nearest object from `start` upwards that handles it; answers that object or null.
template <typename Handler, typename Fn>
SceneObject* ExecuteHierarchy(SceneObject* start, Fn&& fn) {
    SceneObject* target = GetEventHandler<Handler>(start);
    if (target) Execute<Handler>(target, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine::ui
