#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Small steps the shop's screens share on their template objects; each does nothing when the object is missing.
namespace uibits {

// A child by path ("a/b/c") or, for a plain name, anywhere below `root` (inactive ones included).
engine::ObjectRef Find(engine::SceneObject* root, const std::string& path);
inline engine::ObjectRef Find(const engine::ObjectRef& root, const std::string& path) { return Find(root.Get(), path); }
void SetText(const engine::ObjectRef& object, const std::string& text);
std::string TextOf(const engine::ObjectRef& object);
void SetActive(const engine::ObjectRef& object, bool active);
void SetActive(engine::SceneObject* root, const std::string& path, bool active);
// Adds `fn` to the object's button; false when it has none.
bool OnClick(const engine::ObjectRef& object, std::function<void()> fn);
// Moves the object down by `units`: its local position, or its anchored position.
void MoveDown(const engine::ObjectRef& object, float units, bool anchored);

// On a notched phone the top bar "TopBg" of a screen grows down by `units` so what moved down stays on it.
void GrowTopBar(engine::SceneObject* root, float units);

}  // namespace uibits
