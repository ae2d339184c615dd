/*
 * Turns linear progress into eased progress, one formula per curve. The short Evaluate picks
 * default parameters and forwards to the full one, which clamps t, computes most curves in place
 * and hands the elastic and flash curves to helpers. No state is kept, so a result depends on the
 * arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float Elastic(Ease ease, float t, float amplitude, float period) {
    // The ends are returned outright because the formula only comes near them: at t = 1 the
    // OutElastic wave still has a factor of 2^-10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period == 0) period = ease == Ease::InOutElastic ? 0.45f : 0.3f;
    float s;
    if (amplitude < 1) {
        amplitude = 1;
        // The phase shift makes the curve start at rest. With period 0.3, s is 0.075 and wave(0)
        // is sin(-pi/2) = -1, so OutElastic begins at -1 + 1 = 0.
        s = period / 4;
    } else {
        // Keeps amplitude * wave(0) at -1 for larger amplitudes too. The argument of asin stays
        // within 1 because smaller amplitudes were raised above.
        s = period / kTwoPi * std::asin(1 / amplitude);
    }
    auto wave = [&](float u) { return std::sin((u - s) * kTwoPi / period); };
    switch (ease) {
        case Ease::InElastic:
            return -(amplitude * std::pow(2.0f, 10 * (t - 1)) * wave(t - 1));
        case Ease::OutElastic:
            return amplitude * std::pow(2.0f, -10 * t) * wave(t) + 1;
        default:
            // Each half gets its own 0 to 1 range, and the halves meet at 0.5.
            t *= 2;
            if (t < 1) return -0.5f * amplitude * std::pow(2.0f, 10 * (t - 1)) * wave(t - 1);
            return 0.5f * amplitude * std::pow(2.0f, -10 * (t - 1)) * wave(t - 1) + 1;
    }
}

float FlashWave(float t, float flashes, float period) {
    if (flashes <= 0) flashes = 1;
    if (t <= 0) return 0;
    float stepLength = 1 / flashes;
    // Rounding up puts a boundary in the flash it ends. With 2 flashes, t = 0.5 is step 1 at its
    // peak of 1, and t = 0.75 is step 2 with local 0.5, giving 0.5.
    int step = static_cast<int>(std::ceil(t * flashes));
    if (step < 1) step = 1;
    float local = (t - stepLength * static_cast<float>(step - 1)) / stepLength;
    if (local > 1) local = 1;
    float res = step % 2 != 0 ? local : 1 - local;
    if (period != 0) {
        float k = static_cast<float>(step);
        // With 4 flashes and period 1 the weights are 1, 0.75, 0.5, 0.25; with period -1 they run
        // the other way.
        float weight = period > 0 ? 1 - (k - 1) / flashes : k / flashes;
        if (weight < 0) weight = 0;
        float mix = std::fabs(period) > 1 ? 1 : std::fabs(period);
        res += (res * weight - res) * mix;
    }
    return res;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The third parameter means amplitude for elastic curves, so they get 1 instead of the back
    // overshoot.
    float overshoot =
        (ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic) ? 1.0f : kDefaultOvershoot;
    return Evaluate(ease, t, overshoot, 0);
}

float Evaluate(Ease ease, float t, float overshoot, float period) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            // Both halves give 0.5 at the middle: 4 * 0.125 here and 0.5 * (-1) + 1 below.
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, a visible jump from rest.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
            return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InBack:
            // Negative until t passes s / (s + 1): with s = 1.70158, t = 0.5 gives about -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float k = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, t, overshoot, period);
        case Ease::Flash:
            return FlashWave(t, overshoot, period);
    }
    // Reached only by a value outside the enumerators.
    return t;
}

}  // namespace engine
