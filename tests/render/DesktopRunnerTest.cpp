#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/MonotonicClock.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/DesktopRunner.h"

using namespace engine;

namespace {

std::vector<float> g_steps;

class StepRecorder : public ComponentOf<StepRecorder> {
public:
    void OnTick() override { g_steps.push_back(static_cast<float>(Time::deltaTime())); }
};

// Real time for a run on a real clock: each frame takes 1/128 s of it (exact in binary), and the 20th is followed
// by a stall of 5 s.
std::shared_ptr<ManualMonotonicClock> g_realTime;
constexpr double kFrameSec = 1.0 / 128;

class StallingFrames : public ComponentOf<StallingFrames> {
public:
    void OnTick() override {
        g_steps.push_back(static_cast<float>(Time::unscaledDeltaTime()));
        g_realTime->Advance(g_steps.size() == 20 ? 5.0 : kFrameSec);
    }
};

struct RunnerCase {
    const char* name;
    int startFrameRate;
    int targetSetByScene;  // 0: the scene never sets one
    float firstStep;
};

class DesktopRunnerTest : public ::testing::TestWithParam<RunnerCase> {};

// A scene that counts frames (a splash waiting 100 of them) runs at the rate the program starts with, not at a
// default the game never asked for; a target the scene sets still wins.
TEST_P(DesktopRunnerTest, HeadlessStepsFollowTheStartRateUntilTheGameSetsItsOwn) {
    const RunnerCase& c = GetParam();
    g_steps.clear();
    Engine engine;
    DesktopOptions options;
    options.headless = true;
    options.sound = false;
    options.seconds = 1;
    options.startFrameRate = c.startFrameRate;
    const int target = c.targetSetByScene;
    auto boot = [target](Engine& e) {
        e.RegisterScene("First", [target](Scene&) {
            SceneObject::Create("Counter")->AddComponent<StepRecorder>();
            if (target > 0) Engine::Current()->SetTargetFrameRate(target);
        });
    };
    DesktopDevices devices = OpenDesktopDevices(options);
    ASSERT_EQ(RunDesktop(engine, devices, options, boot, "First"), 0);
    ASSERT_FALSE(g_steps.empty());
    EXPECT_NEAR(g_steps.front(), c.firstStep, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Rates, DesktopRunnerTest,
                         ::testing::Values(RunnerCase{"GameTarget", 100, 0, 0.01f},
                                           RunnerCase{"Default", 60, 0, 1.0f / 60},
                                           RunnerCase{"SceneWins", 100, 30, 1.0f / 30}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// On a real clock each frame is what the engine's clock measured since the one before, and a stall comes back as
// one frame of the engine's longest; the run still ends after its seconds of real time, stall included.
TEST(DesktopRunnerRealTimeTest, AStallIsOneLongestFrameAndTheRunEndsOnRealTime) {
    g_steps.clear();
    Engine engine;
    g_realTime = std::make_shared<ManualMonotonicClock>();
    engine.SetMonotonicClock(g_realTime);
    DesktopOptions options;
    options.headless = true;
    options.sound = false;
    options.simulatedClockWhenHeadless = false;
    options.seconds = 6;
    options.startFrameRate = 128;  // the pace the frames keep: the runner never waits on a clock that stands still
    auto boot = [](Engine& e) {
        e.RegisterScene("First", [](Scene&) { SceneObject::Create("Frames")->AddComponent<StallingFrames>(); });
    };
    DesktopDevices devices = OpenDesktopDevices(options);
    ASSERT_EQ(RunDesktop(engine, devices, options, boot, "First"), 0);
    // 19 frames, the stall after the 20th, then the 109 frames that make up the 6 s.
    ASSERT_EQ(g_steps.size(), 129u);
    EXPECT_EQ(g_steps[0], 0);
    EXPECT_EQ(g_steps[1], kFrameSec);
    EXPECT_EQ(g_steps[20], Engine::kMaxFrameDeltaSec);
    EXPECT_EQ(g_steps[21], kFrameSec);
    EXPECT_EQ(engine.realtimeSinceStartup(), 6.0);
    g_realTime.reset();
}

}  // namespace
