/*
 * Owns the top-level tweens, advances them each update and frees the ended ones. Ending a tween
 * only marks it; its slot stays in m_tweens until Sweep, which is held back while m_depth shows an
 * Update in progress. SequenceHandle::Add moves a tween that has not started from this list into a
 * sequence through Release, which leaves an empty slot, so loops over the list test for null.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/PropertyTween.h"

namespace engine {

TweenManager::~TweenManager() {
    // Mark everything dead first so that no destructor of a capture sees a half-torn list.
    for (auto& t : m_tweens)
        if (t) t->MarkKilled();
    m_tweens.clear();
}

void TweenManager::Update(float deltaSec, float unscaledDeltaSec) {
    ++m_depth;
    // The count is fixed up front, so tweens made by callbacks wait for the next update. Access is
    // by index because adding one can reallocate the vector; the tweens themselves stay where they
    // are.
    size_t count = m_tweens.size();
    for (size_t n = 0; n < count; ++n) {
        Tween* t = m_tweens[n].get();
        if (!t || t->m_killed) continue;
        // Tested before the pause flag, so a paused tween also ends when its target is destroyed.
        if (!t->m_target.Alive()) {
            t->Kill(false);  // destroyed target: no completion, even while waiting out a delay
            continue;
        }
        if (t->m_paused) continue;
        t->m_elapsed += t->m_unscaled ? unscaledDeltaSec : deltaSec;
        t->GoTo(t->m_elapsed);
        // Marked only after GoTo returns, so the tween's handle is still active inside its
        // completion callback.
        if (t->m_completed && !t->m_killed) t->MarkKilled();
    }
    --m_depth;
    if (m_depth == 0) Sweep();
}

// Packs the survivors forward in their old order, which keeps the update order. From live A, ended
// B, live C and an empty slot, the list becomes A, C, and B is freed when `ended` goes out of
// scope.
void TweenManager::Sweep() {
    auto dead = [](const std::unique_ptr<Tween>& t) { return !t || t->m_killed; };
    auto first = std::find_if(m_tweens.begin(), m_tweens.end(), dead);
    if (first == m_tweens.end()) return;
    // Destructors of captured state may start or kill tweens: take the ended ones out first, then free them.
    std::vector<std::unique_ptr<Tween>> ended;
    auto out = first;
    for (auto it = first; it != m_tweens.end(); ++it) {
        if (dead(*it)) {
            if (*it) ended.push_back(std::move(*it));
        } else {
            *out++ = std::move(*it);
        }
    }
    m_tweens.erase(out, m_tweens.end());
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
    if (!tween) return {};
    Tween* raw = tween.get();
    m_tweens.push_back(std::move(tween));
    return TweenHandle(raw);
}

TweenHandle TweenManager::To(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter,
                             float to, float durationSec) {
    return Add(std::make_unique<PropertyTween<float>>(std::move(target), std::move(getter), std::move(setter), to,
                                                      durationSec));
}

TweenHandle TweenManager::To(TweenTarget target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                             Vec2 to, float durationSec) {
    return Add(std::make_unique<PropertyTween<Vec2>>(std::move(target), std::move(getter), std::move(setter), to,
                                                     durationSec));
}

TweenHandle TweenManager::To(TweenTarget target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                             Vec3 to, float durationSec) {
    return Add(std::make_unique<PropertyTween<Vec3>>(std::move(target), std::move(getter), std::move(setter), to,
                                                     durationSec));
}

TweenHandle TweenManager::To(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter,
                             Color to, float durationSec) {
    return Add(std::make_unique<PropertyTween<Color>>(std::move(target), std::move(getter), std::move(setter), to,
                                                      durationSec));
}

// The handle also gets the manager, which it needs to take added tweens out of the list. Items
// have to be added before an update starts the sequence; an empty one without a delay completes in
// its first update.
SequenceHandle TweenManager::NewSequence() {
    auto s = std::make_unique<Sequence>();
    Sequence* raw = s.get();
    m_tweens.push_back(std::move(s));
    return SequenceHandle(raw, this);
}

// Counts top-level tweens: a sequence with three nested tweens on the target is killed whole and
// adds one. Tweens started by completion callbacks lie past the fixed count and are not visited.
int TweenManager::KillTarget(const void* targetId, bool complete) {
    if (!targetId) return 0;
    int killed = 0;
    size_t count = m_tweens.size();
    for (size_t n = 0; n < count; ++n) {
        Tween* t = m_tweens[n].get();
        if (!t || t->m_killed || !t->HasTarget(targetId)) continue;
        t->Kill(complete);
        ++killed;
    }
    if (m_depth == 0) Sweep();
    return killed;
}

void TweenManager::KillAll(bool complete) {
    size_t count = m_tweens.size();
    for (size_t n = 0; n < count; ++n) {
        Tween* t = m_tweens[n].get();
        if (t && !t->m_killed) t->Kill(complete);
    }
    if (m_depth == 0) Sweep();
}

// Tweens that are paused or still waiting out their delay count as well.
bool TweenManager::IsTweeningTarget(const void* targetId) const {
    if (!targetId) return false;
    for (auto& t : m_tweens)
        if (t && !t->m_killed && t->HasTarget(targetId)) return true;
    return false;
}

size_t TweenManager::Count() const {
    size_t n = 0;
    for (auto& t : m_tweens)
        if (t && !t->m_killed) ++n;
    return n;
}

// Hands ownership to the caller, or returns null when the tween has started, has ended or is not
// in this list, as with one already nested. The search runs from the back because tweens just made
// sit there.
std::unique_ptr<Tween> TweenManager::Release(Tween* tween) {
    if (!tween || tween->m_started || tween->m_killed) return nullptr;
    for (auto it = m_tweens.rbegin(); it != m_tweens.rend(); ++it) {
        if (it->get() == tween) return std::move(*it);  // the empty slot is swept later
    }
    return nullptr;
}

SequenceHandle& SequenceHandle::Add(Tween* tween, Where where, float atSec) {
    auto s = sequence();
    if (!s || !m_manager) return *this;
    // Checked before Release, so a tween offered too late stays with the manager and plays on its
    // own.
    if (!s->Accepts()) {
        Log::Warning("Tween sequence: items added after the sequence started are ignored");
        return *this;
    }
    // A sequence added to itself is turned down here, before Release could take it out of the
    // manager's list.
    auto owned = tween == s ? nullptr : m_manager->Release(tween);
    if (!owned) {
        Log::Warning("Tween sequence: only a tween that has not started can be added");
        return *this;
    }
    bool placed = where == Where::Append ? s->Append(std::move(owned))
                  : where == Where::Join ? s->Join(std::move(owned))
                                         : s->Insert(atSec, std::move(owned));
    (void)placed;  // a refused tween is freed here; Place logged why
    return *this;
}

// The result can be null, so callers have to test it, as KillTweens does.
TweenManager* CurrentTweens() {
    if (auto e = Engine::Current()) return &e->tweens();
    Log::Error("Tweens: no engine is running");
    return nullptr;
}

}  // namespace engine
