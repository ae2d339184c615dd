/*
 * Exercises coroutine routines that a component hosts and the engine's scheduler resumes.
 * StartRoutine runs a routine at once up to its first wait; the later parts run inside
 * engine.Step, when the awaited time or frame has come. The sample routines write lines to a
 * shared Trace, and the tests compare these with the order they expect. Time moves by the lengths
 * passed to Step, so a wait of a second takes no real second.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/rig/LogCapture.h"

using namespace engine;

namespace {

// Has no behaviour of its own: a routine needs a component as its host and ends with it.
class Host : public ComponentOf<Host> {};

struct Trace {
    std::vector<std::string> lines;
};

// The tag is taken by value because a coroutine keeps its parameters in its frame; a reference to
// the caller's temporary string would dangle after the first wait.
Routine WaitGame(Trace* t, std::string tag, double sec) {
    t->lines.push_back(tag + " start");
    co_await WaitSeconds{sec};
    t->lines.push_back(tag + " done");
}

Routine WaitReal(Trace* t, std::string tag, double sec) {
    co_await WaitRealSeconds{sec};
    t->lines.push_back(tag + " done");
}

Routine Frames(Trace* t, int n) {
    for (int i = 0; i < n; ++i) {
        co_await NextFrame{};
        t->lines.push_back("frame " + std::to_string(Time::frameCount()));
    }
}

Routine Throws(Trace* t) {
    co_await NextFrame{};
    t->lines.push_back("before throw");
    throw std::runtime_error("boom");
}

Routine Parent(Trace* t) {
    t->lines.push_back("parent start");
    // The await itself starts the child, without StartRoutine, and the last line is written once
    // the child has ended.
    co_await WaitGame(t, "child", 0.5);
    t->lines.push_back("parent after child");
}

Routine EndOfFrameProbe(Trace* t) {
    co_await EndOfFrame{};
    t->lines.push_back("end of frame " + std::to_string(Time::frameCount()));
}

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject* obj = SceneObject::Create("Host");
    Host* host = obj->AddComponent<Host>();
    Trace trace;
};

TEST_F(RoutineTest, GameTimeWaitStopsAtTimeScaleZeroRealTimeDoesNot) {
    StartRoutine(host, WaitGame(&trace, "game", 1.0));
    StartRoutine(host, WaitReal(&trace, "real", 1.0));
    engine.SetTimeScale(0);
    // Eleven steps of 0.1 s rather than ten leave room for float rounding around the 1.0 s limit.
    for (int i = 0; i < 11; ++i) engine.Step(0.1f);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"game start", "real done"}));
    engine.SetTimeScale(1);
    for (int i = 0; i < 11; ++i) engine.Step(0.1f);
    EXPECT_EQ(trace.lines.back(), "game done");
}

TEST_F(RoutineTest, DueTimeThenStartOrderDecidesWhoResumesFirst) {
    StartRoutine(host, WaitGame(&trace, "late", 0.3));
    StartRoutine(host, WaitGame(&trace, "early", 0.1));
    StartRoutine(host, WaitGame(&trace, "early2", 0.1));
    // Drops the start lines, which StartRoutine has already produced, so the comparison covers the
    // resumes alone.
    trace.lines.clear();
    engine.Step(0.5f);  // all three due in one frame
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"early done", "early2 done", "late done"}));
}

TEST_F(RoutineTest, NextFrameNeverResumesInTheFrameItWasStarted) {
    engine.Step(0.01f);  // frame 1
    // The first wait begins after frame 1 has run, so the two rounds of the loop land in frames 2
    // and 3.
    StartRoutine(host, Frames(&trace, 2));
    engine.Step(0.01f);
    engine.Step(0.01f);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"frame 2", "frame 3"}));
}

TEST_F(RoutineTest, ExceptionEndsOnlyItsRoutine) {
    rig::LogCapture log;
    StartRoutine(host, Throws(&trace));
    auto other = StartRoutine(host, Frames(&trace, 3));
    for (int i = 0; i < 4; ++i) engine.Step(0.01f);
    EXPECT_TRUE(log.Contains("Exception in routine: boom"));
    EXPECT_FALSE(engine.routines().IsRunning(other));
    EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "before throw"), 1);
    // One line from the throwing routine plus three from the other, which has ended by itself
    // after its third frame.
    EXPECT_EQ(trace.lines.size(), 4u);
}

TEST_F(RoutineTest, DestroyedOrInactiveHostEndsRoutinesQuietly) {
    auto h = StartRoutine(host, WaitGame(&trace, "a", 0.2));
    SceneObject::Destroy(obj);
    // The step goes past the 0.2 s wait, so a routine still alive would have written "a done".
    engine.Step(0.5f);
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"a start"}));

    auto other = SceneObject::Create("Other")->AddComponent<Host>();
    auto h2 = StartRoutine(other, WaitGame(&trace, "b", 0.2));
    // Deactivating the host ends the wait rather than pausing it: the handle no longer counts as
    // running.
    other->sceneObject()->SetActive(false);
    engine.Step(0.5f);
    EXPECT_FALSE(engine.routines().IsRunning(h2));
}

TEST_F(RoutineTest, NestedRoutineIsAwaited) {
    StartRoutine(host, Parent(&trace));
    // Four steps reach 0.4 s, still short of the child's 0.5 s.
    for (int i = 0; i < 4; ++i) engine.Step(0.1f);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"parent start", "child start"}));
    engine.Step(0.2f);
    // The step to 0.6 s ends the child. One more frame follows because the test leaves open in
    // which of the two the parent goes on.
    engine.Step(0.1f);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"parent start", "child start", "child done", "parent after child"}));
}

TEST_F(RoutineTest, StopByHandleAndEndOfFrame) {
    auto h = StartRoutine(host, WaitGame(&trace, "stopped", 0.1));
    StopRoutine(h);
    engine.Step(0.01f);
    StartRoutine(host, EndOfFrameProbe(&trace));
    engine.Step(0.2f);
    // The stopped wait was due at 0.1 s and the clock has reached 0.21 s, so the missing "done"
    // line shows that the stop held.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"stopped start", "end of frame 2"}));
}

TEST_F(RoutineTest, InvokeRepeatsOnRealTimeUntilStopped) {
    int calls = 0;
    auto h = engine.routines().Invoke(
        host, [&] { ++calls; }, 2.0, 2.0, RoutineScheduler::Clock::Real);
    engine.SetTimeScale(0);
    // Calls come due at 2, 4 and 6 s; the extra 0.1 s leaves room for rounding at the third.
    for (int i = 0; i < 61; ++i) engine.Step(0.1f);  // 6.1 s
    EXPECT_EQ(calls, 3);
    engine.routines().Stop(h);
    // Three more seconds pass the 8 s mark, where a fourth call would have come.
    for (int i = 0; i < 30; ++i) engine.Step(0.1f);
    EXPECT_EQ(calls, 3);
}

}  // namespace
