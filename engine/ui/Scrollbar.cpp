/*
 * Turns a value and a size, both kept in 0..1, into anchors for the handle. Value changes pass
 * through Set, which clamps, snaps and drops repeats; they, size changes and creation all end in
 * UpdateHandle.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiJson.h"

namespace engine::ui {

// Listeners of onValueChanged are not copied, so a clone starts with none.
Scrollbar::Scrollbar(const Scrollbar& other)
    : ComponentOf(other),
      direction(other.direction),
      handleRectPath(other.handleRectPath),
      numberOfSteps(other.numberOfSteps),
      m_value(other.m_value),
      m_size(other.m_size) {
    CopyReference(other, other.handleRect, handleRect, handleRectPath);
}

void Scrollbar::OnCreated() {
    Selectable::OnCreated();
    if (!handleRectPath.empty())
        if (auto o = ResolveObjectPath(sceneObject(), handleRectPath)) handleRect = o->rectTransform();
    UpdateHandle();
}

void Scrollbar::Set(float value, bool sendCallback) {
    float v = Clamp01(value);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5; 0 or 1 steps leave the value continuous.
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    // Compared after snapping, so a listener that sets the same value back ends here instead of
    // recursing.
    if (v == m_value) return;
    m_value = v;
    UpdateHandle();
    if (sendCallback) onValueChanged.Raise(m_value);
}

void Scrollbar::SetSize(float size) {
    m_size = Clamp01(size);
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // The handle travels over the part it does not cover: value 0.25 with size 0.2 starts at 0.2,
    // or at 0.6 when reversed.
    float start = (reverse ? 1 - m_value : m_value) * (1 - m_size);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    if (vertical) {
        h->anchorMin = {0, start};
        h->anchorMax = {1, start + m_size};
    } else {
        h->anchorMin = {start, 0};
        h->anchorMax = {start + m_size, 1};
    }
}

}  // namespace engine::ui
