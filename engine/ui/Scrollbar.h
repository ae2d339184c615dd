#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A bar whose handle covers `size` of its length at `value` (0..1). Setting the value moves the handle and
// tells onValueChanged (a scroll view bound to the bar scrolls with it).
class Scrollbar : public ComponentOf<Scrollbar, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other);

    std::string TypeName() const override { return "Scrollbar"; }

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handleRect;
    std::string handleRectPath;
    int numberOfSteps = 0;
    Event<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return m_size; }
    void SetSize(float size);

    void OnCreated() override;

private:
    void Set(float value, bool sendCallback);
    void UpdateHandle();

    float m_value = 0;
    float m_size = 0.2f;
};

}  // namespace engine::ui
