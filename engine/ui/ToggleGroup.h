#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff off, also at least one once any is on.
class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : ComponentOf(other), allowSwitchOff(other.allowSwitchOff) {}

    std::string TypeName() const override { return "ToggleGroup"; }

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off (with their callbacks when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With allowSwitchOff off and nothing on, turns the first toggle on.
    void EnsureValidState();

    void OnStarted() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine::ui
