/*
 * Covers single tweens: timing, loops, delays, kills, pauses, time scale and handles. Builders
 * return a handle and the engine's manager moves the tween on in each Step, so a test sets a start
 * value, steps, and reads the object or a counter set by a callback. Much of it concerns callbacks
 * that kill, complete or create tweens, or destroy targets, while the manager is in the middle of
 * its update. The last two tests use handles with no engine and after the engine is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    float X() const { return obj->localPosition().x; }
    // Keeps y but puts z at 0. Calling it between steps also stands for other code moving the
    // object.
    void SetX(float x) { obj->SetLocalPosition({x, obj->localPosition().y, 0}); }

    Engine engine;
    SceneObject* obj = SceneObject::Create("Target");
    std::vector<std::string> log;
};

TEST_F(TweenTest, OutQuadIsTheDefaultAndTheEndValueIsExact) {
    SetX(0.3f);
    int done = 0;
    auto h = TweenLocalX(obj, 0.7f, 1).OnComplete([&] { ++done; });
    engine.Step(0.5f);
    // OutQuad at half time is 0.75, so x has covered 0.75 of the 0.4 distance and stands at 0.6.
    EXPECT_NEAR(X(), 0.3f + 0.4f * 0.75f, 1e-6);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsPlaying());
    engine.Step(0.5f);
    // Compared exactly: start plus distance can be off by a rounding error in float, so the last
    // frame has to deliver the end value itself.
    EXPECT_EQ(X(), 0.7f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(h.IsActive());
    // A further frame shows that an ended tween doesn't complete a second time.
    engine.Step(1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    SetX(10);
    TweenLocalX(obj, 30, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.Step(0.25f);
    EXPECT_EQ(X(), 10);
    SetX(20);  // moved by someone else during the delay
    // The delay ends exactly here, so the tween has made no progress yet and x keeps the 20 just
    // set.
    engine.Step(0.25f);
    EXPECT_EQ(X(), 20);
    engine.Step(0.5f);
    // Halfway from 20 to 30. A start read when the tween was made would give 20 instead.
    EXPECT_NEAR(X(), 25, 1e-5);
}

TEST_F(TweenTest, ShortAndZeroDurationsEndInTheirFirstFrame) {
    int done = 0;
    TweenLocalX(obj, 5, 0.01f).OnComplete([&] { ++done; });
    TweenScale(obj, 3.0f, 0).OnComplete([&] { ++done; });
    // The frame is twice as long as the first tween, and the second has no length to divide by;
    // both must land on their end values and complete once.
    engine.Step(0.02f);
    EXPECT_EQ(X(), 5);
    EXPECT_EQ(obj->localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(done, 2);

    TweenLocalY(obj, 8, 0);
    engine.Step(0);  // a zero-length frame still delivers a zero-duration tween
    EXPECT_EQ(obj->localPosition().y, 8);
}

TEST_F(TweenTest, LoopTypesShowTheirValues) {
    struct Sample {
        float atSec, x;
    };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<Sample> samples;
        bool activeAfter;
    };
    // Yoyo at 1.25 is a quarter into the way back, so 7.5, and two passes end at 0. Incremental
    // starts each pass where the last one ended: 2.25 gives 20 + 2.5. The endless yoyo at 10.25
    // has ten passes behind it and runs forward again, so 2.5.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {{0.5f, 5}, {1, 10}, {1.25f, 2.5f}, {2, 10}}, false},
        {"yoyo", 2, LoopType::Yoyo, {{0.5f, 5}, {1, 10}, {1.25f, 7.5f}, {2, 0}}, false},
        {"incremental", 3, LoopType::Incremental, {{1.5f, 15}, {2.25f, 22.5f}, {3, 30}}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {{1.25f, 7.5f}, {10.25f, 2.5f}, {11.5f, 5}}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetX(0);
        int steps = 0, done = 0;
        auto h = TweenLocalX(obj, 10, 1)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++done; });
        float now = 0;
        for (auto& s : c.samples) {
            // Frames needn't land on the end of a pass: the incremental case goes straight from 0
            // to 1.5, and the pass it crossed must still be counted.
            engine.Step(s.atSec - now);
            now = s.atSec;
            EXPECT_NEAR(X(), s.x, 1e-4) << "at " << s.atSec;
        }
        EXPECT_EQ(h.IsActive(), c.activeAfter);
        // An endless tween has no number of passes to compare with and doesn't complete, so its
        // counters are left out.
        if (c.loops > 0) {
            EXPECT_EQ(steps, c.loops);
            EXPECT_EQ(done, 1);
        }
        // Needed for the endless case, whose callbacks hold references to this round's counters.
        // For the others it does nothing, as they have ended.
        h.Kill();
    }
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetWhereItStands) {
    auto other = SceneObject::Create("Other");
    SetX(0);
    int done = 0;
    TweenLocalX(obj, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    TweenScale(obj, 2.0f, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    auto keep = TweenLocalX(other, 10, 1).SetEase(Ease::Linear);
    engine.Step(0.5f);
    // Both of the object's tweens go, whatever property they drive, while the tween on the other
    // object runs to its end.
    EXPECT_EQ(engine.tweens().Kill(obj), 2);
    EXPECT_FALSE(engine.tweens().IsTweening(obj));
    engine.Step(0.5f);
    EXPECT_NEAR(X(), 50, 1e-4);
    EXPECT_NEAR(obj->localScale().x, 1.5f, 1e-5);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(other->localPosition().x, 10);
    EXPECT_FALSE(keep.IsActive());
}

TEST_F(TweenTest, KillByTargetWithCompleteJumpsToTheEndAndRunsCompletions) {
    SetX(0);
    std::vector<std::string> order;
    // Still waiting in its delay when it is killed; completing skips the wait and goes straight to
    // 100.
    TweenLocalX(obj, 100, 1).SetDelay(5).OnComplete([&] { order.push_back("x"); });
    TweenScale(obj, 2.0f, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { order.push_back("scale"); });
    auto endless = TweenLocalY(obj, 7, 1).SetLoops(-1).OnComplete([&] { order.push_back("endless"); });
    engine.Step(0.25f);
    // The current value is stored because the endless tween must stay where this frame left it and
    // not jump to 7.
    float yBefore = obj->localPosition().y;
    EXPECT_EQ(KillTweens(obj, true), 3);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(obj->localScale().x, 2);           // three yoyo passes end at the far end
    EXPECT_EQ(obj->localPosition().y, yBefore);  // an endless tween cannot complete; it just stops
    EXPECT_EQ(order, (std::vector<std::string>{"x", "scale"}));
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, KillByHandleLeavesTheValueAndTheHandleGoesQuiet) {
    SetX(0);
    bool done = false;
    auto h = TweenLocalX(obj, 100, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    engine.Step(0.25f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.SetEase(Ease::InBack).SetLoops(3).Kill(true);  // every call on an ended tween is a no-op
    engine.Step(1);
    // The value stays at the quarter where the first Kill stopped it; the later Kill with complete
    // must not move it to 100.
    EXPECT_NEAR(X(), 25, 1e-4);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietlyWithoutItsCompletion) {
    auto child = SceneObject::Create("Child", obj);
    bool done = false, updatedAfter = false;
    bool destroyed = false;
    // The flag is set only after the target is destroyed, so this catches an update that reaches a
    // dead object.
    auto h = TweenLocalX(child, 100, 1).OnComplete([&] { done = true; }).OnUpdate([&] {
        if (destroyed) updatedAfter = true;
    });
    // Its delay ends after the destruction, so the first read of its start value would be from the
    // dead child.
    auto later = TweenScale(child, 2.0f, 1).SetDelay(0.5f).OnComplete([&] { done = true; });
    engine.Step(0.25f);
    SceneObject::Destroy(obj);  // the parent: the whole subtree goes
    destroyed = true;
    engine.Step(0.25f);  // the child's memory is freed at the end of this frame
    // Runs after the child is freed and past both end times, so a tween that was still alive would
    // touch freed memory or complete here.
    engine.Step(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(done);
    EXPECT_FALSE(updatedAfter);
    EXPECT_EQ(engine.tweens().Count(), 0u);
}

TEST_F(TweenTest, DeactivatingTheTargetDoesNotStopItsTween) {
    SetX(0);
    bool done = false;
    TweenLocalX(obj, 10, 1).OnComplete([&] { done = true; });
    engine.Step(0.5f);
    // Only destruction ends a tween early; an inactive object is still moved, and the completion
    // runs.
    obj->SetActive(false);
    engine.Step(0.5f);
    EXPECT_EQ(X(), 10);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    engine.SetTimeScale(0);
    SetX(0);
    auto scaled = TweenLocalX(obj, 10, 1);
    // SetUpdate(true) makes the tween count real frame time, so it finishes in this 1 s frame
    // while the scaled one stays at 0.
    auto unscaled = TweenLocalY(obj, 10, 1).SetUpdate(true);
    engine.Step(1);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(obj->localPosition().y, 10);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(unscaled.IsActive());
    engine.SetTimeScale(2);
    // At double speed half a second counts as one, enough for the scaled tween, which has not
    // advanced so far.
    engine.Step(0.5f);
    EXPECT_EQ(X(), 10);
}

TEST_F(TweenTest, SeveralTweensOnOneTargetRunTogether) {
    SetX(0);
    TweenLocalX(obj, 10, 1).SetEase(Ease::Linear);
    TweenLocalY(obj, 20, 2).SetEase(Ease::Linear);
    TweenRotationZ(obj, 90, 1).SetEase(Ease::Linear);
    engine.Step(1);
    // The y tween is only halfway through its 2 s, so it shows 10 of 20 while the others have
    // ended.
    EXPECT_EQ(obj->localPosition(), (Vec3{10, 10, 0}));
    EXPECT_EQ(obj->localEulerAngles().z, 90);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    SetX(0);
    auto h = TweenLocalX(obj, 10, 1).SetEase(Ease::Linear);
    engine.Step(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // None of these 5 s count: after Play, one more quarter second brings x from 2.5 to 5.
    engine.Step(5);
    EXPECT_NEAR(X(), 2.5f, 1e-5);
    h.Play();
    engine.Step(0.25f);
    EXPECT_NEAR(X(), 5, 1e-5);
}

// Callbacks run inside the update and may change the set of tweens, their own included.
TEST_F(TweenTest, CompletionStartsTheNextTweenFromTheNextFrame) {
    SetX(0);
    TweenLocalX(obj, 10, 0.5f).OnComplete([&] {
        log.push_back("first");
        TweenLocalX(obj, 20, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second"); });
    });
    engine.Step(0.5f);
    EXPECT_EQ(X(), 10);
    // The second tween took nothing from the frame that created it, so 0.25 of its 0.5 s are done:
    // halfway from 10 to 20.
    engine.Step(0.25f);
    EXPECT_NEAR(X(), 15, 1e-5);
    engine.Step(0.25f);
    EXPECT_EQ(X(), 20);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenTest, UpdateCallbackMayKillItsOwnTween) {
    SetX(0);
    // Declared before the tween is built because the update callback captures it by reference; it
    // is assigned before the first Step can run that callback.
    TweenHandle h;
    bool done = false;
    h = TweenLocalX(obj, 10, 1)
            .SetEase(Ease::Linear)
            .OnUpdate([&] {
                if (X() >= 5) h.Kill();
            })
            .OnComplete([&] { done = true; });
    // Ten frames cover 2.5 s, well past the tween's end, so x staying at 5 shows that the kill in
    // the second frame held.
    for (int n = 0; n < 10; ++n) engine.Step(0.25f);
    EXPECT_NEAR(X(), 5, 1e-5);
    EXPECT_FALSE(done);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, UpdateCallbackMayCompleteItsOwnTweenOnce) {
    SetX(0);
    TweenHandle h;
    int done = 0;
    // Completing from inside the update jumps to the end value and runs the completion at once.
    // The update that is still under way, and the next frame, must not run it again.
    h = TweenLocalX(obj, 10, 1).OnUpdate([&] { h.Kill(true); }).OnComplete([&] { ++done; });
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompletionMayKillTweensNotYetUpdatedAndItsOwnTarget) {
    auto other = SceneObject::Create("Other");
    SetX(0);
    int otherDone = 0;
    // Created first, so it is updated first, and its completion runs before the other tween has
    // had its turn in the same frame.
    TweenLocalX(obj, 10, 0.1f).OnComplete([&] {
        KillTweens(other);
        KillTweens(obj, true);  // includes the completing tween itself
        // Started after the kill on the same target, so it has to survive and run from the next
        // frame.
        TweenScale(obj, 2.0f, 0.1f).OnComplete([&] { log.push_back("restarted"); });
    });
    auto otherTween = TweenLocalX(other, 10, 1).OnComplete([&] { ++otherDone; });
    engine.Step(0.1f);
    EXPECT_EQ(other->localPosition().x, 0);  // killed before its turn in this frame
    EXPECT_FALSE(otherTween.IsActive());
    engine.Step(0.1f);
    EXPECT_EQ(obj->localScale().x, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"restarted"}));
    EXPECT_EQ(otherDone, 0);
}

TEST_F(TweenTest, CompletionMayDestroyTheTargetOfALaterTween) {
    auto other = SceneObject::Create("Other");
    bool otherDone = false;
    // Both tweens are due to end in the same frame, but the first destroys the second's target, so
    // the second must end without its completion.
    TweenLocalX(obj, 10, 0.1f).OnComplete([&] { SceneObject::Destroy(other); });
    TweenLocalX(other, 10, 0.1f).OnComplete([&] { otherDone = true; });
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_FALSE(otherDone);
}

TEST_F(TweenTest, GetterSetterTweensDriveAnyValueAndRelativeAddsToTheStart) {
    float value = 2;
    Vec2 v2{1, 1};
    Color c{0, 0, 0, 1};
    auto& tweens = engine.tweens();
    // An empty target ties the tween to no object, so the getter and setter do all the work. The
    // captured locals must outlive the steps below.
    tweens
        .To(
            {}, std::function<float()>([&] { return value; }), [&](float f) { value = f; }, 3, 1)
        .SetRelative()
        .SetEase(Ease::Linear);
    tweens
        .To(
            {}, std::function<Vec2()>([&] { return v2; }), [&](Vec2 v) { v2 = v; }, Vec2{3, 5}, 1)
        .SetEase(Ease::Linear);
    TweenColor(
        {}, [&] { return c; }, [&](Color n) { c = n; }, Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    engine.Step(0.5f);
    // Relative makes the 3 an offset: the value runs from 2 to 5 and is at 3.5 halfway. The vector
    // tween is absolute and heads for (3, 5).
    EXPECT_NEAR(value, 3.5f, 1e-5);
    EXPECT_NEAR(v2.x, 2, 1e-5);
    EXPECT_NEAR(v2.y, 3, 1e-5);
    EXPECT_NEAR(c.r, 0.5f, 1e-5);
    EXPECT_NEAR(c.g, 0.25f, 1e-5);
    EXPECT_NEAR(c.a, 0.5f, 1e-5);
    engine.Step(0.5f);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

// Uses no fixture, as that would bring up an engine. With none running the builders return empty
// handles, and further calls chained on them must still be accepted.
TEST(TweenWithoutEngineTest, BuildersAnswerAnEmptyHandle) {
    SceneObject o("Loose");
    auto h = TweenLocalX(&o, 1, 1);
    EXPECT_FALSE(h.IsActive());
    auto s = NewSequence();
    EXPECT_FALSE(s.Append(h).SetLoops(2).IsActive());
}

// The inner scope destroys the engine while the handle lives on. The handle has to notice this,
// report itself inactive and turn Kill into a no-op instead of reaching for the dead manager.
TEST(TweenEngineGoneTest, HandlesOutliveTheManager) {
    TweenHandle h;
    {
        Engine engine;
        auto o = SceneObject::Create("O");
        h = TweenLocalX(o, 1, 1);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
}

}  // namespace
