/*
 * Checks letter spacing that holds only while its component is enabled, and a typewriter effect
 * that empties a text, reveals it letter by letter and then raises its event once. Time passes
 * only through rig steps, 0.01 s each unless a test gives another length.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/widgets/TextSpacing.h"
#include "app/widgets/TypewriterEffect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/rig/Rig.h"

using namespace engine;

namespace {

ui::Text* MakeText(const std::string& s) {
    auto o = SceneObject::Create("Label");
    o->AddComponent<RectTransform>();
    auto t = o->AddComponent<ui::Text>();
    // The text must be set before the first step, because the effect takes its full text when it
    // starts and then empties the label.
    t->text = s;
    return t;
}

TEST(TextSpacingTest, SpacingHoldsOnlyWhileTheEffectIsActive) {
    rig::Rig rig;
    auto text = MakeText("abc");
    auto spacing = text->sceneObject()->AddComponent<TextSpacing>();
    spacing->SetSpacing(2);
    // The renderer moves letter k by k * letterSpacing: the third letter 4 units.
    EXPECT_FLOAT_EQ(text->letterSpacing * 2, 4);
    spacing->SetEnabled(false);
    EXPECT_FLOAT_EQ(text->letterSpacing, 0);
    spacing->SetEnabled(true);
    EXPECT_FLOAT_EQ(text->letterSpacing, 2);
}

TEST(TypewriterTest, TwentyFiveLettersAtTenPerSecondStandAfterAboutTwoAndAHalfSeconds) {
    rig::Rig rig;
    auto text = MakeText("abcdefghijklmnopqrstuvwxy");
    auto effect = text->sceneObject()->AddComponent<TypewriterEffect>();
    int done = 0;
    effect->myEvent.Add([&] { ++done; });
    rig.Step();  // starts: the text is emptied
    EXPECT_EQ(text->text, "");
    rig.RunFor(1.0);
    EXPECT_NEAR(static_cast<double>(text->text.size()), 10, 1);
    // The whole text stands at about 2.5 s and the event follows once.
    int frames = 0;
    // The limit of 300 frames ends the loop even if the text never completes.
    for (; text->text.size() < 25 && frames < 300; ++frames) rig.Step();
    // 1.01 s is the starting frame plus the run of one second. 25 letters at 10 per second need
    // 2.5 s.
    EXPECT_NEAR(1.01 + frames * 0.01, 2.5, 0.03);
    // The last letter does not raise the event yet. It follows about 0.1 s later, the time of one
    // more letter.
    EXPECT_EQ(done, 0);
    frames = 0;
    for (; done == 0 && frames < 300; ++frames) rig.Step();
    EXPECT_NEAR(frames * 0.01, 0.1, 0.03);
    EXPECT_FALSE(effect->isActive);
    rig.RunFor(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(text->text, "abcdefghijklmnopqrstuvwxy");
}

TEST(TypewriterTest, CountsCodePointsAndRaisesAZeroRateToOne) {
    rig::Rig rig;
    auto text = MakeText("héllo世界");
    auto effect = text->sceneObject()->AddComponent<TypewriterEffect>();
    effect->charsPerSecond = 0;
    // The first frame starts the effect and raises the rate from 0 to 1. Each of the next two
    // frames, one second long, then shows one letter.
    rig.Step(1.0f);
    EXPECT_EQ(effect->charsPerSecond, 1);
    rig.Step(1.0f);
    rig.Step(1.0f);
    EXPECT_EQ(text->text, "hé");  // two letters, three bytes
    // Five of the seven letters are left, so six seconds cover them and the end of the effect.
    rig.RunFor(6.0, 1.0f);
    EXPECT_EQ(text->text, "héllo世界");
    EXPECT_FALSE(effect->isActive);
}

}  // namespace
