/*
 * Keeps a list of references to toggles and switches them through their own setters, which call
 * back into the group. Members come and go as toggles register and unregister, and the queries
 * skip references that have died.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (auto& t : m_toggles)
        if (t.Get() == toggle) return;
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also drops references to toggles that no longer exist.
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return !t.Get() || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Iterates over a copy because callbacks may register or unregister toggles, which would
    // invalidate the iteration.
    auto list = m_toggles;
    for (auto& ref : list) {
        Toggle* t = ref.Get();
        // A null `toggle` matches no member, so every one is turned off.
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : m_toggles)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Without this, the last toggle to go off would find none on and turn itself back on.
    // Callbacks run while the flag is still raised.
    allowSwitchOff = true;
    NotifyToggleOn(nullptr, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (auto& t : m_toggles)
        if (t) {
            // Goes through the setter, so the toggle's graphic and listeners follow; the first
            // living member in registration order is chosen.
            t->SetIsOn(true);
            return;
        }
}

}  // namespace engine::ui
