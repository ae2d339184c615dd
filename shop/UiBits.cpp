/*
 * Looks up objects of a screen's template and changes their text, visibility, click handlers and
 * position. Find may return an empty reference; the other helpers resolve what they are given and
 * skip the work when the object or the component they need is absent, so a lookup can be passed
 * straight on without a check in between.
 */
#include "shop/UiBits.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace uibits {

engine::ObjectRef Find(engine::SceneObject* root, const std::string& path) {
    if (!root) return {};
    return engine::ObjectRef(path.find('/') == std::string::npos ? root->FindDeep(path) : root->Find(path));
}

void SetText(const engine::ObjectRef& object, const std::string& text) {
    engine::SceneObject* obj = object.Get();
    if (auto t = obj ? obj->GetComponent<engine::ui::Text>() : nullptr) t->text = text;
}

std::string TextOf(const engine::ObjectRef& object) {
    engine::SceneObject* obj = object.Get();
    // A missing object, a missing Text component and an empty text all give "", so a caller cannot
    // tell them apart.
    auto t = obj ? obj->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : std::string();
}

void SetActive(const engine::ObjectRef& object, bool active) {
    if (engine::SceneObject* obj = object.Get()) obj->SetActive(active);
}

void SetActive(engine::SceneObject* root, const std::string& path, bool active) { SetActive(Find(root, path), active); }

bool OnClick(const engine::ObjectRef& object, std::function<void()> fn) {
    engine::SceneObject* obj = object.Get();
    auto button = obj ? obj->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return false;
    button->onClick.Add(std::move(fn));
    return true;
}

void MoveDown(const engine::ObjectRef& object, float units, bool anchored) {
    engine::SceneObject* obj = object.Get();
    if (!obj) return;
    // An anchored move on an object without a RectTransform falls through to the local position.
    if (auto rect = obj->rectTransform(); anchored && rect) {
        rect->anchoredPosition.y -= units;
        return;
    }
    auto p = obj->localPosition();
    obj->SetLocalPosition({p.x, p.y - units, p.z});
}

void GrowTopBar(engine::SceneObject* root, float units) {
    engine::SceneObject* bar = Find(root, "TopBg").Get();
    auto rect = bar ? bar->rectTransform() : nullptr;
    if (!rect) return;
    rect->sizeDelta.y += units;
    // With the pivot in the middle, 60 more units of height put 30 above and 30 below; moving down
    // by 30 keeps the top edge where it was.
    rect->anchoredPosition.y -= units / 2;
}

}  // namespace uibits
