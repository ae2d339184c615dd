/*
 * Creates word entries, letters and score bubbles through UIManager under the running main scene,
 * then checks the fields and scene objects their calls change. Timed effects are driven by
 * stepping the rig: RunFor passes a stretch of game time and Step a single frame, so each
 * expectation holds at a point on a timeline that adds up over the test. Changing one wait
 * therefore shifts the later checks in the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/UIManager.h"
#include "board/AddScoreBubbleItem.h"
#include "board/LetterItem.h"
#include "board/WordItem.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/AppFixture.h"

namespace {

class BoardItemsTest : public AppFixture {
protected:
    engine::SceneObject* parent = nullptr;
    BoardItemsTest() {
        StartMain();
        parent = rig.Find("Canvas/NormalRoot");
    }
    // The cast gives null when the created item is not a T, so a wrong name or type shows up as a
    // null pointer here and not as a bad cast.
    template <typename T>
    T* Make(const char* name) {
        return dynamic_cast<T*>(UIManager::CreateItem(name, parent, std::any{}));
    }
};

TEST_F(BoardItemsTest, WordEntryFontFollowsTheListLength) {
    struct Case {
        int total, fontSize;
    };
    // The totals sit on both sides of each size change: 1 gives 80, 2 and 3 give 60, 4 and 6 give
    // 50, 7 and 12 give 40.
    for (Case c : {Case{1, 80}, Case{2, 60}, Case{3, 60}, Case{4, 50}, Case{6, 50}, Case{7, 40}, Case{12, 40}}) {
        auto item = Make<WordItem>("WordItem");
        ASSERT_NE(item, nullptr);
        item->SetItemData("PLANET");
        item->ChangeSizeByTotal(c.total);
        EXPECT_EQ(item->word.Get()->fontSize, c.fontSize) << c.total;
        // Measured after ChangeSizeByTotal, because the preferred width depends on the font size
        // just set.
        const float w = item->word.Get()->preferredWidth();
        EXPECT_FLOAT_EQ(item->line.Get()->rectTransform()->sizeDelta.x, w + 40);
        EXPECT_FLOAT_EQ(item->wordBg.Get()->rectTransform()->sizeDelta.x, w + 60);
        EXPECT_FLOAT_EQ(item->transform.Get()->rectTransform()->sizeDelta.x, w);
    }
}

TEST_F(BoardItemsTest, FoundWordIsGreyedOrItsRushBackgroundGreyed) {
    auto item = Make<WordItem>("WordItem");
    item->SetItemData("CAT");
    // Before any ChangeSizeByTotal the strike line is sized by letter count: three letters give 23
    // * 3 + 20 = 89.
    EXPECT_FLOAT_EQ(item->line.Get()->rectTransform()->sizeDelta.x, 23 * 3 + 20);
    EXPECT_FALSE(item->line.Get()->sceneObject()->activeSelf());
    item->SetDone();
    EXPECT_TRUE(item->IsDown());
    EXPECT_EQ(item->word.Get()->text, "<color=#808080>CAT</color>");
    EXPECT_TRUE(item->line.Get()->sceneObject()->activeSelf());

    auto rush = Make<WordItem>("WordItem");
    rush->SetItemData("OWL");
    rush->SetLetterScore(2);
    // The two waits bracket the delay: with a score of 2 the background is still hidden at 3.6 s
    // and showing by 4.6 s.
    rig.RunFor(3.6);
    EXPECT_FALSE(rush->wordBg.Get()->sceneObject()->activeSelf());
    rig.RunFor(1.0);
    EXPECT_TRUE(rush->wordBg.Get()->sceneObject()->activeSelf());
    EXPECT_TRUE(rush->rush_light.Get()->activeSelf());
    const engine::Color green = rush->wordBg.Get()->color;
    EXPECT_NEAR(green.r, 0.278f, 1e-3);
    EXPECT_NEAR(green.g, 0.8f, 1e-3);
    rush->SetDone();
    // A rush word keeps its text free of the colour tag and its line hidden; the background
    // turning grey marks it as found.
    EXPECT_EQ(rush->word.Get()->text, "OWL");
    EXPECT_NEAR(rush->wordBg.Get()->color.r, 0.5f, 1e-6);
    EXPECT_FALSE(rush->line.Get()->sceneObject()->activeSelf());

    auto plain = Make<WordItem>("WordItem");
    plain->SetLetterScore(1);
    // Longer than the 4.6 s above, so a background that is still hidden means a score of 1 starts
    // no rush.
    rig.RunFor(5.0);
    EXPECT_FALSE(plain->wordBg.Get()->sceneObject()->activeSelf());
}

TEST_F(BoardItemsTest, HintBounceRunsUntilStoppedAndShakesDoNotRestart) {
    auto letter = Make<LetterItem>("LetterItem");
    ASSERT_NE(letter, nullptr);
    letter->letter("Q");
    EXPECT_EQ(letter->letterText.Get()->text, "Q");
    letter->StopSelf();  // never bounced: nothing happens
    EXPECT_FALSE(letter->isSelfing);
    letter->ShowSelf();
    rig.RunFor(1.1);
    EXPECT_TRUE(letter->isSelfing);
    EXPECT_GT(letter->transform.Get()->localPosition().y, 0.1f);
    letter->RayCastOnClick(nullptr);
    EXPECT_FALSE(letter->isSelfing);
    EXPECT_EQ(letter->transform.Get()->localPosition(), (engine::Vec3{0, 0, 0}));

    letter->ShakingLeftRight();
    rig.RunFor(0.3);
    EXPECT_FALSE(letter->isComplete);
    // The shake is moving left at this moment, so x must keep falling in the next frame if the
    // second call left the running shake alone.
    const float x = letter->transform.Get()->localPosition().x;
    letter->ShakingLeftRight();  // ignored while one runs
    rig.Step();
    EXPECT_LT(letter->transform.Get()->localPosition().x, x);
    rig.RunFor(0.6);
    EXPECT_TRUE(letter->isComplete);
    EXPECT_NEAR(letter->transform.Get()->localPosition().x, 0, 1e-3);
}

TEST_F(BoardItemsTest, ScoreBubbleRisesFadesAndGoes) {
    auto bubble = Make<AddScoreBubbleItem>("AddScoreBubbleItem");
    ASSERT_NE(bubble, nullptr);
    bubble->ShowAddScoreEffect(12, 1);
    EXPECT_EQ(bubble->scoreText.Get()->text, "+12");
    EXPECT_NEAR(bubble->scoreText.Get()->color.r, 0.925f, 1e-6);
    // The bubble removes its own object at the end, so the test holds a reference that reads null
    // once that happens; the raw bubble pointer must not be used after that.
    engine::ObjectRef obj = bubble->transform;
    rig.RunFor(0.15);
    EXPECT_GT(obj.Get()->localScale().x, 1.25f);
    rig.RunFor(0.5);
    EXPECT_NEAR(obj.Get()->localScale().x, 1.0f, 1e-3);
    // 0.15 + 0.5 + 1.55 puts this at about 2.2 s, where the object must still exist; one second
    // later it must be gone.
    rig.RunFor(1.55);
    ASSERT_NE(obj.Get(), nullptr);
    rig.RunFor(1.0);
    EXPECT_EQ(obj.Get(), nullptr);
}

TEST_F(BoardItemsTest, WordEffectRaisesTheTextIntoPlaceAndFadesItIn) {
    auto item = Make<WordItem>("WordItem");
    item->SetItemData("MOON");
    engine::ui::Text* text = item->word.Get();
    const float restY = text->sceneObject()->localPosition().y;
    item->WordEffect();
    rig.RunFor(0.3);  // still waiting
    EXPECT_FLOAT_EQ(text->sceneObject()->localPosition().y, restY);
    // Tracks the extremes over every frame, since the text's drop to -45 or lower and its
    // near-transparent moment are passing states that a single check at the end would miss.
    float lowest = restY, faintest = 1;
    for (int i = 0; i < 160; ++i) {
        rig.Step();
        lowest = std::min(lowest, text->sceneObject()->localPosition().y);
        faintest = std::min(faintest, text->color.a);
    }
    EXPECT_LE(lowest, -45);
    EXPECT_LE(faintest, 0.1f);
    EXPECT_FLOAT_EQ(text->sceneObject()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(text->color.a, 1);
}

}  // namespace
