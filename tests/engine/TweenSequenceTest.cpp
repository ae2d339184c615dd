/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and runs them in
 * order, whatever the frame length. Tests build a sequence, step the engine, then compare object
 * values with the names that Note's callbacks wrote to the fixture's log. An item reads its start
 * value when the timeline reaches it, so earlier items feed later ones. The rest covers looping,
 * delays, kills, destroyed targets, callbacks that change the sequence, and the rule that only
 * tweens not yet started can be nested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/SceneTweens.h"

using namespace engine;

namespace {

class TweenSequenceTest : public ::testing::Test {
protected:
    std::function<void()> Note(std::string what) {
        // The name is captured by value because the callback runs in a later frame, long after the
        // argument is gone.
        return [this, what] { log.push_back(what); };
    }

    Engine engine;
    SceneObject* obj = SceneObject::Create("Target");
    std::vector<std::string> log;
};

// A: x 0->10 over [0,1]; D inserted at 0.25: z 0->4 over [0.25,0.75]; B: y 0->10 over [1,2];
// C joined with B: scale x 1->2 over [1,1.5]; an interval to 2.5 and a callback there.
SequenceHandle BuildTimeline(SceneObject* obj, const std::function<std::function<void()>(std::string)>& note) {
    // Append places an item at the end of the sequence so far, and Join at the start of the item
    // appended last. That is why the interval begins at 2, where B ends, although C was added
    // later and ends at 1.5. D is over at 0.75, before C begins, so the two scale tweens don't
    // overlap.
    auto s = NewSequence();
    s.Append(TweenLocalX(obj, 10, 1).SetEase(Ease::Linear).OnComplete(note("A")))
        .Insert(0.25f, TweenScale(obj, Vec3{1, 1, 4}, 0.5f).SetEase(Ease::Linear).OnComplete(note("D")))
        .Append(TweenLocalY(obj, 10, 1).SetEase(Ease::Linear).OnComplete(note("B")))
        .Join(TweenScaleX(obj, 2, 0.5f).SetEase(Ease::Linear).OnComplete(note("C")))
        .AppendInterval(0.5f)
        .AppendCallback(note("callback"))
        .OnComplete(note("sequence"));
    return s;
}

TEST_F(TweenSequenceTest, AppendInsertAndJoinPlaceItemsOnTheTimeline) {
    auto s = BuildTimeline(obj, [this](std::string w) { return Note(w); });
    EXPECT_EQ(engine.tweens().Count(), 1u);  // the nested tweens belong to the sequence
    // D has run for 0.25 of its 0.5 s, so z is halfway from 1 to 4, at 2.5.
    engine.Step(0.5f);
    EXPECT_NEAR(obj->localPosition().x, 5, 1e-5);
    EXPECT_NEAR(obj->localScale().z, 2.5f, 1e-5);
    EXPECT_EQ(obj->localPosition().y, 0);
    engine.Step(0.75f);  // 1.25
    EXPECT_EQ(obj->localPosition().x, 10);
    EXPECT_EQ(obj->localScale().z, 4);
    EXPECT_NEAR(obj->localPosition().y, 2.5f, 1e-5);
    EXPECT_NEAR(obj->localScale().x, 1.5f, 1e-5);
    // Completions follow end times, not the order of building: D ends at 0.75 and A at 1, both
    // inside this one frame.
    EXPECT_EQ(log, (std::vector<std::string>{"D", "A"}));
    engine.Step(1);  // 2.25: inside the interval
    EXPECT_EQ(log, (std::vector<std::string>{"D", "A", "C", "B"}));
    EXPECT_TRUE(s.IsActive());
    engine.Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"D", "A", "C", "B", "callback", "sequence"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, OneLongFrameRunsEveryItemInTimelineOrder) {
    // The 10 s frame covers the whole timeline at once, while the shorter ones end items partway
    // through a frame. The log and the final values must be the same in each case.
    for (float frame : {0.1f, 0.3f, 10.0f}) {
        SCOPED_TRACE(frame);
        log.clear();
        // Start values come from the object, so without this reset the later rounds would begin at
        // their end values and prove nothing.
        obj->SetLocalPosition({});
        obj->SetLocalScale(Vec3::One());
        BuildTimeline(obj, [this](std::string w) { return Note(w); });
        // At 0.1 s a frame the 2.5 s timeline takes about 25 steps; the cap of 40 stops the loop
        // if the sequence fails to end.
        for (int n = 0; n < 40 && engine.tweens().Count() > 0; ++n) engine.Step(frame);
        EXPECT_EQ(log, (std::vector<std::string>{"D", "A", "C", "B", "callback", "sequence"}));
        EXPECT_EQ(obj->localPosition(), (Vec3{10, 10, 0}));
        EXPECT_EQ(obj->localScale(), (Vec3{2, 1, 4}));
    }
}

TEST_F(TweenSequenceTest, NestedStartValuesAreReadWhenEachItemIsReached) {
    auto s = NewSequence();
    s.Append(TweenLocalX(obj, 10, 1).SetEase(Ease::Linear)).Append(TweenLocalX(obj, 20, 1).SetEase(Ease::Linear));
    // The second tween begins at the 10 left by the first, so halfway it is at 15. Had it read its
    // start when it was built, it would be at 10.
    engine.Step(1.5f);
    EXPECT_NEAR(obj->localPosition().x, 15, 1e-5);
}

TEST_F(TweenSequenceTest, EndlessYoyoSequenceBouncesBackAndForth) {
    obj->SetLocalPosition({49, 270, 0});
    auto s = NewSequence();
    s.Append(TweenLocalY(obj, 290, 0.4f).SetEase(Ease::Linear)).SetLoops(-1, LoopType::Yoyo);
    struct Sample {
        float atSec, y;
    };
    // Passes last 0.4 s and alternate. Ten of them end at 4.0, so 4.1 is a quarter into a forward
    // pass: 270 + 20 * 0.25 = 275.
    const Sample samples[] = {{0.2f, 280}, {0.4f, 290}, {0.6f, 280}, {0.8f, 270}, {1.0f, 280}, {4.1f, 275}};
    float now = 0;
    for (auto& smp : samples) {
        engine.Step(smp.atSec - now);
        now = smp.atSec;
        EXPECT_NEAR(obj->localPosition().y, smp.y, 1e-3) << "at " << smp.atSec;
    }
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndRunCallbacksEachPass) {
    auto s = NewSequence();
    s.AppendCallback(Note("start"))
        .Append(TweenLocalX(obj, 10, 1).SetEase(Ease::Linear).OnComplete(Note("x")))
        .AppendCallback(Note("end"))
        .SetLoops(2)
        .OnStepComplete(Note("pass"))
        .OnComplete(Note("done"));
    engine.Step(0.5f);
    // This frame ends the first pass and goes halfway into the second, with x put back to its
    // start in between.
    engine.Step(1);  // 1.5: second pass, halfway
    EXPECT_NEAR(obj->localPosition().x, 5, 1e-5);
    engine.Step(0.5f);
    EXPECT_EQ(obj->localPosition().x, 10);
    // Between passes, the callback at time zero of the new pass runs before the step callback of
    // the old one. At the very end the step callback comes first, then the completion.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "x", "end", "start", "pass", "x", "end", "pass", "done"}));
}

TEST_F(TweenSequenceTest, ANestedDelayShiftsItsPlace) {
    auto s = NewSequence();
    // The delay counts towards the sequence's length: 0.5 s of waiting plus 1 s of movement, so it
    // completes at 1.5.
    s.Append(TweenLocalX(obj, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f)).OnComplete(Note("done"));
    engine.Step(0.5f);
    EXPECT_EQ(obj->localPosition().x, 0);
    engine.Step(0.5f);
    EXPECT_NEAR(obj->localPosition().x, 5, 1e-5);
    engine.Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenSequenceTest, KillByANestedTargetKillsTheSequence) {
    auto other = SceneObject::Create("Other");
    auto s = NewSequence();
    s.Append(TweenLocalX(other, 10, 1)).Append(TweenLocalX(obj, 10, 1)).OnComplete(Note("done"));
    engine.Step(1.5f);
    float x = obj->localPosition().x;
    // The count is 1 because the sequence is killed as a whole, through a target that only its
    // second item uses.
    EXPECT_EQ(KillTweens(obj), 1);
    EXPECT_FALSE(s.IsActive());
    engine.Step(1);
    EXPECT_EQ(obj->localPosition().x, x);
    EXPECT_TRUE(log.empty());

    auto again = NewSequence();
    again.Append(TweenLocalX(obj, 30, 1)).AppendCallback(Note("callback")).OnComplete(Note("done"));
    engine.Step(0.25f);
    // With complete set, the rest of the timeline is played out at once: x jumps to 30, then the
    // callback and the completion run in order.
    KillTweens(obj, true);
    EXPECT_EQ(obj->localPosition().x, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "done"}));
}

