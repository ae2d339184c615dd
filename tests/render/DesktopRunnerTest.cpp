#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/DesktopRunner.h"

using namespace engine;

namespace {

std::vector<float> g_steps;

class StepRecorder : public ComponentOf<StepRecorder> {
public:
    void OnTick() override { g_steps.push_back(static_cast<float>(Time::deltaTime())); }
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
    ASSERT_EQ(RunDesktop(engine, options, boot, "First"), 0);
    ASSERT_FALSE(g_steps.empty());
    EXPECT_NEAR(g_steps.front(), c.firstStep, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Rates, DesktopRunnerTest,
                         ::testing::Values(RunnerCase{"GameTarget", 100, 0, 0.01f},
                                           RunnerCase{"Default", 60, 0, 1.0f / 60},
                                           RunnerCase{"SceneWins", 100, 30, 1.0f / 30}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
