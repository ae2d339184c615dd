/*
 * Keeps a growing record of triggers beside a pending list without duplicates, so one reset clears
 * a name however often it was set.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

namespace engine::ui {

void Animator::SetTrigger(const std::string& name) {
    m_triggers.push_back(name);
    if (!IsTriggerPending(name)) m_pending.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(m_pending, name); }

bool Animator::IsTriggerPending(const std::string& name) const {
    return std::find(m_pending.begin(), m_pending.end(), name) != m_pending.end();
}

bool Animator::GetBool(const std::string& name) const {
    const bool* v = m_bools.Find(name);
    // A bool never set reads as false.
    return v && *v;
}

}  // namespace engine::ui
