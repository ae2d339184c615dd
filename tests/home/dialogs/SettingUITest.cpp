// The settings on their real template: every switch and theme as stored, the quit button for a running
// single-player game, quitting a classic game, a challenge level and a daily puzzle, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/data/GameSettings.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ChallengeBattleManager.h"
#include "board/modes/ModeScreens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "home/dialogs/SettingUI.h"
#include "tests/common/DialogFixture.h"
#include "tests/rig/LookChecks.h"

namespace {

// Opens the settings either from the home, with Open(), or over a running game, with
// BattleOpensSettings(), then presses buttons through their handlers or by taps. What is shown is
// compared with what GameData stores, because the switches and the theme are read from there again
// at the next showing. Opening over a game sets the battle screen aside: the back button returns
// to it, and quitting leads to the screen that kind of game belongs to. The paths below follow the
// object names in the template, so renaming an object there breaks them.
const std::string kRoot = "Canvas/NormalRoot/SettingUI/";
const std::string kContent = kRoot + "SettingUI_ScrollView/SettingUI_Viewport/SettingUI_Content/";

class SettingUITest : public DialogFixture {
protected:
    // RightIn slides the screen in, so tests that tap on it call Settle() first. previousUIName is
    // filled in by hand here, after the screen is shown; over a battle the settings button's own
    // handler does the opening.
    SettingUI* Open(const std::string& from) {
        auto settings = dynamic_cast<SettingUI*>(UIManager::Show("SettingUI", UIEffect::RightIn));
        EXPECT_NE(settings, nullptr);
        if (settings) settings->previousUIName = from;
        return settings;
    }
    // The battle screen of a game of that kind, opening the settings as its settings button does.
    StandAloneBattleUI* BattleOpensSettings(AloneType kind) {
        auto battle = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
        EXPECT_NE(battle, nullptr);
        // The kind and the level name go in before the button is pressed, so the settings open
        // over a game that is already described.
        battle->aloneType = kind;
        battle->info.levelName = "7";
        battle->SettingBtnOnclick();
        Settle();
        return battle;
    }
};

// The stored values run against intuition: 0 is on and 1 is off. Each switch starts on, so two
// presses store 1 and then 0, and its event is raised twice.
TEST_F(SettingUITest, EverySwitchFlipsItsStoredValueAndItsMarks) {
    struct Case {
        const char* item;
        const char* key;
        engine::Event<>* callback;
    };
    const Case cases[] = {{"SettingUI_TimeItem", "timeType", &SettingUI::onTimeBtnOnlick()},
                          {"SettingUI_GridItem", "gridType", &SettingUI::onGridBtnOnlick()},
                          {"SettingUI_SoundItem", "musicType", &SettingUI::onSoundBtnOnlick()}};
    Open("MainUI_Second");
    Settle();
    Snapshot("SettingUI");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        int raised = 0;
        // The subscription writes to the counter by reference, so both are declared inside the
        // round and last equally long.
        auto sub = c.callback->Subscribe([&] { ++raised; });
        auto settings = dynamic_cast<SettingUI*>(UIManager::GetUIInstance("SettingUI"));
        const std::string item = kContent + c.item;
        EXPECT_TRUE(rig.IsActive(item + "/SettingUI_OptionOn"));
        // The value expected in the store after the first and after the second press.
        for (int value : {1, 0}) {
            if (std::string(c.item) == "SettingUI_TimeItem") settings->TimeBtnOnlick();
            if (std::string(c.item) == "SettingUI_GridItem") settings->GridBtnOnlick();
            if (std::string(c.item) == "SettingUI_SoundItem") settings->SoundBtnOnlick();
            EXPECT_EQ(GameData::GetIntData(c.key), value);
            EXPECT_EQ(rig.IsActive(item + "/SettingUI_OptionOn"), value == 0);
            EXPECT_EQ(rig.IsActive(item + "/SettingUI_OptionOff"), value == 1);
        }
        EXPECT_EQ(raised, 2);
    }
    // A switch stored off shows off at the next showing.
    GameData::Instance().gridType(1);
    UIManager::Hide("SettingUI", UIEffect::Nothing);
    Open("MainUI_Second");
    EXPECT_TRUE(rig.IsActive(kContent + "SettingUI_GridItem/SettingUI_OptionOff"));
}

