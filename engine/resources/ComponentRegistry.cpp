/*
 * Keeps the table that turns a type name and JSON properties into a component. The single registry
 * is built on first use with the rectangle loader already in it, and further types join through
 * Register. Create looks the loader up, runs it, and turns a failure into a log line and null.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

namespace engine {
namespace {

// [x, y] into `out`; false when present with another shape.
bool ReadVec2(const ComponentRegistry::Json& props, const char* key, Vec2& out) {
    auto it = props.find(key);
    // An absent key counts as success and leaves the component's default in place.
    if (it == props.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

std::unique_ptr<Component> LoadRectTransform(const ComponentRegistry::Json& props) {
    auto rt = std::make_unique<RectTransform>();
    // The chain stops at the first bad pair; the half-filled rectangle is then dropped at the
    // return.
    bool ok = ReadVec2(props, "anchorMin", rt->anchorMin) && ReadVec2(props, "anchorMax", rt->anchorMax) &&
              ReadVec2(props, "pivot", rt->pivot) && ReadVec2(props, "anchoredPosition", rt->anchoredPosition) &&
              ReadVec2(props, "sizeDelta", rt->sizeDelta);
    if (auto z = props.find("anchoredZ"); z != props.end()) {
        if (!z->is_number()) return nullptr;
        rt->anchoredZ = z->get<float>();
    }
    return ok ? std::move(rt) : nullptr;
}

}  // namespace

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        r.Register("RectTransform", LoadRectTransform);
        return r;
    }();
    return registry;
}

void ComponentRegistry::Register(const std::string& typeName, Loader loader) {
    m_loaders.Set(typeName, std::move(loader));
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName, const Json& properties) const {
    const Loader* loader = m_loaders.Find(typeName);
    // An empty std::function is treated like an unknown type, because calling it would throw.
    if (!loader || !*loader) {
        Log::Warning("Unknown component type \"" + typeName + "\"");
        return nullptr;
    }
    std::unique_ptr<Component> component;
    // A get<T>() on the wrong JSON type throws, so a loader need not check each value itself.
    try {
        component = (*loader)(properties);
    } catch (const std::exception& e) {
        Log::Warning("Component \"" + typeName + "\" has unusable properties: " + e.what());
        return nullptr;
    }
    if (!component) Log::Warning("Component \"" + typeName + "\" has unusable properties");
    return component;
}

}  // namespace engine
