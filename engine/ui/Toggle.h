#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off control. A tap flips it (within a group, tapping the toggle that is on leaves it on unless the
// group allows switching off). The graphic (the check mark) is shown while it is on.
class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);

    std::string TypeName() const override { return "Toggle"; }

    Ref<Graphic> graphic;
    std::string graphicPath;  // from a template; resolved when the object is created
    std::string groupPath;    // likewise, the object carrying the ToggleGroup
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Set(bool value, bool sendCallback);
    void UpdateGraphic();

    Ref<ToggleGroup> m_group;
    bool m_isOn = false;
};

}  // namespace engine::ui
