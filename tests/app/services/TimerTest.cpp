/*
 * Drives the static Timer scheduler with a hand-stepped engine clock and checks in which frame
 * each callback runs. A test registers callbacks with Timer::Add, moves time on with Frame and
 * then looks at what the callbacks recorded. Frame lengths of 0.125 s and 0.0625 s are exact in
 * binary, so sums of them can be compared without drift.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/Timer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/rig/LogCapture.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
    engine::Engine engine;

    // One frame as GameManager runs it: the clock advances, then the scheduler ticks.
    void Frame(float dt) {
        // The clock has to move first: a tick before the step would judge due times by the
        // previous frame's time and make calls a frame late.
        engine.Step(dt);
        Timer::Update();
    }
    double Now() const { return engine::Time::time(); }
};

TEST_F(TimerTest, OneShotWithArgumentsRunsOnceInTheFirstDueFrame) {
    std::vector<double> calls;
    std::string seen;
    Timer::Add(
        0.2f, 0,
        [&](const Timer::Args& args) {
            calls.push_back(Now());
            seen = std::any_cast<std::string>(args.at(0));
        },
        Timer::Args{std::string("gift")});
    Frame(0.125f);
    EXPECT_TRUE(calls.empty());
    Frame(0.125f);
    ASSERT_EQ(calls.size(), 1u);
    // The call carries the time of the frame that ran it, 0.25, not the due time of 0.2.
    EXPECT_DOUBLE_EQ(calls[0], 0.25);
    EXPECT_EQ(seen, "gift");
    for (int i = 0; i < 10; ++i) Frame(0.125f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Timer::Count(), 0u);
}

TEST_F(TimerTest, CountedAndUnlimitedRepeats) {
    struct Case {
        int32_t count;
        int framesToRun;
        int expectedCalls;
    };
    // Each 0.125 s frame is longer than the 0.1 s interval, so a timer gets one call per frame
    // until its count is used up. A count of 0 has no limit, hence 40 calls in 40 frames.
    for (Case c : {Case{3, 40, 3}, Case{1, 40, 1}, Case{0, 40, 40}}) {
        int calls = 0;
        int64_t id = Timer::Add(0, 0.1f, c.count, [&] { ++calls; });
        for (int i = 0; i < c.framesToRun; ++i) Frame(0.125f);
        EXPECT_EQ(calls, c.expectedCalls) << "count " << c.count;
        // The unlimited timer would otherwise outlive this pass while its callback still refers to
        // the local calls.
        Timer::Cancel(id);
    }
}

// A negative interval ends the timer after its first call, just as the interval 0 does in the
// other tests.
TEST_F(TimerTest, NegativeIntervalMeansOnce) {
    int calls = 0;
    Timer::Add(0, -1.0f, [&] { ++calls; });
    for (int i = 0; i < 5; ++i) Frame(0.125f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, LongFrameGivesOneCallAndTheNextIsMeasuredFromIt) {
    std::vector<double> calls;
    Timer::Add(0.1f, 0.1f, [&] { calls.push_back(Now()); });
    // Due times 0.1, 0.2 and 0.3 all fit into this frame, yet missed calls are not made up. The
    // next one is due at 0.35 + 0.1 = 0.45.
    Frame(0.35f);
    ASSERT_EQ(calls.size(), 1u);
    Frame(0.0625f);  // 0.4125: not yet 0.1 after the call
    EXPECT_EQ(calls.size(), 1u);
    Frame(0.0625f);  // 0.475
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimerTest, TimeLimitedPollGetsItsIdAndCountAndStopsAfterItsTime) {
    std::vector<int32_t> counts;
    int64_t givenId = 0;
    // The float third argument selects the time limit; an integer there is a repeat count, as in
    // CountedAndUnlimitedRepeats.
    int64_t id = Timer::Add(
        0.1f, 0.1f, 60.0f,
        [&](int64_t timerId, int32_t count, const Timer::Args& args) {
            givenId = timerId;
            counts.push_back(count);
            EXPECT_EQ(std::any_cast<int>(args.at(0)), 7);
        },
        Timer::Args{7});
    // 1/16 s frames are exact in binary: calls come every second frame (0.125 s apart), from 0.125 s on,
    // and the last is the first call at least 60 s after the first due time (0.1 s), at 60.125 s.
    for (int i = 0; i < 16 * 70; ++i) Frame(0.0625f);
    EXPECT_EQ(givenId, id);
    // From 0.125 s to 60.125 s in steps of 0.125 s there are 480 gaps and so 481 calls. The loop
    // runs for 70 s, well past the last one.
    ASSERT_EQ(counts.size(), 481u);
    for (size_t i = 0; i < counts.size(); ++i) ASSERT_EQ(counts[i], static_cast<int32_t>(i + 1));
    EXPECT_EQ(Timer::Count(), 0u);
}

TEST_F(TimerTest, TimeLimitedCallbackMayCancelItself) {
    int calls = 0;
    Timer::Add(0, 0.1f, 60.0f,
               [&](int64_t timerId, int32_t count, const Timer::Args&) {
                   ++calls;
                   if (count == 3) {
                       EXPECT_TRUE(Timer::Cancel(timerId));
                   }
               },
               {});
    // These 50 frames cover 6.25 s, far less than the 60 s limit, so only the cancel can have
    // ended the timer at the third call.
    for (int i = 0; i < 50; ++i) Frame(0.125f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Timer::Count(), 0u);
}

TEST_F(TimerTest, ThrowingCallbackIsLoggedAndKeepsItsSchedule) {
    rig::LogCapture log;
    int calls = 0;
    Timer::Add(0, 0.1f, [&] {
        ++calls;
        throw std::runtime_error("broken gift");
    });
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(calls, 2);
    // The exception must not leave Timer::Update. It is logged with its type and message at each
    // throw, and the timer stays scheduled for the next frame.
    EXPECT_EQ(log.Count("Exception take place in timer callback \"std::runtime_error\":\nbroken gift"), 2);
}

TEST_F(TimerTest, CancelInsideAnotherCallbackSkipsTheCancelledOneInThatPass) {
    bool secondCalled = false;
    int64_t second = 0;
    // Both timers are due in the same pass and this one was added first, so it runs first. It
    // captures second by reference because that id is known only after the next Add.
    Timer::Add(0, 0, [&] { EXPECT_TRUE(Timer::Cancel(second)); });
    second = Timer::Add(0, 0, [&] { secondCalled = true; });
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_FALSE(secondCalled);
    EXPECT_FALSE(Timer::Cancel(second));
}

TEST_F(TimerTest, TimersAddedDuringAPassWaitForALaterFrame) {
    int inner = 0;
    // The inner timer has no delay and is due at once, but the running pass must not pick it up;
    // otherwise a callback that keeps adding timers could hold up the frame forever.
    Timer::Add(0, 0, [&] { Timer::Add(0, 0, [&] { ++inner; }); });
    Frame(0.125f);
    EXPECT_EQ(inner, 0);
    Frame(0.125f);
    EXPECT_EQ(inner, 1);
}

TEST_F(TimerTest, AddLowersTheLookAheadSoALateTimerFiresOnTime) {
    Timer::Add(0, 0, [] {});
    Frame(0.125f);  // the pass sets the next look at now + 100 s
    for (int i = 0; i < 80; ++i) Frame(0.125f);
    std::vector<double> calls;
    double added = Now();
    // The clock stands at 10.125 s, and the scheduler does not mean to look again until about 100
    // s. Add has to bring that look forward to 10.625 s, which the fourth of the next eight frames
    // meets exactly.
    Timer::Add(0.5f, 0, [&] { calls.push_back(Now()); });
    for (int i = 0; i < 8; ++i) Frame(0.125f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0], added + 0.5);
}

TEST_F(TimerTest, IdsStartAtTwoAndCancelOfAnUnknownIdIsFalse) {
    EXPECT_EQ(Timer::Add(1, 0, [] {}), 2);
    EXPECT_EQ(Timer::Add(1, 0, [] {}), 3);
    EXPECT_TRUE(Timer::Cancel(2));
    // The first cancel removed the timer, so the same id is now as unknown as 99.
    EXPECT_FALSE(Timer::Cancel(2));
    EXPECT_FALSE(Timer::Cancel(99));
}

}  // namespace
