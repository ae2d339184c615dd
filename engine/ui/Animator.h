#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine::ui {

// Stand-in for an animation state machine: it records what code asked of it, and a trigger that names one of its
// states plays that state's motions (tweens of parts below it). A part a state moved goes back where it stood
// when the animator's object is switched off, so the next showing starts from the template's layout.
class Animator : public ComponentOf<Animator> {
public:
    // One part's move: `path` below the animator's object ("" for the object itself), the property ("x" and "y"
    // move the local position by `by`; "scale" scales uniformly to `to`), after `delay` for `duration` seconds.
    struct Motion {
        std::string path;
        std::string property;
        float by = 0;
        float to = 1;
        float delay = 0;
        float duration = 0.5f;
        Ease ease = Ease::OutQuad;
    };

    Animator() = default;
    // A copy starts with an empty record; it keeps the states.
    Animator(const Animator& other) : ComponentOf(other), controllerName(other.controllerName), states(other.states) {}

    std::string TypeName() const override { return "Animator"; }

    std::string controllerName;
    // Trigger name -> the motions it plays.
    OrderedMap<std::string, std::vector<Motion>> states;

    void OnDisabled() override;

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
    struct Moved {
        Ref<SceneObject> part;
        Vec3 position;
        Vec3 scale;
    };
    void PlayState(const std::vector<Motion>& motions);

    std::vector<Moved> m_moved;
    std::vector<std::string> m_triggers;
    std::vector<std::string> m_pending;
    std::vector<std::string> m_played;
    OrderedMap<std::string, bool> m_bools;
};

}  // namespace engine::ui
