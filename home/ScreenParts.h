#pragma once

#include <functional>
#include <string>

#include "app/MusicType.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Graphic;
class Image;
class Text;
}  // namespace engine::ui

// Small steps the dialogs and screens of the home share: children bound by name once, buttons wired, texts and
// marks set through weak handles that may have gone.
namespace screen_parts {

// The descendant of `root` named `path` ("a/b" is a path from root, a bare name is searched at any depth).
engine::ObjectRef Bind(const engine::ObjectRef& root, const std::string& path);
// Binds `fn` to the Button on the object; nothing when the object or its button is missing.
void OnClick(const engine::ObjectRef& ref, std::function<void()> fn, const void* key);
// Sets a tap relay on the object (assigned, so a second call replaces the first).
void OnTap(const engine::ObjectRef& ref, std::function<void()> fn);
void SetActive(const engine::ObjectRef& ref, bool active);
bool IsActive(const engine::ObjectRef& ref);
engine::ui::Text* TextOf(const engine::ObjectRef& ref);
engine::ui::Image* ImageOf(const engine::ObjectRef& ref);
void SetText(const engine::ObjectRef& ref, const std::string& text);
// Outside text (a peer's or the service's): shown as written, colour tags included.
void SetPlainText(const engine::ObjectRef& ref, const std::string& text);
// A notched screen: top-anchored parts move down by `by`, and the header bar "TopBg" grows by as much.
void MoveDown(const engine::ObjectRef& ref, float by);
void GrowHeader(const engine::ObjectRef& screen, float by);
// Moves the tint of an image or a text to `to`; it stops quietly when the graphic goes.
void FadeGraphic(engine::ui::Graphic* graphic, engine::Color to, float durationSec);

}  // namespace screen_parts
