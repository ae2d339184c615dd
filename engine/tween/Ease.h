#pragma once

namespace engine {

// The standard easing curves (Robert Penner's formulas). OutQuad is the default of every property tween.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Flash,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t in [0, 1] (t is clamped). Back and elastic leave [0, 1] on the way.
// The two-argument form uses the usual constants: back overshoot 1.70158, elastic amplitude 1 with period 0.3
// (0.45 for InOutElastic), and Flash with 1.70158 flashes and period 0.
float Evaluate(Ease ease, float t);

// `overshoot` is the back overshoot, the elastic amplitude (below 1 counts as 1) and the number of flashes;
// `period` is the elastic period (0 picks the default) and the flash weighting.
// Flash is a triangle wave of `overshoot` flashes of equal length: odd flashes run 0 -> 1 and even ones 1 -> 0, so
// a whole odd number of flashes ends at 1 and an even one at 0 (a fractional count stops part-way through the
// last flash). Period 0 keeps every flash full; a positive period (up to 1) fades later flashes and a negative one
// early ones: flash k (from 1) of n is scaled by 1 - (k - 1) / n, or by k / n, mixed in by |period|.
float Evaluate(Ease ease, float t, float overshoot, float period);

}  // namespace engine
