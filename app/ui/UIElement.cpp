#include "app/ui/UIElement.h"

#include "app/services/TimeManager.h"
#include "app/widgets/EventTriggerListener.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

engine::Routine WaitThen(double seconds, engine::Ref<UIElement> element, std::function<void()> fn) {
    co_await engine::WaitSeconds{seconds};
    if (UIElement* alive = element.Get(); alive && alive->sceneObject.Get()) fn();
}

}  // namespace

engine::ObjectRef UIElement::Bind(const engine::ObjectRef& root, const std::string& path) const {
    engine::SceneObject* obj = root.Get();
    if (!obj) return {};
    engine::SceneObject* found = path.find('/') == std::string::npos ? obj->FindDeep(path) : obj->Find(path);
    if (!found) engine::Log::Error(name + ": no object \"" + path + "\" under \"" + obj->name() + "\"");
    return engine::ObjectRef(found);
}

void UIElement::OnClick(const engine::ObjectRef& ref, std::function<void()> fn) {
    engine::SceneObject* obj = ref.Get();
    if (auto button = obj ? obj->GetComponent<engine::ui::Button>() : nullptr) button->onClick.Add(std::move(fn), this);
}

void UIElement::OnTap(const engine::ObjectRef& ref, std::function<void()> fn) {
    if (auto listener = EventTriggerListener::Get(ref.Get()))
        listener->onClick = [fn = std::move(fn)](engine::SceneObject*) { fn(); };
}

void UIElement::SetText(const engine::ObjectRef& ref, const std::string& text) {
    if (auto t = TextOf(ref)) t->text = text;
}

void UIElement::SetPlainText(const engine::ObjectRef& ref, const std::string& text) {
    if (auto t = TextOf(ref)) {
        t->richText = false;
        t->text = text;
    }
}

void UIElement::SetActive(const engine::ObjectRef& ref, bool active) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(active);
}

bool UIElement::IsActive(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    return obj && obj->activeSelf();
}

engine::ui::Text* UIElement::TextOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    return obj ? obj->GetComponent<engine::ui::Text>() : nullptr;
}

std::string UIElement::GetText(const engine::ObjectRef& ref) {
    auto t = TextOf(ref);
    return t ? t->text : std::string();
}

engine::ui::Image* UIElement::ImageOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    return obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
}

void UIElement::FadeGraphic(engine::ui::Graphic* graphic, engine::Color to, float durationSec) {
    if (!graphic) return;
    engine::TweenColor(
        engine::TweenTarget::Of(static_cast<engine::Component*>(graphic)), [graphic] { return graphic->color; },
        [graphic](engine::Color c) { graphic->color = c; }, to, durationSec);
}

void UIElement::SetTrigger(const engine::ObjectRef& ref, const std::string& trigger) {
    engine::SceneObject* obj = ref.Get();
    if (auto animator = obj ? obj->GetComponent<engine::ui::Animator>() : nullptr) animator->SetTrigger(trigger);
}

void UIElement::After(double seconds, std::function<void()> fn) {
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(host, WaitThen(seconds, engine::Ref<UIElement>(this), std::move(fn)));
}
