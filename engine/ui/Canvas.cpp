/*
 * Works out where a canvas sits in the hierarchy and fits root canvases to the screen. Root
 * status, scale and draw order all come from ParentCanvas steps upwards, so none is cached and
 * each follows reparenting. ApplyScreenLayout writes the result to the object's transform, for
 * root canvases only.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui {

namespace {

// The search starts at the parent object, since starting at its own would find `c` itself.
Canvas* ParentCanvas(const Canvas& c) {
    SceneObject* o = c.sceneObject();
    if (!o || !o->parent()) return nullptr;
    return o->parent()->GetComponentInParent<Canvas>();
}

}  // namespace

Vec2 ScreenSizeOf(const Component& component) {
    const Engine* e = component.engine();
    if (!e) return {static_cast<float>(Engine::kDefaultScreenWidth), static_cast<float>(Engine::kDefaultScreenHeight)};
    return {static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight())};
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    auto scaler = root->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(ScreenSizeOf(*this)) : 1.0f;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    // Stops at the first overriding canvas or at the root, whose own order counts.
    while (!c->overrideSorting) {
        Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return c->sortingOrder;
}

void Canvas::ApplyScreenLayout() {
    SceneObject* o = sceneObject();
    if (!o || !isRootCanvas()) return;
    RectTransform* rt = o->rectTransform();
    if (!rt) rt = o->AddComponent<RectTransform>();
    Vec2 screen = ScreenSizeOf(*this);
    float s = scaleFactor();
    rt->isRootCanvas = true;
    // With the scaler's defaults, a 540x960 screen gives s = 0.5 and a 1080x1920 rectangle, which
    // the 0.5 scale shrinks back to the screen.
    rt->rootSize = {screen.x / s, screen.y / s};
    rt->pivot = {0.5f, 0.5f};
    // Only touch what changed: moving marks the layout dirty again.
    Vec3 pos{screen.x / 2, screen.y / 2, 0};
    if (!(o->localPosition() == pos)) o->SetLocalPosition(pos);
    Vec3 scale{s, s, 1};
    if (!(o->localScale() == scale)) o->SetLocalScale(scale);
    if (!(o->localEulerAngles() == Vec3{})) o->SetLocalEulerAngles({});
}

void Canvas::OnCreated() { ApplyScreenLayout(); }
void Canvas::OnEnabled() { ApplyScreenLayout(); }

}  // namespace engine::ui
