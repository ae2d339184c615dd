/*
 * Compares the engine's float easing curves with double-precision formulas written out here, so an
 * error has to occur in both places to go unnoticed. Reference supplies the expected value and
 * kAll drives the loops over the eases. Fixed numbers then pin a few values independently of
 * Reference, and the last tests cover clamping and the optional arguments that reshape Flash, Back
 * and Elastic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Reference curves written out independently in their textbook closed forms.
constexpr double kPi = 3.14159265358979323846;
// The overshoot of the Back curves. InBack at t = 1 is c3 - c1 = 1, so the curve still ends on
// target however large the overshoot is.
constexpr double c1 = 1.70158;
constexpr double c2 = c1 * 1.525;
constexpr double c3 = c1 + 1;
// Angular steps for the elastic sines. With t * 10 inside the sine, c4 gives one swing per 0.3 of
// t; with 20 * t, c5 gives one per 0.225, which is 0.45 of each half's own time.
constexpr double c4 = 2 * kPi / 3;
constexpr double c5 = 2 * kPi / 4.5;

double Reference(Ease e, double t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return std::pow(t, 4);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Ease::InExpo:
            // The exact zero is needed: the formula alone gives 2^-10, about 0.00098, at t = 0,
            // far outside the 1e-5 tolerance. OutExpo has the mirrored case at t = 1.
            return t == 0 ? 0 : std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        case Ease::InOutBack:
            // Each half is a Back curve on doubled time, scaled to half height. At t = 0.5 the
            // second branch applies and gives (0 + 2) / 2 = 1/2, so the halves meet.
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            // The end points are returned as they are because the decaying sine doesn't reach 0 at
            // t = 0; it would leave about -0.0005.
            if (t == 0 || t == 1) return t;
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
        case Ease::Flash: {
            // 1.70158 flashes: up over the first 1/1.70158 of the time, then back down.
            double n = c1;
            // At t = 1 this is 2 - 1.70158 = 0.29842, so a default Flash doesn't end at 1.
            return t * n <= 1 ? t * n : 2 - t * n;
        }
    }
    // Reached only for a value outside the cases above; it is far from what the curves give, so
    // the comparison fails.
    return -1;
}

// Kept by hand: an ease added to the enum is tested by the loops below only once it is listed here
// too.
const Ease kAll[] = {Ease::Linear,     Ease::InSine,       Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                     Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
                     Ease::InQuart,    Ease::OutQuart,     Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,
                     Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,
                     Ease::OutElastic, Ease::InOutElastic, Ease::Flash};

TEST(TweenEaseTest, EveryEaseMatchesItsClosedFormAtTheQuarterPoints) {
    // These quarters are exact in float and double, so the tests for t == 0, t == 1 and t < 0.5 in
    // Reference take the intended branch after widening.
    const float samples[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (Ease e : kAll) {
        for (float t : samples) {
            SCOPED_TRACE("ease " + std::to_string(static_cast<int>(e)) + " t " + std::to_string(t));
            EXPECT_NEAR(Evaluate(e, t), Reference(e, t), 1e-5);
        }
    }
}

TEST(TweenEaseTest, WellKnownValuesOfTheCurvesThatLeaveTheUnitRange) {
    struct Case {
        Ease ease;
        float t;
        double want;
    };
    // InOutQuart at 0.25 is 8 / 256 = 0.03125, and InOutExpo there is 2^-5 / 2 = 0.015625.
    // OutElastic at 0.25 is 1 - 0.5 * 2^-2.5, about 0.91161.
    const Case cases[] = {
        {Ease::InBack, 0.5f, -0.0876975},   {Ease::OutBack, 0.5f, 1.0876975},   {Ease::OutQuad, 0.5f, 0.75},
        {Ease::InOutQuart, 0.25f, 0.03125}, {Ease::InOutExpo, 0.25f, 0.015625}, {Ease::OutElastic, 0.25f, 0.9116117},
        {Ease::Flash, 1, 0.29842},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-5);
    }
}

TEST(TweenEaseTest, ProgressOutsideTheUnitRangeIsClamped) {
    for (Ease e : kAll) {
        EXPECT_NEAR(Evaluate(e, -0.5f), Evaluate(e, 0), 1e-6);
        // Compared with the curve's own value at 1 and not with 1 itself, because Flash ends
        // elsewhere.
        EXPECT_NEAR(Evaluate(e, 1.5f), Evaluate(e, 1), 1e-6);
    }
}

TEST(TweenEaseTest, FlashCountsFlashesAndWeightsThemByPeriod) {
    struct Case {
        float flashes, period, t, want;
    };
    // Two flashes mean up by half time and down by the end; three end at the top. Period 1 weakens
    // the later flash: at 0.75 the plain value 0.5 is weighted by 0.5 and gives 0.25. Period -1
    // weakens the earlier one instead, so the same 0.25 appears at t = 0.25.
    const Case cases[] = {
        {2, 0, 0.25f, 0.5f},   {2, 0, 0.5f, 1},      {2, 0, 0.75f, 0.5f}, {2, 0, 1, 0},
        {3, 0, 1, 1},          {3, 0, 0.5f, 0.5f},   {2, 1, 0.25f, 0.5f}, {2, 1, 0.75f, 0.25f},  // second flash at half
        {2, -1, 0.25f, 0.25f}, {2, -1, 0.75f, 0.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.flashes) + " " + std::to_string(c.period) + " " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(Ease::Flash, c.t, c.flashes, c.period), c.want, 1e-5);
    }
}

TEST(TweenEaseTest, CustomOvershootAndAmplitudeChangeBackAndElastic) {
    // Back with overshoot 0 is a plain cubic; elastic amplitude 2 with period 0.3.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0, 0), 0.125, 1e-6);
    // The phase shift for amplitude 2: asin(1/2) is pi/6, so s = 0.3 / 12 = 0.025. The sine below
    // is then taken at three quarters of a turn, which is -1, and want is 1 - 2 * 2^-2.5, about
    // 0.646.
    double s = 0.3 / (2 * kPi) * std::asin(0.5);
    double want = 2 * std::pow(2, -2.5) * std::sin((0.25 - s) * 2 * kPi / 0.3) + 1;
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 2, 0.3f), want, 1e-5);
}

}  // namespace
