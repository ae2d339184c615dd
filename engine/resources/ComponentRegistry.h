#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/OrderedMap.h"

namespace engine {

class Component;
class SceneObject;

// Component types a template may name, by type name ("Image", "Button", a game's own class name).
// A loader makes the component from its JSON properties; it runs before the component is attached.
// Properties that name other objects of the template (a scroll view's content) are resolved by the
// component itself in OnCreated, by path from its own object. "RectTransform" is known from the start
// (properties anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta as [x, y], and anchoredZ).
class ComponentRegistry {
public:
    using Json = nlohmann::ordered_json;
    using Loader = std::function<std::unique_ptr<Component>(const Json& properties)>;

    static ComponentRegistry& Instance();

    void Register(const std::string& typeName, Loader loader);
    bool Has(const std::string& typeName) const { return m_loaders.Contains(typeName); }
    // Null (and a log line) when the type is unknown or the properties are unusable.
    std::unique_ptr<Component> Create(const std::string& typeName, const Json& properties) const;

private:
    OrderedMap<std::string, Loader> m_loaders;
};

}  // namespace engine
