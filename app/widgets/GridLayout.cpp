/*
 * Positions the children line by line when their count changes and then sizes its own rect to
 * them. OnEnabled zeroes the stored count so that a later tick lays out afresh, and CentreAfter
 * waits before it reads the maxX which that tick worked out.
 */
#include "app/widgets/GridLayout.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"

namespace {

engine::Routine CentreAfter(GridLayout* layout) {
    co_await engine::WaitSeconds{0.1};
    if (auto rt = layout->sceneObject()->rectTransform()) rt->anchoredPosition = {layout->maxX * -0.5f, 133};
}

}  // namespace

void GridLayout::OnCreated() {
    if (auto rt = sceneObject()->rectTransform()) initVector2 = rt->offsetMax();
}

void GridLayout::OnEnabled() {
    childCount = 0;
    maxX = 0;
    engine::TweenLocalX(sceneObject(), -455, 1).SetDelay(0.3f);
    engine::StartRoutine(this, CentreAfter(this));
}

void GridLayout::OnTick() {
    auto* self = sceneObject();
    size_t count = self->childCount();
    if (count == childCount) return;
    childCount = count;
    int32_t cols = std::max(columns, 1);
    int32_t n = static_cast<int32_t>(count);
    // Seven children in 2 columns give 3 + 1 = 4 per line, so lines of 4 and 3. Without children
    // rows is 0, but the loop that divides by it does not run.
    rows = n / cols + n % cols;
    // Each layout measures its own width, so re-laying out in one enabled period does not widen it.
    maxX = 0;
    engine::SceneObject* previous = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        auto child = self->GetChild(static_cast<size_t>(i));
        float x = leftOffset;
        if (i % rows != 0 && previous) {
            float width = previous->rectTransform() ? previous->rectTransform()->rect().width : 0;
            x = previous->localPosition().x + width + static_cast<float>(hSpacing);
        }
        float y = -100.0f - static_cast<float>(i / rows * vSpacing);
        child->SetLocalPosition({x, y, 0});
        maxX = std::max(maxX, x);
        previous = child;
    }
    // Up to here maxX is the largest x given to a child, without that child's width.
    maxX += 250;
    if (auto rt = self->rectTransform()) {
        rt->SetSizeWithCurrentAnchors(true, maxX);
        rt->SetSizeWithCurrentAnchors(false, 300);
    }
}
