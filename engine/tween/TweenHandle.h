#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// The fluent settings and controls shared by TweenHandle and SequenceHandle. A handle is weak: once its tween
// has ended (completed, killed, or its target destroyed) every call is a no-op and IsActive() is false.
// Settings take effect from the next update; delay, loops, ease and time mode belong to the top-level tween
// (a nested tween keeps only its ease and callbacks, its delay counting into its place in the sequence).
template <typename Self>
class TweenControls {
public:
    Self& SetEase(Ease ease) {
        if (auto t = m_tween.Get()) {
            t->m_ease = ease;
            t->m_customEase = false;
        }
        return self();
    }
    // Overshoot is the back overshoot, elastic amplitude or number of flashes; see Evaluate.
    Self& SetEase(Ease ease, float overshoot, float period = 0) {
        if (auto t = m_tween.Get()) {
            t->m_ease = ease;
            t->m_customEase = true;
            t->m_overshoot = overshoot;
            t->m_period = period;
        }
        return self();
    }
    Self& SetDelay(float delaySec) {
        if (auto t = Editable("SetDelay")) t->m_delay = delaySec > 0 ? delaySec : 0;
        return self();
    }
    // loops: the number of passes (1 plays once), -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto t = Editable("SetLoops")) {
            t->m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            t->m_loopType = type;
        }
        return self();
    }
    // True: the tween runs on real time, unaffected by the time scale.
    Self& SetUpdate(bool unscaledTime) {
        if (auto t = m_tween.Get()) t->m_unscaled = unscaledTime;
        return self();
    }
    // The end value is taken as an offset from the start value (read when the delay is over).
    Self& SetRelative(bool relative = true) {
        if (auto t = m_tween.Get()) t->m_relative = relative;
        return self();
    }
    // Runs once, after the end value is shown, inside TweenManager::Update; it may start and kill tweens.
    Self& OnComplete(std::function<void()> fn) {
        if (auto t = m_tween.Get()) t->m_onComplete = std::move(fn);
        return self();
    }
    // Runs after every update that moved the tween.
    Self& OnUpdate(std::function<void()> fn) {
        if (auto t = m_tween.Get()) t->m_onUpdate = std::move(fn);
        return self();
    }
    // Runs when a loop ends (at most once per update), the last one included.
    Self& OnStepComplete(std::function<void()> fn) {
        if (auto t = m_tween.Get()) t->m_onStepComplete = std::move(fn);
        return self();
    }

    // With complete, the tween first jumps to its end and runs its completion (endless ones just stop).
    // A nested tween's handle acts on its whole sequence.
    void Kill(bool complete = false) {
        if (auto t = m_tween.Get()) t->Kill(complete);
    }
    void Pause() {
        if (auto t = m_tween.Get()) t->Root()->m_paused = true;
    }
    void Play() {
        if (auto t = m_tween.Get()) t->Root()->m_paused = false;
    }
    bool IsActive() const { return m_tween.Get() != nullptr; }
    bool IsPlaying() const {
        auto t = m_tween.Get();
        return t && !t->Root()->m_paused;
    }
    explicit operator bool() const { return IsActive(); }
    Tween* tween() const { return m_tween.Get(); }

protected:
    TweenControls() = default;
    explicit TweenControls(Tween* tween) : m_tween(tween) {}
    Self& self() { return static_cast<Self&>(*this); }
    Tween* Editable(const char* what) {
        auto t = m_tween.Get();
        if (t && (t->m_parent || t->m_started)) {
            Log::Warning(std::string("Tween: ") + what + " on a running or nested tween is ignored");
            return nullptr;
        }
        return t;
    }

    Ref<Tween> m_tween;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* tween) : TweenControls(tween) {}
};

// A sequence under construction or running. Append, Join and Insert take tweens that have not started yet
// (made this frame), out of the manager's own list and into the timeline.
class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;
    SequenceHandle(Sequence* sequence, TweenManager* manager) : TweenControls(sequence), m_manager(manager) {}

    SequenceHandle& Append(const TweenHandle& tween) { return Add(tween.tween(), Where::Append, 0); }
    SequenceHandle& Append(const SequenceHandle& sequence) { return Add(sequence.tween(), Where::Append, 0); }
    SequenceHandle& Join(const TweenHandle& tween) { return Add(tween.tween(), Where::Join, 0); }
    SequenceHandle& Join(const SequenceHandle& sequence) { return Add(sequence.tween(), Where::Join, 0); }
    SequenceHandle& Insert(float atSec, const TweenHandle& tween) { return Add(tween.tween(), Where::Insert, atSec); }
    SequenceHandle& Insert(float atSec, const SequenceHandle& sequence) {
        return Add(sequence.tween(), Where::Insert, atSec);
    }
    SequenceHandle& AppendInterval(float sec) {
        if (auto s = sequence()) s->AppendInterval(sec);
        return *this;
    }
    SequenceHandle& AppendCallback(std::function<void()> fn) {
        if (auto s = sequence()) s->AppendCallback(std::move(fn));
        return *this;
    }
    SequenceHandle& InsertCallback(float atSec, std::function<void()> fn) {
        if (auto s = sequence()) s->InsertCallback(atSec, std::move(fn));
        return *this;
    }
    // Kill-by-target then also finds the sequence through this object.
    template <typename T>
    SequenceHandle& SetTarget(const T* target) {
        if (auto s = sequence()) s->SetTarget(TweenTarget::Of(target));
        return *this;
    }

    operator TweenHandle() const { return TweenHandle(tween()); }

private:
    enum class Where { Append, Join, Insert };
    Sequence* sequence() const { return static_cast<Sequence*>(m_tween.Get()); }
    SequenceHandle& Add(Tween* tween, Where where, float atSec);

    TweenManager* m_manager = nullptr;
};

}  // namespace engine
