/*
 * Turns weak object handles into live objects for one step at a time: each helper that takes a
 * handle looks the object up again on every call, and does nothing or returns an empty result when
 * the object or the component it needs is missing. Screens bind their children first and pass
 * those handles on. FadeGraphic is the exception, working on a raw pointer. No state is kept here.
 */
#include "home/ScreenParts.h"

#include "app/MusicManager.h"
#include "app/widgets/EventTriggerListener.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace screen_parts {

engine::ObjectRef Bind(const engine::ObjectRef& root, const std::string& path) {
    engine::SceneObject* obj = root.Get();
    // A missing root gives an empty handle, so later helpers on it quietly do nothing.
    if (!obj) return {};
    return engine::ObjectRef(path.find('/') == std::string::npos ? obj->FindDeep(path) : obj->Find(path));
}

void OnClick(const engine::ObjectRef& ref, std::function<void()> fn, const void* key) {
    engine::SceneObject* obj = ref.Get();
    if (auto button = obj ? obj->GetComponent<engine::ui::Button>() : nullptr) button->onClick.Add(std::move(fn), key);
}

void OnTap(const engine::ObjectRef& ref, std::function<void()> fn) {
    // The listener passes the tapped object; the wrapper drops it so callers can hand over a plain
    // function.
    if (auto listener = EventTriggerListener::Get(ref.Get()))
        listener->onClick = [fn = std::move(fn)](engine::SceneObject*) { fn(); };
}

void SetActive(const engine::ObjectRef& ref, bool active) {
    if (auto obj = ref.Get()) obj->SetActive(active);
}

bool IsActive(const engine::ObjectRef& ref) {
    auto obj = ref.Get();
    return obj && obj->activeSelf();
}

// Use the result at once and keep the handle instead: the object may be gone by a later frame.
engine::ui::Text* TextOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    return obj ? obj->GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Image* ImageOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    return obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
}

void SetText(const engine::ObjectRef& ref, const std::string& text) {
    if (auto t = TextOf(ref)) t->text = text;
}

void SetPlainText(const engine::ObjectRef& ref, const std::string& text) {
    if (auto t = TextOf(ref)) {
        // The flag stays off afterwards, so later SetText calls on this object show tags as plain
        // characters too.
        t->richText = false;
        t->text = text;
    }
}

}  // namespace screen_parts

namespace screen_parts {

void FadeGraphic(engine::ui::Graphic* graphic, engine::Color to, float durationSec) {
    if (!graphic) return;
    // Both lambdas hold the raw pointer, so the tween is tied to the graphic itself and must not
    // outlive it.
    engine::TweenColor(
        engine::TweenTarget::Of(static_cast<engine::Component*>(graphic)), [graphic] { return graphic->color; },
        [graphic](engine::Color c) { graphic->color = c; }, to, durationSec);
}

}  // namespace screen_parts

namespace screen_parts {

void MoveDown(const engine::ObjectRef& ref, float by) {
    // The y axis points up, so moving down subtracts: -40 moved by 80 becomes -120.
    if (auto rect = ref.Get() ? ref.Get()->rectTransform() : nullptr) rect->anchoredPosition.y -= by;
}

void GrowHeader(const engine::ObjectRef& screen, float by) {
    engine::SceneObject* root = screen.Get();
    engine::SceneObject* bar = root ? root->Find("TopBg") : nullptr;
    if (auto rect = bar ? bar->rectTransform() : nullptr) rect->sizeDelta.y += by;
}

}  // namespace screen_parts
