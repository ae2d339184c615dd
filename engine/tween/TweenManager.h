#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Runs every tween once per frame, after routines and before layout (Engine::Step). Tweens advance in creation
// order; one made during an update (in a callback) first moves on the next frame. Callbacks run inside Update
// and may start or kill any tween, the one running included; ended tweens are freed after the update.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    void Update(float deltaSec, float unscaledDeltaSec);

    // A property through its getter (read when the delay is over) and setter, moved to `to` in durationSec.
    TweenHandle To(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float durationSec);
    TweenHandle To(TweenTarget target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                   float durationSec);
    TweenHandle To(TweenTarget target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                   float durationSec);
    TweenHandle To(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                   float durationSec);
    // Runs a tween of any kind (paths, punches and other custom animations).
    TweenHandle Add(std::unique_ptr<Tween> tween);
    SequenceHandle NewSequence();

    // Ends every tween animating `target` (and every sequence holding one); returns how many.
    template <typename T>
    int Kill(const T* target, bool complete = false) {
        return KillTarget(TweenTargetId(target), complete);
    }
    int KillTarget(const void* targetId, bool complete = false);
    void KillAll(bool complete = false);
    template <typename T>
    bool IsTweening(const T* target) const {
        return IsTweeningTarget(TweenTargetId(target));
    }
    bool IsTweeningTarget(const void* targetId) const;
    // Top-level tweens that are still running (sequences count once).
    size_t Count() const;

    // Takes a tween that has not started out of the manager for a sequence; null when it is not one of ours.
    std::unique_ptr<Tween> Release(Tween* tween);

private:
    void Sweep();

    std::vector<std::unique_ptr<Tween>> m_tweens;
    int m_depth = 0;
};

// The tweens of the current engine; null (with a log line) when there is none.
TweenManager* CurrentTweens();

}  // namespace engine
