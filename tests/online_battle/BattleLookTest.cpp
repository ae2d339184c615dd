// The battle screen mid-race on two phones: every button on screen, and a picture when WS_SHOT_DIR is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "tests/online_battle/BattleFixture.h"

#ifdef WS_RENDER_BUILT
#include "engine/render/RenderSurface.h"
#endif

namespace {

class BattleLookTest : public battletest::BattleFixture, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is the screen height in pixels over a fixed width of 1080. gtest sets it
    // before it constructs the fixture, so GetParam() already works in this initializer.
    BattleLookTest() : BattleFixture(rig::RigOptions{1080, GetParam()}, true) {}

    // Walks the whole battle screen and checks that each active button with a rect lies inside the
    // display, with one unit of slack per side: at 1080 wide, x may run from -1 to 1081. Corner 0
    // is taken as the low one and corner 2 as the high one. Inactive buttons are skipped, since a
    // hidden panel may rest off screen.
    void Shot(const std::string& name) {
        engine::SceneObject* screen = rig.Find("Canvas/NormalRoot/AutoNetWorkBattleUI");
        ASSERT_NE(screen, nullptr);
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        screen->ForEachDescendant([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy() || !o.GetComponent<engine::ui::Button>() || !o.rectTransform()) return;
            engine::Vec2 c[4];
            o.rectTransform()->GetWorldCorners(c);
            EXPECT_GE(c[0].x, -1) << o.name();
            EXPECT_LE(c[2].x, w + 1) << o.name();
            EXPECT_GE(c[0].y, -1) << o.name();
            EXPECT_LE(c[2].y, h + 1) << o.name();
        });
#ifdef WS_RENDER_BUILT
        // Without the variable the bounds checks above still run and only the picture is left out.
        // The height in the name keeps the two runs apart, as in battle_1_1920.png and
        // battle_1_2340.png.
        if (const char* dir = std::getenv("WS_SHOT_DIR")) {
            engine::RenderSurface surface(engine::Screen::width(), engine::Screen::height());
            renderer->RenderScreen(surface);
            surface.SavePng(std::string(dir) + "/" + name + "_" + std::to_string(GetParam()) + ".png");
        }
#endif
    }
};

TEST_P(BattleLookTest, MidRace) {
    data.playerList.clear();
    data.playerList.emplace_back(1);
    data.playerList.emplace_back(2);
    data.playerList[0].name = "guest48213";
    data.playerList[1].name = "Marlowe";
    data.playerList[1].country = "fr";
    for (int difficulty : {1, 6}) {
        Open(difficulty, 31337 + difficulty);
        AutoNetWorkBattleUI* ui = Screen();
        // One word goes through the local claim and the next through the controller's network
        // path, so the shot holds both kinds of claim.
        Claim(ui->wordList[0]);
        const auto [start, end] = Ends(ui->wordList[1]);
        controller->DetermineWordByNet(ui->wordList[1], start, end);
        ui->timeLeft = 8;
        rig.RunFor(1.5);
        Shot("battle_" + std::to_string(difficulty));
        // The screen has to be gone before the next Open, both for the second difficulty and for
        // the emoji shot after the loop.
        UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
        rig.Steps(2);
    }
    data.gamePlayer.emojiHaveList = {0, 1, 2, 12};
    Open(1, 5);
    controller->ShowEmojiListByTypeAndPositon(EmojiType::Default, EmojiListPosition::Bottom);
    // Emojis 5 and 49 are not in the owned list set above; they are requested by index directly,
    // not picked from the open list.
    controller->ShowEmojiByIndexAndPosition(EmojiItemPosition::LeftUp, 5);
    controller->ShowEmojiByIndexAndPosition(EmojiItemPosition::RightUp, 49);
    rig.RunFor(0.8);
    Shot("battle_emoji");
}

INSTANTIATE_TEST_SUITE_P(Phones, BattleLookTest, ::testing::Values(1920, 2340));

}  // namespace
