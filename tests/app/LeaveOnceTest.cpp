// A screen answers once a showing: a second Back key or a second tap on its Back button while it takes its leave
// (a slide-out, or a result's way-out animation) does nothing, and the next showing answers again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "shop/ShopUI.h"
#include "tests/app/AppFixture.h"

namespace {

class LeaveOnceTest : public AppFixture {
protected:
    std::shared_ptr<engine::RecordingAudioBackend> audio;

    LeaveOnceTest() : LeaveOnceTest(std::make_shared<engine::RecordingAudioBackend>()) {}
    explicit LeaveOnceTest(std::shared_ptr<engine::RecordingAudioBackend> sound)
        : AppFixture(rig::RigOptions{.audio = sound}), audio(std::move(sound)) {
        StartMain();
        GameData::Instance().gamePlayer = GamePlayer();
        GameData::Instance().musicType(0);
    }

    // As its callers open it (the shop is told its page).
    static BaseUI* Open(const std::string& screen) {
        BaseUI* ui = UIManager::Show(screen, UIEffect::Nothing);
        if (auto shop = dynamic_cast<ShopUI*>(ui)) shop->SetData(ShopType::EMOJI);
        return ui;
    }

    int BackSounds() const {
        int n = 0;
        for (const std::string& line : audio->Lines()) n += line == "oneshot btnBack";
        return n;
    }
};

TEST_F(LeaveOnceTest, ASecondBackOrTapDuringTheWayOutDoesNothing) {
    struct Case {
        std::string screen;
        std::string backButton;  // path below the screen
        double wayOut;           // seconds from the first Back until the screen is gone
    };
    const Case cases[] = {
        {"DailyUI", "BackBtn", 0.4},
        {"CoinUI", "CoinUI_BackBtn", 0.4},
        {"ShopUI", "ShopUI_BackBtn", 0.4},
        {"SettingUI", "SettingUI_BackBtn", 0.4},
        {"SettlementUI", "SettlementUI_BackBtn", 1.0},
        {"SettlementFailedUI", "SettlementUI_BackBtn", 1.0},
        {"SettlementCategoriesUI", "SettlementUI_BackBtn", 1.5},
        {"GameResultUI", "GameResultUI_BackBtn", 0.4},
    };
    for (const Case& c : cases) {
        for (const bool secondIsATap : {false, true}) {
            SCOPED_TRACE(c.screen + (secondIsATap ? " tapped twice" : " Back twice"));
            UIManager::Show("MainUI_Second", UIEffect::Nothing);
            BaseUI* ui = Open(c.screen);
            ASSERT_NE(ui, nullptr);
            rig.RunFor(0.5);
            const std::string button = "Canvas/NormalRoot/" + c.screen + "/" + c.backButton;
            ASSERT_NE(rig.Find(button), nullptr) << button;
            audio->Clear();
            rig.android().Clear();
            rig.PressBack();
            rig.Steps(5);
            ASSERT_EQ(BackSounds(), 1);
            const int asked = rig.android().CountOf("showInterstitial");
            if (secondIsATap)
                rig.TapObject(button);
            else
                rig.PressBack();
            rig.RunFor(c.wayOut + 0.2);
            EXPECT_EQ(BackSounds(), 1);
            EXPECT_EQ(rig.android().CountOf("showInterstitial"), asked);
            EXPECT_NE(UIManager::GetCurrentShowUI(), c.screen);
            // The next showing answers again.
            Open(c.screen);
            rig.RunFor(0.5);
            ASSERT_TRUE(rig.TapObject(button));
            rig.RunFor(c.wayOut + 0.2);
            EXPECT_EQ(BackSounds(), 2);
            EXPECT_NE(UIManager::GetCurrentShowUI(), c.screen);
            UIManager::HideAll();
            rig.Steps(2);
        }
    }
}

// The category result's second Back used to hide the board of the game started from the list meanwhile.
TEST_F(LeaveOnceTest, TheCategoryResultsSecondBackLeavesTheNextGameAlone) {
    UIManager::Show("SettlementCategoriesUI", UIEffect::RightIn);
    rig.RunFor(0.5);
    rig.PressBack();
    rig.RunFor(0.5);
    rig.PressBack();
    rig.RunFor(1.1);
    ASSERT_TRUE(rig.IsActive("Canvas/NormalRoot/ClassicUI"));
    UIManager::Hide("ClassicUI", UIEffect::Nothing);
    UIManager::Show("StandAloneBattleUI", UIEffect::Nothing);
    rig.RunFor(1.5);
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/StandAloneBattleUI"));
}

// The way out of the category result moves: its parts are on their way within the wait, and the next showing
// finds them where the template put them.
TEST_F(LeaveOnceTest, TheCategoryResultsWayOutMovesAndTheNextShowingStartsWhole) {
    const std::string screen = "Canvas/NormalRoot/SettlementCategoriesUI/";
    UIManager::Show("SettlementCategoriesUI", UIEffect::Nothing);
    rig.RunFor(0.5);
    engine::SceneObject* card = rig.Find(screen + "SettlementUI_Card");
    engine::SceneObject* next = rig.Find(screen + "SettlementUI_NextBtn");
    ASSERT_TRUE(card && next);
    const engine::Vec3 nextAt = next->localPosition();
    rig.PressBack();
    rig.RunFor(1.2);
    EXPECT_LT(card->localScale().x, 0.5f);
    EXPECT_LT(next->localPosition().y, nextAt.y - 300);
    rig.RunFor(0.5);
    ASSERT_FALSE(rig.IsActive("Canvas/NormalRoot/SettlementCategoriesUI"));
    UIManager::Show("SettlementCategoriesUI", UIEffect::Nothing);
    EXPECT_FLOAT_EQ(card->localScale().x, 1);
    EXPECT_FLOAT_EQ(next->localPosition().y, nextAt.y);
}

}  // namespace
