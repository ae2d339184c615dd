/*
 * Steps a five-frame sprite animation by hand and checks which sprite the image shows and when a
 * run ends. Callbacks count the forward and reverse ends, so a missing or repeated end shows up as
 * a wrong number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/widgets/CanvuiSpriteAnimation.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "tests/rig/Rig.h"

using namespace engine;

namespace {

struct AnimationFixture : ::testing::Test {
    rig::Rig rig;
    SceneObject* object = nullptr;
    ui::Image* image = nullptr;
    CanvuiSpriteAnimation* anim = nullptr;
    int forwardEnds = 0, reverseEnds = 0;

    void SetUp() override {
        object = SceneObject::Create("Rush");
        object->AddComponent<RectTransform>();
        image = object->AddComponent<ui::Image>();
        anim = object->AddComponent<CanvuiSpriteAnimation>();
        for (int i = 0; i < 5; ++i) {
            auto s = std::make_shared<ui::Sprite>();
            s->name = "f" + std::to_string(i);
            anim->SpriteFrames.push_back(s);
        }
        anim->playFowardComplete = [this] { ++forwardEnds; };
        anim->playReverseComplete = [this] { ++reverseEnds; };
    }
    std::string Shown() const { return image->spriteName(); }
};

TEST_F(AnimationFixture, ForwardRunShowsEachFrameJustAfterItsIntervalThenEnds) {
    object->SetActive(false);
    anim->Play();
    EXPECT_TRUE(object->activeSelf());
    std::vector<std::string> shown;
    // 0.03 s steps: a frame changes once more than 0.2 s has gathered, that is on every seventh step.
    for (int step = 1; step <= 35; ++step) {
        rig.Step(0.03f);
        // Five intervals end on step 35, so step 34 must still report no end. Carrying leftover
        // time over would break this: 34 x 0.03 is 1.02 s, already beyond 5 x 0.2. Gathered time
        // therefore restarts from zero at each change.
        if (step % 7 == 6) {
            EXPECT_EQ(forwardEnds, 0);
        }
        if (step % 7 == 0) shown.push_back(Shown());
    }
    // The last frame appears twice because the fifth interval ends the run without changing the
    // picture.
    EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f3", "f4", "f4"}));
    EXPECT_EQ(forwardEnds, 1);
    EXPECT_FALSE(anim->IsPlaying);
    rig.Steps(10, 0.05f);
    EXPECT_EQ(forwardEnds, 1);
}

TEST_F(AnimationFixture, ReverseFromTheFirstFrameEndsOrLoopsToTheLast) {
    anim->PlayReverse();
    // One step longer than the interval is enough: the run starts on frame 0, so its first move
    // already leaves the range.
    rig.Step(0.25f);
    EXPECT_EQ(reverseEnds, 1);
    EXPECT_FALSE(anim->IsPlaying);

    anim->Loop = true;
    anim->PlayReverse();
    rig.Step(0.25f);
    EXPECT_EQ(reverseEnds, 1);
    EXPECT_TRUE(anim->IsPlaying);
    EXPECT_EQ(anim->mCurFrame, 4);
    EXPECT_EQ(Shown(), "f4");
}

TEST_F(AnimationFixture, LoopingForwardWrapsToFrameZeroAndStopShowsIt) {
    anim->Loop = true;
    anim->Play();
    for (int i = 0; i < 5; ++i) rig.Step(0.25f);
    EXPECT_EQ(Shown(), "f0");
    EXPECT_EQ(forwardEnds, 0);
    // Moves on to frame 1, so that f0 after Stop is a real reset.
    rig.Step(0.25f);
    anim->Stop();
    EXPECT_EQ(Shown(), "f0");
    EXPECT_FALSE(anim->IsPlaying);
}

TEST_F(AnimationFixture, OutOfRangeSpriteIndexIsIgnoredAndNoFramesMeansNothingRuns) {
    anim->SetSprite(2);
    // Valid indexes are 0 to 4, so 5 is the first one too high.
    anim->SetSprite(5);
    anim->SetSprite(-1);
    EXPECT_EQ(Shown(), "f2");
    anim->SpriteFrames.clear();
    anim->Play();
    rig.Step(1);
    EXPECT_EQ(anim->mCurFrame, 0);
    EXPECT_EQ(forwardEnds, 0);
}

}  // namespace
