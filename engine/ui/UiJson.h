#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

using UiJsonValue = nlohmann::ordered_json;

// "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out); false and `out` untouched when it does not parse.
bool ParseHexColor(std::string_view hex, Color& out);

// Readers of template properties: each leaves `out` as it is when the key is absent, and logs
// "<type>: property '<key>' ..." and keeps it when the value has the wrong shape.
void ReadFloat(const UiJsonValue& props, const char* type, const char* key, float& out);
void ReadInt(const UiJsonValue& props, const char* type, const char* key, int& out);
void ReadBool(const UiJsonValue& props, const char* type, const char* key, bool& out);
void ReadString(const UiJsonValue& props, const char* type, const char* key, std::string& out);
void ReadVec2(const UiJsonValue& props, const char* type, const char* key, Vec2& out);
// [r,g,b,a] with floats 0..1 (alpha optional) or a hex string.
void ReadColor(const UiJsonValue& props, const char* type, const char* key, Color& out);
// An enum by its value name among `names` (count entries); also accepts the index.
void ReadEnumIndex(const UiJsonValue& props, const char* type, const char* key, const char* const* names, int count,
                   int& out);

template <typename E, int N>
void ReadEnum(const UiJsonValue& props, const char* type, const char* key, const char* const (&names)[N], E& out) {
    int v = static_cast<int>(out);
    ReadEnumIndex(props, type, key, names, N, v);
    out = static_cast<E>(v);
}

// Another object named by a template property: "a/b" below `from`, ".." for the parent, "" or "." for itself.
SceneObject* ResolveObjectPath(SceneObject* from, std::string_view path);
// The path from `owner` down to `target` ("." for the owner itself); empty when target is not in its subtree.
std::string PathBelow(const SceneObject* owner, const SceneObject* target);

// For a copy constructor: a reference to an object outside the copied subtree is kept; one inside it
// becomes a path for the copy to resolve when it wakes (the copy's own part, not the original's).
template <typename T>
void CopyReference(const Component& original, const Ref<T>& from, Ref<T>& to, std::string& path) {
    T* target = from.Get();
    if (!target) return;
    std::string below = PathBelow(original.sceneObject(), target->sceneObject());
    if (below.empty())
        to = from;
    else if (path.empty())
        path = below;
}

}  // namespace engine::ui
