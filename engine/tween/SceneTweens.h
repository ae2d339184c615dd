#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class SceneObject;

// Ready-made tweens on the TweenManager of the engine the target is in (those without an object target: the live
// engine's). The target is the scene object (or the colour component) for kill-by-target; once it is destroyed the
// tween ends without its completion, while deactivating it changes nothing. Start values are read when the delay
// is over. A null target, or no engine, gives an empty handle and a log line.

TweenHandle TweenLocalX(SceneObject* object, float to, float durationSec);
TweenHandle TweenLocalY(SceneObject* object, float to, float durationSec);
TweenHandle TweenLocalPosition(SceneObject* object, Vec3 to, float durationSec);
TweenHandle TweenScale(SceneObject* object, float to, float durationSec);  // uniform: x, y and z
TweenHandle TweenScale(SceneObject* object, Vec3 to, float durationSec);
TweenHandle TweenScaleX(SceneObject* object, float to, float durationSec);
TweenHandle TweenScaleY(SceneObject* object, float to, float durationSec);
// Local Euler angles in degrees, moved as plain numbers: -358 spins almost a full turn, 540 one and a half.
TweenHandle TweenRotationZ(SceneObject* object, float toDegrees, float durationSec);
TweenHandle TweenRotationY(SceneObject* object, float toDegrees, float durationSec);

enum class PathSpace { Local, World };
// From the position at the start through every point in order, in straight lines at constant speed (the eased
// progress is the share of the whole length travelled).
TweenHandle TweenPath(SceneObject* object, std::vector<Vec3> points, float durationSec,
                      PathSpace space = PathSpace::World);

// Shakes the scale around its start value and comes back to it. The shake has max(2, vibrato x duration) equal
// segments: +punch, then alternately -punch x elasticity and +punch, fading linearly, and finally the start
// value again; each segment runs the tween's ease.
TweenHandle PunchScale(SceneObject* object, Vec3 punch, float durationSec, int vibrato = 10, float elasticity = 1);

// Colour and alpha through a getter and setter, for components this library does not know.
TweenHandle TweenColor(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float durationSec);
TweenHandle TweenAlpha(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, float to,
                       float durationSec);
// Colour and alpha of a component implementing ColorTarget (an image, a text); it is the kill-by-target target.
TweenHandle TweenColor(ColorTarget* target, Color to, float durationSec);
TweenHandle TweenAlpha(ColorTarget* target, float to, float durationSec);
// Every ColorTarget under `root`, root and inactive objects included, found when the delay is over; each moves
// from its own start colour (or alpha). The target is `root`; parts destroyed meanwhile are skipped.
TweenHandle TweenSubtreeColor(SceneObject* root, Color to, float durationSec);
TweenHandle TweenSubtreeAlpha(SceneObject* root, float to, float durationSec);

SequenceHandle NewSequence();
// Kill-by-target on the live engine; returns how many tweens ended.
template <typename T>
int KillTweens(const T* target, bool complete = false) {
    auto tweens = CurrentTweens();
    return tweens ? tweens->Kill(target, complete) : 0;
}

}  // namespace engine