// Themes run from 0 to 7, so a stored 9 reads as 0 and the first toggle is the one that is on.
TEST_F(SettingUITest, EachThemeToggleStoresItsThemeAndAStoredThemeOutOfRangeReadsWhite) {
    GameData::SaveIntData("ColorType", 9);
    EXPECT_EQ(GameData::Instance().colorType(), 0);
    auto settings = Open("MainUI_Second");
    ASSERT_EQ(settings->themeBtns.size(), 8u);
    EXPECT_TRUE(settings->themeBtns[0]->GetComponent<engine::ui::Toggle>()->isOn());
    for (int theme = 7; theme >= 0; --theme) {
        SCOPED_TRACE(theme);
        auto toggle = settings->themeBtns[static_cast<size_t>(theme)]->GetComponent<engine::ui::Toggle>();
        EXPECT_EQ(toggle->sceneObject()->name(), SettingUI::ThemeNames()[static_cast<size_t>(theme)]);
        // Switched off first so that switching on is a change whatever state the toggle was in; a
        // toggle that is already on might report nothing and store nothing.
        toggle->SetIsOn(false);
        toggle->SetIsOn(true);
        // Reads the raw number, because colorType() turns one that is out of range into 0 and
        // would hide a wrong value.
        EXPECT_EQ(GameData::GetIntData("ColorType"), theme);
    }
}

// The quit row belongs to the way the settings were opened, not to the screen object: the same
// settings show it over a battle and drop it when opened from the home afterwards.
TEST_F(SettingUITest, TheQuitButtonOnlyOverARunningGameAndTheWayBack) {
    auto battle = BattleOpensSettings(AloneType::Categories);
    EXPECT_TRUE(rig.IsActive(kContent + "SettingUI_BackItem"));
    EXPECT_FALSE(battle->sceneObject->activeSelf());  // set aside under the settings
    dynamic_cast<SettingUI*>(UIManager::GetUIInstance("SettingUI"))->BackBtnOnclick();
    Settle();
    EXPECT_TRUE(battle->sceneObject->activeSelf());
    Open("MainUI_Second");
    Settle();
    EXPECT_FALSE(rig.IsActive(kContent + "SettingUI_BackItem"));

    // A screen hidden while the settings covered it stays hidden.
    UIManager::Hide("SettingUI", UIEffect::Nothing);
    battle = BattleOpensSettings(AloneType::StandLevel);
    // Hidden while it is already set aside, so the back button must tell a screen it covered from
    // one that was closed in the meantime.
    UIManager::Hide("StandAloneBattleUI", UIEffect::Nothing);
    dynamic_cast<SettingUI*>(UIManager::GetUIInstance("SettingUI"))->BackBtnOnclick();
    Settle();
    EXPECT_FALSE(battle->sceneObject->activeSelf());
}

