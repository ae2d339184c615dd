/*
 * Checks scene loading in the background and the engine's two kinds of time. A load started by
 * LoadSceneAsync advances with each Step and swaps the scenes only when activation is allowed,
 * while components write their lifecycle calls to a shared list that shows the order. The clock
 * tests drive frames either with exact steps or through a manual monotonic clock, so no test waits
 * for real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MonotonicClock.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Global because the components are made inside scene builders, and the list must still be
// readable after they are destroyed. SetUp clears it so that no test sees another's calls.
std::vector<std::string> g_calls;

class Tagged : public ComponentOf<Tagged> {
public:
    explicit Tagged(std::string t = "") : tag(std::move(t)) {}
    std::string tag;
    void OnCreated() override { g_calls.push_back(tag + " created"); }
    void OnStarted() override { g_calls.push_back(tag + " started"); }
    void OnDestroyed() override { g_calls.push_back(tag + " destroyed"); }
};

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        engine.RegisterScene("Splash", [](Scene&) {
            SceneObject::Create("Logo")->AddComponent<Tagged>("logo");
            SceneObject::Create("Keeper")->AddComponent<Tagged>("keeper");
        });
        engine.RegisterScene("Main", [](Scene&) { SceneObject::Create("GameManager")->AddComponent<Tagged>("gm"); });
        // A load spans 5 frames, so the 20 steps in the test below go well past its end and show
        // that it really is held back.
        engine.SetSceneLoadFrames(5);
    }
    Engine engine;
};

TEST_F(SceneLoadTest, HeldActivationStopsAtNinetyPercentUntilReleased) {
    engine.LoadScene("Splash");
    // Has to come before the load: an object left in Splash is destroyed with it, as Logo is.
    engine.DontDestroyOnLoad(engine.activeScene()->FindRoot("Keeper"));
    auto op = engine.LoadSceneAsync("Main");
    ASSERT_TRUE(op);
    // Set before the first step, because a load that completes while this is true activates the
    // scene.
    op->allowSceneActivation = false;
    float last = -1;
    for (int i = 0; i < 20; ++i) {
        engine.Step(0.01f);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.activeScene()->name(), "Splash");

    op->allowSceneActivation = true;
    engine.Step(0.01f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene()->name(), "Main");
    EXPECT_EQ(SceneObject::FindActive("Logo"), nullptr);
    EXPECT_NE(SceneObject::FindActive("Keeper"), nullptr);  // kept across the load
    EXPECT_NE(SceneObject::FindActive("GameManager"), nullptr);
    // The new scene's objects are created and started in the same frame.
    auto pos = std::find(g_calls.begin(), g_calls.end(), "gm created");
    ASSERT_NE(pos, g_calls.end());
    // The very next entry must be the start, so no other lifecycle call may come between the two.
    EXPECT_EQ(*(pos + 1), "gm started");
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "logo destroyed"), g_calls.end());
    EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "keeper destroyed"), g_calls.end());
}

TEST_F(SceneLoadTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(engine.LoadSceneAsync("Nope"));
    EXPECT_FALSE(engine.LoadScene("Nope"));
}

TEST(ClockTest, ZeroAndScaledSteps) {
    Engine engine;
    // A step of zero is still a frame, which is why the frame count below is 2.
    engine.Step(0);
    EXPECT_EQ(Time::deltaTime(), 0);
    engine.SetTimeScale(0.5f);
    // The scale applies to game time alone: 0.2 * 0.5 = 0.1, while the unscaled values keep 0.2.
    engine.Step(0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    EXPECT_NEAR(Time::time(), 0.1, 1e-7);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-7);
    EXPECT_EQ(Time::frameCount(), 2);
}

// A real-time frame is the gap the monotonic clock measured since the last frame, clamped to the longest frame;
// real time itself loses nothing, whatever the frames were given.
TEST(ClockTest, RealTimeFramesAreClampedAndRealTimeIsNot) {
    Engine engine;
    auto clock = std::make_shared<ManualMonotonicClock>();
    engine.SetMonotonicClock(clock);
    clock->Advance(3);
    EXPECT_EQ(engine.StepRealTime(), 0);  // the first frame has no gap before it
    struct Gap {
        double real;
        float stepped;
    };
    // Two sums run side by side: real starts at the 3 seconds already passed and takes whole gaps,
    // game takes only what each frame was given. After the gap of 3600 they lie far apart, and
    // both must still match the engine.
    double real = 3, game = 0;
    for (const Gap& gap : {Gap{0.01, 0.01f}, Gap{0.25, Engine::kMaxFrameDeltaSec}, Gap{5, Engine::kMaxFrameDeltaSec},
                           Gap{3600, Engine::kMaxFrameDeltaSec}, Gap{0.1, 0.1f}}) {
        SCOPED_TRACE(gap.real);
        clock->Advance(gap.real);
        real += gap.real;
        game += gap.stepped;
        EXPECT_FLOAT_EQ(engine.StepRealTime(), gap.stepped);
        EXPECT_NEAR(engine.time().unscaledTime, game, 1e-6);
        EXPECT_DOUBLE_EQ(engine.realtimeSinceStartup(), real);
    }
    // An exact step (a test's) is given as it stands, and the next real-time frame measures from it.
    clock->Advance(2);
    engine.Step(2);
    // If the exact step had not moved the measuring point, the gap would be 2.02 and be clamped to
    // the longest frame instead of giving 0.02.
    clock->Advance(0.02);
    EXPECT_FLOAT_EQ(engine.StepRealTime(), 0.02f);
}

}  // namespace
