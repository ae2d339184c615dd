/*
 * Runs tweens against real scene objects: rotation, paths, scale punches, and the colour of single
 * components or whole subtrees. A builder call registers the tween with the fixture's engine, and
 * Step then advances it and writes the value to the object, which the test reads back. Sample
 * times are absolute, so the loops step by the difference from the last one. Two tests also
 * destroy a target halfway to see which tweens and completions survive that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/SceneTweens.h"

using namespace engine;

namespace {

// Stands in for the toolkit's image and text: a component with a tint.
class Tinted : public ComponentOf<Tinted>, public ColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    // The channels start at different values, so a fade that touched or swapped the wrong channel
    // would show.
    Color color{1, 0.5f, 0.25f, 1};
};

class TweenSceneTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in declaration order, so the engine is up before the object is
    // created. The pointer does not own the object.
    SceneObject* obj = SceneObject::Create("Target");
    std::vector<std::string> log;
};

TEST_F(TweenSceneTest, RotationsGoBeyondAFullTurn) {
    auto s = NewSequence();
    for (int n = 0; n < 6; ++n) s.Append(TweenRotationY(obj, 90, 0.2f).SetRelative());
    // Three quarter turns are done at 0.6 s, and the fourth is halfway through its 0.2 s: 270 + 90
    // * 0.75 = 337.5.
    engine.Step(0.7f);
    EXPECT_NEAR(obj->localEulerAngles().y, 270 + 90 * Evaluate(Ease::OutQuad, 0.5f), 1e-3);
    engine.Step(0.5f);
    // Angles are kept as written, not wrapped: six relative turns read 540, where a wrapped angle
    // would read 180.
    EXPECT_EQ(obj->localEulerAngles().y, 540);

    TweenRotationZ(obj, -358, 1).SetEase(Ease::Flash).SetLoops(-1);
    engine.Step(0.25f);
    // A quarter of the way in, Flash is still on its first rise, where its value is t times the
    // overshoot.
    EXPECT_NEAR(obj->localEulerAngles().z, -358 * 0.25f * kDefaultOvershoot, 1e-3);
    engine.Step(1);  // second pass, same place
    EXPECT_NEAR(obj->localEulerAngles().z, -358 * 0.25f * kDefaultOvershoot, 1e-2);
}

TEST_F(TweenSceneTest, PathRunsThroughItsPointsAtConstantSpeed) {
    obj->SetLocalPosition({0, 0, 0});
    // The path begins at the object's current position, which the list leaves out. The second leg
    // runs 80 up and 60 deep, so its length is 100 like the first, and 1.5 s lies halfway along it
    // at (100, 40, 30).
    TweenPath(obj, {{100, 0, 0}, {100, 80, 60}}, 2, PathSpace::Local).SetEase(Ease::Linear);
    // Two legs of length 100: the corner is reached halfway.
    struct Sample {
        float atSec;
        Vec3 at;
    };
    const Sample samples[] = {{0.4f, {40, 0, 0}}, {1, {100, 0, 0}}, {1.5f, {100, 40, 30}}, {2, {100, 80, 60}}};
    float now = 0;
    for (auto& s : samples) {
        engine.Step(s.atSec - now);
        now = s.atSec;
        Vec3 p = obj->localPosition();
        EXPECT_NEAR(p.x, s.at.x, 1e-3);
        EXPECT_NEAR(p.y, s.at.y, 1e-3);
        EXPECT_NEAR(p.z, s.at.z, 1e-3);
    }
}

TEST_F(TweenSceneTest, PunchSwingsAroundTheStartScaleAndReturnsToIt) {
    obj->SetLocalScale({2, 2, 2});
    // 0.4 s with vibrato 10: four segments to +p, -0.75p, +0.5p and back, each eased OutQuad.
    PunchScale(obj, {0.4f, 0.4f, 0.4f}, 0.4f, 10, 1);
    // Segments last 0.1 s. At 0.05 s the first is half done: 2 + 0.4 * 0.75 = 2.3. At 0.15 s the
    // second has covered 0.75 of its 0.7 drop from 2.4, which gives 1.875.
    const float want[] = {2 + 0.4f * 0.75f, 2.4f, 2 + 0.4f + (-0.3f - 0.4f) * 0.75f, 1.7f, 2.2f, 2};
    const float at[] = {0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f};
    float now = 0;
    for (int n = 0; n < 6; ++n) {
        engine.Step(at[n] - now);
        now = at[n];
        EXPECT_NEAR(obj->localScale().x, want[n], 1e-4) << "at " << at[n];
    }
    // Checked exactly, so repeated punches can't let the scale drift.
    EXPECT_EQ(obj->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenSceneTest, FlyToIsAPathThenAPunch) {
    obj->SetLocalScale(Vec3::One());
    auto s = NewSequence();
    s.Append(TweenPath(obj, {{10, 10, 0}, {20, 0, 0}}, 1.2f).SetEase(Ease::Linear))
        .Append(PunchScale(obj, {0.4f, 0.4f, 0.4f}, 0.2f, 10, 1))
        .OnComplete([&] { log.push_back("arrived"); });
    engine.Step(1.2f);
    EXPECT_NEAR(obj->position().x, 20, 1e-3);
    // 1.3 s on the timeline, 0.1 s into the punch. That is the end of its first segment, so the
    // scale is at its peak of 1.4.
    engine.Step(0.1f);
    EXPECT_NEAR(obj->localScale().x, 1.4f, 1e-4);
    engine.Step(0.1f);
    EXPECT_EQ(obj->localScale(), Vec3::One());
    EXPECT_EQ(log, (std::vector<std::string>{"arrived"}));
}

TEST_F(TweenSceneTest, ColourAndAlphaOfATintedComponent) {
    auto image = obj->AddComponent<Tinted>();
    TweenColor(image, Color{0, 0.5f, 1, 0.5f}, 1).SetEase(Ease::Linear);
    // Halfway, blue has gone from 0.25 to 0.625 on its way to 1, and alpha from 1 to 0.75 on its
    // way to 0.5.
    engine.Step(0.5f);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-5);
    EXPECT_NEAR(image->color.b, 0.625f, 1e-5);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-5);
    EXPECT_TRUE(engine.tweens().IsTweening(image));
    // The component itself is the tween's target, so it is also the key for the query and the
    // kill. Without this kill the colour tween would go on writing over the alpha test below.
    EXPECT_EQ(KillTweens(image), 1);

    image->color = {1, 1, 1, 1};
    TweenAlpha(image, 0, 1).SetEase(Ease::Linear);
    engine.Step(0.25f);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0.75f}));
}

TEST_F(TweenSceneTest, DestroyedColourComponentEndsItsTweenQuietly) {
    auto image = obj->AddComponent<Tinted>();
    bool done = false;
    auto h = TweenAlpha(image, 0, 1).OnComplete([&] { done = true; });
    engine.Step(0.5f);
    SceneObject::Destroy(image);
    // These two frames run past the tween's 1 s end, so a completion that still fired would be
    // seen.
    engine.Step(0.5f);
    engine.Step(0.5f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenSceneTest, SubtreeFadeReachesEveryTintIncludingInactiveOnes) {
    auto a = obj->AddComponent<Tinted>();
    auto hidden = SceneObject::Create("Hidden", obj);
    // Inactive objects must fade as well, or they would show at full strength when switched on
    // later.
    hidden->SetActive(false);
    auto b = SceneObject::Create("Deep", hidden)->AddComponent<Tinted>();
    b->color = {0, 0, 0, 0.5f};
    auto gone = SceneObject::Create("Gone", obj)->AddComponent<Tinted>();
    TweenSubtreeAlpha(obj, 0, 1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("faded"); });
    // Each tint fades from its own alpha: 1 becomes 0.5 and 0.5 becomes 0.25, with the other
    // channels untouched.
    engine.Step(0.5f);
    EXPECT_EQ(a->color, (Color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(b->color, (Color{0, 0, 0, 0.25f}));
    // Losing one tint midway must not end the fade for the rest, and the completion still runs
    // once.
    SceneObject::Destroy(gone->sceneObject());
    engine.Step(0.5f);
    EXPECT_EQ(a->color.a, 0);
    EXPECT_EQ(b->color.a, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"faded"}));

    TweenSubtreeColor(obj, Color{0, 0, 0, 1}, 1).SetEase(Ease::Linear);
    engine.Step(1);
    EXPECT_EQ(a->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(b->color, (Color{0, 0, 0, 1}));
}

}  // namespace