TEST_F(SettingUITest, QuittingAGameShowsWhereItCameFromWithEveryOtherScreenHidden) {
    struct Case {
        AloneType kind;
        bool challengePlaysALevel;
        const char* shown;
        int levelFails;
    };
    // The two StandLevel rows differ in the challenge manager alone: a failed level is reported
    // when the manager is playing a level, and not merely because the battle screen is of that
    // kind.
    const Case cases[] = {{AloneType::Categories, false, "ClassicUI", 0},
                          {AloneType::StandLevel, true, "MainUI_Second", 1},
                          {AloneType::StandLevel, false, "MainUI_Second", 0},
                          {AloneType::Daily, false, "DailyUI", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Drops the calls recorded in earlier rounds; otherwise the one level failure of the
        // second round would be counted again in the third.
        rig.android().Clear();
        auto challenge = dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
        ASSERT_NE(challenge, nullptr);
        // Set in both cases, so that a level type from the round before cannot carry over.
        challenge->battleType =
            c.challengePlaysALevel ? StandAloneBattleType::LevelType : StandAloneBattleType::CategoriesType;
        BattleOpensSettings(c.kind);
        dynamic_cast<SettingUI*>(UIManager::GetUIInstance("SettingUI"))->QuitGameBtn();
        rig.Step();
        EXPECT_EQ(UIManager::GetCurrentShowUI(), c.shown);
        // The whole list is compared, so a battle or settings screen left active beside the right
        // one fails too.
        EXPECT_EQ(rig.ActiveChildren("Canvas/NormalRoot"), std::vector<std::string>{c.shown});
        EXPECT_EQ(rig.android().CountOf("UmenLevelFail"), c.levelFails);
        // Leaves the root empty, so the next round cannot pass on a screen this one left showing.
        UIManager::HideAll();
    }
}

TEST_F(SettingUITest, TheLinksOpenTheConfiguredPagesAndTheFeedbackMail) {
    auto settings = Open("MainUI_Second");
    struct Case {
        void (SettingUI::*press)();
        const char* method;
        std::string arg;
    };
    const Case cases[] = {{&SettingUI::FbBtnOnlick, "openIntent", GameSettings::FacebookUrl()},
                          {&SettingUI::TwitterBtnOnlick, "openIntent", GameSettings::TwitterUrl()},
                          {&SettingUI::RateUsBtnOnlick, "openIntent", GameSettings::StorePageUrl()},
                          {&SettingUI::PrivacyBtnOnclick, "openIntent", GameSettings::PrivacyUrl()},
                          {&SettingUI::EmailBtnOnlick, "SendEmail", GameSettings::FeedbackEmail()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        EXPECT_NE(c.arg.find("example.com"), std::string::npos);
        (settings->*c.press)();
        // Four of the links share one method name, so it is the newest call that belongs to the
        // button just pressed, and its argument tells which page was asked for.
        auto call = rig.android().Last(c.method);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(std::get<std::string>(call->args.at(0)), c.arg);
    }
    settings->ShareBtnOnlick();
    EXPECT_EQ(rig.android().CountOf("ShareGame"), 1);
}

// Exactly one theme carries its check, the theme in use: after a tap on another, after a tap on the checked one
// (which keeps it), and when the settings open again after the theme changed elsewhere.
TEST_F(SettingUITest, ExactlyOneThemeIsCheckedAndItIsTheThemeInUse) {
    // Gathers the index of each toggle that is on, so that no check or two checks fail the
    // comparison as surely as a wrong one.
    auto checked = [](SettingUI* settings) {
        std::vector<int> on;
        for (size_t i = 0; i < settings->themeBtns.size(); ++i)
            if (settings->themeBtns[i]->GetComponent<engine::ui::Toggle>()->isOn()) on.push_back(static_cast<int>(i));
        return on;
    };
    const std::string images = kContent + "SettingUI_ThemeItem/SettingUI_ThemeItemImages/";
    GameData::Instance().colorType(3);
    auto settings = Open("MainUI_Second");
    Settle();
    EXPECT_EQ(checked(settings), std::vector<int>{3});
    struct Tap {
        const char* theme;
        int after;
    };
    // The theme goes from 3 to 5, stays at 5 when Pink is tapped again, then goes to 0 and 7. The
    // second Pink matters because a plain toggle would switch itself off and leave no theme
    // checked.
    for (const Tap& tap : {Tap{"Pink", 5}, Tap{"Pink", 5}, Tap{"White", 0}, Tap{"Purple", 7}}) {
        SCOPED_TRACE(tap.theme);
        ASSERT_TRUE(rig.TapObject(images + tap.theme));
        EXPECT_EQ(checked(settings), std::vector<int>{tap.after});
        EXPECT_EQ(GameData::Instance().colorType(), tap.after);
    }
    settings->BackBtnOnclick();
    Settle();
    // Changed while the settings are closed: the toggles still stand at 7 from the last tap and
    // have to follow the stored 2 on opening.
    GameData::Instance().colorType(2);
    Open("MainUI_Second");
    Settle();
    EXPECT_EQ(checked(settings), std::vector<int>{2});
}

// The list opens at its top whatever it was scrolled to, and on either phone its last row (the quit button of a
// running game) scrolls fully onto the screen, below the notch band.
class SettingUIPhoneTest : public DialogFixture, public ::testing::WithParamInterface<int> {
protected:
    // GetParam() can be called this early because gtest keeps the parameter in a static member,
    // set before the fixture is built; the WithParamInterface base itself is constructed after
    // DialogFixture.
    SettingUIPhoneTest() : DialogFixture(rig::RigOptions{1080, GetParam()}) {}
};

TEST_P(SettingUIPhoneTest, TheListOpensAtTheTopAndItsLastRowScrollsIntoView) {
    auto battle = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
    ASSERT_NE(battle, nullptr);
    battle->aloneType = AloneType::Categories;
    battle->SettingBtnOnclick();
    Settle();
    auto view = rig.Find(kRoot + "SettingUI_ScrollView")->GetComponent<engine::ui::ScrollRect>();
    ASSERT_NE(view, nullptr);
    // 1 is the top of the list and 0 its bottom.
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-3);
    view->SetVerticalNormalizedPosition(0);
    rig.Steps(2);
    engine::SceneObject* quit = rig.Find(kContent + "SettingUI_BackItem");
    ASSERT_TRUE(quit && quit->activeInHierarchy());
    const look::Box box = look::WorldBox(*quit);
    // Heights count from the bottom of the screen, so the notch band comes off the top: a 2340
    // screen with the band leaves 2260, and a screen without it keeps its full height.
    const float top = static_cast<float>(GetParam()) - (UIManager::IsBangs() ? 80 : 0);
    EXPECT_GE(box.y0, 0) << look::Describe(box);
    EXPECT_LE(box.y1, top) << look::Describe(box);

    // Scrolled down and closed, the list opens again at its top.
    dynamic_cast<SettingUI*>(UIManager::GetUIInstance("SettingUI"))->BackBtnOnclick();
    Settle();
    battle->SettingBtnOnclick();
    Settle();
    // The same view pointer is used as before closing, so this also relies on the settings being
    // hidden and shown again, not rebuilt.
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-3);
}

// The screen heights; the width is 1080 for both.
INSTANTIATE_TEST_SUITE_P(Phones, SettingUIPhoneTest, ::testing::Values(1920, 2340));

}  // namespace
