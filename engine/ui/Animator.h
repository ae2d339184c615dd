#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"

namespace engine::ui {

// Stand-in for an animation state machine: it plays nothing and records what code asked of it.
class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;
    // A copy starts with an empty record.
    Animator(const Animator& other) : ComponentOf(other), controllerName(other.controllerName) {}

    std::string TypeName() const override { return "Animator"; }

    std::string controllerName;

    // Appends to the record of triggers and marks it pending.
    void SetTrigger(const std::string& name);
    // Clears a pending trigger (the record keeps it).
    void ResetTrigger(const std::string& name);
    bool IsTriggerPending(const std::string& name) const;
    // Every trigger set so far, in order.
    const std::vector<std::string>& triggers() const { return m_triggers; }
    void SetBool(const std::string& name, bool value) { m_bools.Set(name, value); }
    bool GetBool(const std::string& name) const;
    void Play(const std::string& state) { m_played.push_back(state); }
    const std::vector<std::string>& playedStates() const { return m_played; }

private:
    std::vector<std::string> m_triggers;
    std::vector<std::string> m_pending;
    std::vector<std::string> m_played;
    OrderedMap<std::string, bool> m_bools;
};

}  // namespace engine::ui
