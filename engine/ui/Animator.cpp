/*
 * Turns a named trigger into tweens on the parts below the animator's object, and undoes them when
 * it is switched off. PlayState notes where a part stands before its first motion, and OnDisabled
 * uses those notes to put it back, so the notes must be taken before any tween starts.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/SceneTweens.h"

namespace engine::ui {

void Animator::SetTrigger(const std::string& name) {
    m_triggers.push_back(name);
    if (!IsTriggerPending(name)) m_pending.push_back(name);
    if (const auto* motions = states.Find(name)) PlayState(*motions);
}

void Animator::PlayState(const std::vector<Motion>& motions) {
    SceneObject* self = sceneObject();
    if (!self) return;
    for (const Motion& m : motions) {
        SceneObject* part = m.path.empty() ? self : self->Find(m.path);
        if (!part) continue;
        // Noted once per part: a second note, taken mid-motion, would replace the resting place
        // with a moved one.
        const bool known =
            std::any_of(m_moved.begin(), m_moved.end(), [&](const Moved& k) { return k.part.Get() == part; });
        if (!known) m_moved.push_back({Ref<SceneObject>(part), part->localPosition(), part->localScale()});
        // Targets are fixed now, not after the delay: from x 100, a `by` of -30 heads for 70.
        const Vec3 at = part->localPosition();
        TweenHandle tween;
        if (m.property == "x")
            tween = TweenLocalX(part, at.x + m.by, m.duration);
        else if (m.property == "y")
            tween = TweenLocalY(part, at.y + m.by, m.duration);
        else if (m.property == "scale")
            tween = TweenScale(part, m.to, m.duration);
        else
            continue;
        tween.SetEase(m.ease).SetDelay(m.delay);
    }
}

void Animator::OnDisabled() {
    for (const Moved& k : m_moved) {
        SceneObject* part = k.part.Get();
        if (!part) continue;
        // Tweens end first, or one still running would move the part off its restored place.
        KillTweens(part);
        part->SetLocalPosition(k.position);
        part->SetLocalScale(k.scale);
    }
    m_moved.clear();
}

void Animator::ResetTrigger(const std::string& name) { std::erase(m_pending, name); }

bool Animator::IsTriggerPending(const std::string& name) const {
    return std::find(m_pending.begin(), m_pending.end(), name) != m_pending.end();
}

bool Animator::GetBool(const std::string& name) const {
    const bool* v = m_bools.Find(name);
    return v && *v;
}

}  // namespace engine::ui
