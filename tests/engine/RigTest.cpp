/*
 * Tests the test rig itself: tapping objects found by path, reading their texts, stepping through
 * frames and keeping a test apart from the machine it runs on. A Rig brings its own engine, log
 * capture and data folder, and when it is destroyed it removes the folder and puts the environment
 * back. For that reason several tests hold the rig in an inner block and check the outside state
 * after the block has closed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/rig/Rig.h"
#include "tests/rig/ScopedEnv.h"

using namespace engine;

namespace {

SceneObject* MakeButton(SceneObject* parent, const std::string& name, Vec2 pos, int* clicks) {
    auto o = SceneObject::Create(name, parent);
    auto rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = {200, 100};
    o->AddComponent<ui::Image>();
    auto b = o->AddComponent<ui::Button>();
    // The counter is reached through a captured pointer, so it has to stay valid for as long as
    // the button can be clicked.
    b->onClick.Add([clicks] { ++*clicks; });
    return o;
}

TEST(RigTest, TapsNamedObjectsThroughTheCanvasScaleAndReadsTexts) {
    rig::Rig rig({540, 960});
    auto canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    auto scaler = canvas->AddComponent<ui::CanvasScaler>();
    // 540 / 1080 and 960 / 1920 both give 0.5, so the scale is the same whether the width or the
    // height is matched.
    scaler->referenceResolution = {1080, 1920};
    int left = 0, right = 0;
    // The buttons cover x from -400 to -200 and from 200 to 400 in canvas units, so one tap cannot
    // count for both.
    MakeButton(canvas, "Left", {-300, 0}, &left);
    auto r = MakeButton(canvas, "Right", {300, 0}, &right);
    auto label = SceneObject::Create("Label", r);
    label->AddComponent<RectTransform>();
    label->AddComponent<ui::Text>()->text = "Go";
    // The label lies over the middle of the button, where the tap lands. Out of raycasts, it
    // cannot take the tap in place of the button.
    label->GetComponent<ui::Text>()->raycastTarget = false;
    rig.Step();

    auto c = rig.ScreenCenterOf(r);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 270 + 150, 0.5);  // half scale: 300 canvas units are 150 pixels
    EXPECT_NEAR(c->y, 480, 0.5);
    EXPECT_TRUE(rig.TapObject("Canvas/Right"));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(rig.TextOf("Right/Label"), "Go");
    EXPECT_FALSE(rig.TapObject("Canvas/Missing"));
}

TEST(RigTest, TempDataFolderBackKeyAndLogCapture) {
    // Declared outside the block so that the path can still be checked once the rig is gone.
    std::filesystem::path folder;
    {
        rig::Rig rig;
        folder = rig.dataFolder();
        EXPECT_EQ(DataFolder::Path(), folder);
        EXPECT_TRUE(std::filesystem::exists(folder));
        // The key is seen in the Step that follows and reads as down for that one frame; the
        // second Step must clear it.
        rig.PressBack();
        rig.Step();
        EXPECT_TRUE(rig.engine().input().GetKeyDown(Key::Escape));
        rig.Step();
        EXPECT_FALSE(rig.engine().input().GetKeyDown(Key::Escape));
        Log::Warning("hello rig");
        EXPECT_TRUE(rig.log().Contains("hello rig"));
        bool reached = rig.RunUntil([&] { return Time::frameCount() >= 10; }, 100);
        EXPECT_TRUE(reached);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// Inside a rig the game's variables of the outer environment are gone and its data folder is the rig's; both
// are back as they were once it ends.
TEST(RigTest, TheGamesVariablesOfTheOuterEnvironmentArePutAsideForTheRigsLife) {
    // The value nullopt stands for a variable that is not set. Fixing the outer values before the
    // rig exists keeps the result independent of the shell that runs the tests.
    rig::ScopedEnv outer{{"WORDSEARCH_FEEDBACK_EMAIL", "me@outer.example"},
                         {"WORDSEARCH_DATA_DIR", std::nullopt},
                         {"WORDSEARCH_STORE_PAGE", std::nullopt}};
    {
        rig::Rig rig;
        EXPECT_EQ(std::getenv("WORDSEARCH_FEEDBACK_EMAIL"), nullptr);
        EXPECT_STREQ(std::getenv("WORDSEARCH_DATA_DIR"), rig.dataFolder().c_str());
        ::setenv("WORDSEARCH_FEEDBACK_EMAIL", "set@test.example", 1);  // a test's own values end with it
        ::setenv("WORDSEARCH_STORE_PAGE", "https://test.example/store", 1);
    }
    EXPECT_STREQ(std::getenv("WORDSEARCH_FEEDBACK_EMAIL"), "me@outer.example");
    EXPECT_EQ(std::getenv("WORDSEARCH_DATA_DIR"), nullptr);
    // The variable had no value before the rig, so putting it back means removing what was set
    // inside the block.
    EXPECT_EQ(std::getenv("WORDSEARCH_STORE_PAGE"), nullptr);
}

// A TMPDIR left naming a removed folder: the test still gets a data folder of its own.
TEST(RigTest, ATmpdirThatIsGoneStillGivesEachRigItsOwnFolder) {
    rig::ScopedEnv env{{"TMPDIR", "/nonexistent/wordsearch-gone"}};
    std::filesystem::path first;
    {
        rig::Rig one;
        // Two rigs live at the same time, so a fixed folder name would make them collide.
        rig::Rig two;
        first = one.dataFolder();
        EXPECT_TRUE(std::filesystem::is_directory(first));
        EXPECT_NE(two.dataFolder(), first);
        EXPECT_EQ(first.parent_path(), "/tmp");
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
