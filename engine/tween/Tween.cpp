/*
 * Turns a time since creation into the value a tween shows and the callbacks it runs. GoTo does
 * the work for the manager's clock, for a sequence's local times (backwards too) and for a
 * completing Kill: it waits out the delay, calls Startup once, finds the pass, then calls Apply.
 * Callbacks follow in the order update, step, completion, and a kill on the way stops the rest.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Tween::~Tween() { m_token->alive = false; }

double Tween::TotalDuration() const {
    if (m_loops < 0) return std::numeric_limits<double>::infinity();
    return m_delay + m_duration * m_loops;
}

float Tween::EaseAt(float u) const {
    return m_customEase ? Evaluate(m_ease, u, m_overshoot, m_period) : Evaluate(m_ease, u);
}

Tween* Tween::Root() {
    Tween* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

void Tween::MarkKilled() {
    m_killed = true;
    m_token->alive = false;
}

void Tween::EndQuietly() { Root()->Kill(false); }

void Tween::Kill(bool complete) {
    if (m_parent) {
        Root()->Kill(complete);
        return;
    }
    // A kill from a callback of the completing pass is part of this kill.
    if (m_killed || m_completing) return;
    // An endless tween has no end to jump to. While m_completing is set, kills from callbacks
    // return at once and the MarkKilled below ends the tween.
    if (complete && m_loops >= 0) {
        m_completing = true;
        GoTo(TotalDuration());
        m_completing = false;
    }
    MarkKilled();
}

void Tween::GoTo(double t) {
    double total = TotalDuration();
    if (t > total) t = total;
    if (t < 0) t = 0;
    if (m_killed || (m_pos >= 0 && t == m_pos)) return;
    m_pos = t;
    // Moving back from the end lets a nested tween complete again when its sequence replays it.
    if (t < total) m_completed = false;
    if (!m_started) {
        if (t < m_delay) return;
        m_started = true;
        if (!m_target.Alive() || !Startup()) {
            EndQuietly();
            return;
        }
    } else if (!m_target.Alive()) {
        EndQuietly();
        return;
    }

    double local = t - m_delay;
    if (local < 0) local = 0;
    int lastLoop = m_loops < 0 ? std::numeric_limits<int>::max() : m_loops - 1;
    int loop;
    double inPass;
    if (m_duration <= 0) {
        loop = m_loops < 0 ? 0 : lastLoop;
        inPass = 0;
    } else {
        // Rounding up and taking one off keeps an exact boundary in the earlier pass: with
        // duration 2, local 4 gives pass 1 at 2 s, while 4.5 gives pass 2 at 0.5 s. Local 0 gives
        // -1, raised to pass 0.
        double passes = std::ceil(local / m_duration) - 1;
        loop = passes < 0 ? 0 : (passes > lastLoop ? lastLoop : static_cast<int>(passes));
        inPass = std::clamp(local - m_duration * loop, 0.0, m_duration);
    }
    // A first update that lands past the first pass still finishes the passes it skipped.
    int previousLoop = m_loop < 0 ? 0 : m_loop;
    if (loop != previousLoop) {
        m_loop = previousLoop;
        OnLoopChange(previousLoop, loop);
        if (m_killed) return;
    }
    m_loop = loop;
    bool backwards = m_loopType == LoopType::Yoyo && loop % 2 == 1;
    m_passTime = backwards ? m_duration - inPass : inPass;
    float u = m_duration <= 0 ? (backwards ? 0.0f : 1.0f) : static_cast<float>(m_passTime / m_duration);
    Apply(EaseAt(u), u, loop);
    if (m_killed) return;

    if (m_onUpdate) {
        m_onUpdate();
        if (m_killed) return;
    }
    // m_completed keeps the final step and completion from running again at the end. Stepping back
    // to an earlier pass runs no step callback.
    bool finished = t >= total && !m_completed;
    if (m_onStepComplete && (loop > previousLoop || finished)) {
        m_onStepComplete();
        if (m_killed) return;
    }
    if (finished) {
        m_completed = true;
        if (m_onComplete) {
            // A nested tween completes once per pass of its sequence, so the callback is kept.
            auto done = m_parent ? m_onComplete : std::move(m_onComplete);
            done();
        }
    }
}

}  // namespace engine