TEST_F(TweenSequenceTest, ADestroyedNestedTargetEndsTheSequenceQuietly) {
    auto doomed = SceneObject::Create("Doomed");
    auto s = NewSequence();
    s.Append(TweenLocalX(obj, 10, 1))
        .Append(TweenLocalX(doomed, 10, 1))
        .AppendCallback(Note("callback"))
        .OnComplete(Note("done"));
    engine.Step(0.5f);
    // The doomed target's item hasn't been reached yet, so the sequence has not touched the object
    // so far.
    SceneObject::Destroy(doomed);
    engine.Step(0.1f);
    // Long enough for the whole timeline to have finished, so an empty log means that the callback
    // and the completion were dropped.
    engine.Step(5);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequenceTest, CallbackMayKillItsOwnSequenceAndStartAnother) {
    // The callback below captures this handle by reference, so the handle has to outlive the steps
    // that run it.
    SequenceHandle s = NewSequence();
    s.Append(TweenLocalX(obj, 10, 1).SetEase(Ease::Linear))
        .AppendCallback([&] {
            log.push_back("callback");
            // Killed in the middle of its own update: the frame still has 0.5 s to spend, but the
            // remaining item and "done" must not run.
            s.Kill();
            TweenLocalY(obj, 5, 0.1f).OnComplete(Note("next"));
        })
        .Append(TweenLocalX(obj, 20, 1))
        .OnComplete(Note("done"));
    engine.Step(1.5f);
    EXPECT_EQ(obj->localPosition().x, 10);  // the item after the callback never ran
    // The tween made in the callback takes its first step here, and its 0.1 s ends within it.
    engine.Step(0.1f);
    EXPECT_EQ(obj->localPosition().y, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "next"}));
}

TEST_F(TweenSequenceTest, OnlyFreshTweensCanBeNested) {
    auto running = TweenLocalX(obj, 10, 1);
    engine.Step(0.1f);
    auto s = NewSequence();
    // The running tween is refused, so the interval alone makes up the sequence, which is 1 s
    // long.
    s.Append(running).AppendInterval(1);
    EXPECT_TRUE(running.IsActive());  // left where it was
    // This step starts the sequence, and from then on it takes no more items.
    engine.Step(0.1f);
    s.Append(TweenLocalY(obj, 1, 1));  // too late: the sequence runs
    engine.Step(2);
    EXPECT_EQ(obj->localPosition().y, 1);  // the refused tween plays on its own...
    EXPECT_FALSE(s.IsActive());            // ...and the sequence kept its own length
}

}  // namespace
