// Every screen of the game drawn as the window shows it, on a plain (1080 x 1920) and on a notched (1080 x 2340)
// phone: nothing a player taps lies off the screen or in the notch band, no label is cut or lies under another
// part, the last row of every list scrolls into view, and the player's own rows stay clear of the bottom menu.
// With WS_SHOT_DIR set, each screen is also written there as "<screen>_<height>.png".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/data/GameData.h"
#include "app/ui/BaseItem.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ChallengeBattleManager.h"
#include "board/modes/ClassicBattleManager.h"
#include "board/modes/DailyBattleManager.h"
#include "board/modes/ModeRules.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/dialogs/InformationUI.h"
#include "home/dialogs/PopupTimeOutUI.h"
#include "results/SettlementCategoriesUI.h"
#include "results/SettlementFailedUI.h"
#include "results/SettlementUI.h"
#include "results/ShareInformationUI.h"
#include "results/ShareSettlementCategoriesUI.h"
#include "results/ShareSettlementUI.h"
#include "shop/DailyGiftUI.h"
#include "shop/PopupGiftUI.h"
#include "shop/ShopUI.h"
#include "tests/app/AppFixture.h"
#include "tests/results/ResultDoubles.h"
#include "tests/rig/ScreenLook.h"

namespace {

// One row of the table. "shot" names the test and its pictures, so it has to be unique and hold
// only letters, digits and underscores. "screen" is the name the instance is looked up by and may
// repeat: "Home", "Home_Ranks" and "Home_Shop" all look at "MainUI_Second". "open" runs in the
// test body, after the fixture has started the game.
struct Screen {
    const char* shot;
    const char* screen;  // the screen looked at
    std::function<void(rig::Rig&)> open;
};

// Writes into the GamePlayer that is there at the moment, so it has to follow the fixture's
// assignment of a fresh one. The numbers agree with each other: 7 wins in 10 games, and a highest
// cup count of 515 above the present 420.
void Player() {
    GamePlayer& p = GameData::Instance().gamePlayer;
    p.name = "Anna";
    p.exp = 300;
    p.cupCount = 420;
    p.highestCupCount = 515;
    p.totalNumber = 10;
    p.winCount = 7;
    p.coin = 1250;
    p.country = "FR";
}

// Built on the first call, which comes while googletest lists the parameters and no rig exists
// yet. A row may therefore touch the game only inside its lambda. The list stays as it is
// afterwards, so an index means the same row in the test's name and in its body.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"Home", "MainUI_Second", [](rig::Rig&) { UIManager::Show("MainUI_Second", UIEffect::Nothing); }},
        {"Home_Ranks", "MainUI_Second",
         [](rig::Rig& rig) {
             UIManager::Show("MainUI_Second", UIEffect::Nothing);
             // The page is reached through the home's own menu button, so the home has to be
             // showing before the tap. The second that follows gives the page time to change
             // before the look.
             rig.TapObject("Canvas/NormalRoot/MainUI_Second/BottomPanel/MainUI_MenuBg/LeaderBoardsBtn");
             rig.RunFor(1);
         }},
        {"Home_Shop", "MainUI_Second",
         [](rig::Rig& rig) {
             UIManager::Show("MainUI_Second", UIEffect::Nothing);
             rig.TapObject("Canvas/NormalRoot/MainUI_Second/BottomPanel/MainUI_MenuBg/ShopBtn");
             rig.RunFor(1);
         }},
        {"ClassicUI", "ClassicUI",
         [](rig::Rig& rig) {
             dynamic_cast<ClassicBattleManager*>(UIManager::CreateManager("ClassicBattleManager"))
                 ->OnClassicBtnOnclick();
             // Background loads are in manual mode: they end when told to and turn done during the
             // next frame. The frames run on the next line are what lets the waiting screen take
             // them up.
             rig.engine().resources().CompletePendingLoads();
             rig.RunFor(1);
         }},
        {"StandAloneGameUI", "StandAloneGameUI",
         [](rig::Rig& rig) {
             GameData::SaveIntData("ShowAloneBtnGuide", 1);  // the first visit's guide covers the screen on purpose
             UIManager::CreateManager("StandAloneBattleManager");
             rig.engine().resources().CompletePendingLoads();
             rig.RunFor(1);
         }},
        {"DailyUI", "DailyUI", [](rig::Rig&) { UIManager::Show("DailyUI", UIEffect::Nothing); }},
        {"DailyGiftUI", "DailyGiftUI",
         [](rig::Rig&) { dynamic_cast<DailyGiftUI*>(UIManager::Show("DailyGiftUI", UIEffect::Nothing))->ShowUI(); }},
        {"CoinUI", "CoinUI", [](rig::Rig&) { UIManager::Show("CoinUI", UIEffect::Nothing); }},
        {"ShopUI", "ShopUI",
         [](rig::Rig&) {
             UIManager::Show("ShopUI", UIEffect::Nothing);
             ScreenAs<ShopUI>("ShopUI")->SetData(ShopType::AVATOR);
         }},
        {"SettingUI", "SettingUI", [](rig::Rig&) { UIManager::Show("SettingUI", UIEffect::Nothing); }},
        {"SettingUI_FromABoard", "SettingUI",
         [](rig::Rig&) {
             // A board that already exists is used again, otherwise one is shown first. The
             // settings are then opened by the board's own button handler, with its mode set
             // beforehand, and not by a plain Show as in the row above.
             auto battle = ScreenAs<StandAloneBattleUI>("StandAloneBattleUI");
             if (!battle)
                 battle = dynamic_cast<StandAloneBattleUI*>(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing));
             battle->aloneType = AloneType::Categories;
             battle->SettingBtnOnclick();
         }},
        {"Board_Daily", "StandAloneBattleUI",
         [](rig::Rig& rig) {
             UIManager::Show("DailyUI", UIEffect::Nothing);
             auto manager = dynamic_cast<DailyBattleManager*>(UIManager::CreateManager("DailyBattleManager"));
             manager->StartGame(DailyBattleInfo{"Daily - Medium", 1, 40, 10});
             rig.RunFor(1);
             // The rules dialog may have opened over the board. It is put away so that the look is
             // taken of the board alone; the instance is asked for first because the dialog need
             // not have been made.
             if (UIManager::GetUIInstance("HowToPlayUI")) UIManager::Hide("HowToPlayUI", UIEffect::Nothing);
         }},
        {"Board_Challenge", "StandAloneBattleUI",
         [](rig::Rig& rig) {
             auto manager = dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
             manager->OnChallengeBtnOnclick(3);
             rig.RunFor(1);
             if (UIManager::GetUIInstance("HowToPlayUI")) UIManager::Hide("HowToPlayUI", UIEffect::Nothing);
         }},
        {"HowToPlayUI", "HowToPlayUI",
         [](rig::Rig& rig) {
             auto manager = dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
             manager->OnChallengeBtnOnclick(3);
             rig.RunFor(1);
             // Shown explicitly over a started challenge, so the row doesn't depend on whether the
             // start brought the dialog up by itself.
             UIManager::Show("HowToPlayUI", UIEffect::Nothing);
         }},
        {"DailyGetGiftUI", "DailyGetGiftUI", [](rig::Rig&) { UIManager::Show("DailyGetGiftUI", UIEffect::Nothing); }},
        {"UnlockCategoriesUI", "UnlockCategoriesUI",
         [](rig::Rig&) { UIManager::Show("UnlockCategoriesUI", UIEffect::Nothing); }},
        {"InformationUI", "InformationUI",
         [](rig::Rig& rig) {
             auto profile = dynamic_cast<InformationUI*>(UIManager::Show("InformationUI", UIEffect::Nothing));
             profile->RefashUI(GameData::Instance().gamePlayer);
             rig.RunFor(1.5);
         }},
        {"CountryUI", "CountryUI", [](rig::Rig&) { UIManager::Show("CountryUI", UIEffect::Nothing); }},
        {"LeaderBoardsUI", "LeaderBoardsUI", [](rig::Rig&) { UIManager::Show("LeaderBoardsUI", UIEffect::Nothing); }},
        {"PopupsUI", "PopupsUI",
         [](rig::Rig&) {
             dynamic_cast<PopupsUI*>(UIManager::Show("PopupsUI", UIEffect::Nothing))->Refresh(PopupsType(0), "Bob");
         }},
        {"PopupTimeOutUI", "PopupTimeOutUI",
         [](rig::Rig&) {
             dynamic_cast<PopupTimeOutUI*>(UIManager::Show("PopupTimeOutUI", UIEffect::Nothing))
                 ->RefreshUI(PopupTimeOutUIInfo(200));
         }},
        {"PopupGiftUI", "PopupGiftUI",
         [](rig::Rig&) {
             dynamic_cast<PopupGiftUI*>(UIManager::Show("PopupGiftUI", UIEffect::Nothing))
                 ->RefreshUI({PopupGiftType::emoji, "emoji_8_", 7});
         }},
        {"RateUI", "RateUI", [](rig::Rig&) { UIManager::Show("RateUI", UIEffect::Nothing); }},
        {"SettlementUI", "SettlementUI",
         [](rig::Rig&) {
             GameData::Instance().standLastCount(6);
             UIManager::Show("SettlementUI", UIEffect::Nothing);
             StandLevelItemInfo level;
             level.levelIndex = 5;
             ScreenAs<SettlementUI>("SettlementUI")->SaveData(true, "6", level);
         }},
        {"SettlementUI_Daily", "SettlementUI",
         [](rig::Rig&) {
             UIManager::Show("SettlementUI", UIEffect::Nothing);
             auto ui = ScreenAs<SettlementUI>("SettlementUI");
             // The same screen as in the row above, filled through the other overload of SaveData,
             // which takes two numbers and a title instead of a won flag, a text and a level. The
             // restart button is taken away before the data goes in.
             ui->HideRestartBtn();
             ui->SaveData(10, 40, "Daily - Medium");
         }},
        {"SettlementFailedUI", "SettlementFailedUI",
         [](rig::Rig&) {
             UIManager::Show("SettlementFailedUI", UIEffect::Nothing);
             SettlementUIInfo info;
             info.name = "Level - 12";
             ScreenAs<SettlementFailedUI>("SettlementFailedUI")->RefreshUI(info);
         }},
        {"SettlementCategoriesUI", "SettlementCategoriesUI",
         [](rig::Rig& rig) {
             // The key is made from the same category name and difficulty that the info below
             // carries, so the saved 40 and the info's easyTotal of 40 speak of one category.
             GameData::SaveIntData(ModeRules::CountKey("Animals", CategoriesDifficulty::Easy), 40);
             CategoriesInfo info;
             info.name = "Animals";
             info.battleInfo.difficulty = CategoriesDifficulty::Easy;
             info.easyTotal = 40;
             info.easySchedule = 30;
             UIManager::Show("SettlementCategoriesUI", UIEffect::Nothing);
             ScreenAs<SettlementCategoriesUI>("SettlementCategoriesUI")->Refresh(info);
             // The test itself waits only 0.6 seconds after a row has opened its screen. With
             // these 6.5 the result is looked at after about 7.1 seconds of game time.
             rig.RunFor(6.5);
         }},
        {"QuickMatchUI", "QuickMatchUI", [](rig::Rig&) { UIManager::Show("QuickMatchUI", UIEffect::Nothing); }},
        {"MatchListUI", "MatchListUI", [](rig::Rig&) { UIManager::Show("MatchListUI", UIEffect::Nothing); }},
        {"FriendListUI", "FriendListUI", [](rig::Rig&) { UIManager::Show("FriendListUI", UIEffect::Nothing); }},
        {"FriendSelectDifficultyUI", "FriendSelectDifficultyUI",
         [](rig::Rig&) { UIManager::Show("FriendSelectDifficultyUI", UIEffect::Nothing); }},
        {"AnnouncementUI", "AnnouncementUI", [](rig::Rig&) { UIManager::Show("AnnouncementUI", UIEffect::Nothing); }},
        {"EmojiListUI", "EmojiListUI", [](rig::Rig&) { UIManager::Show("EmojiListUI", UIEffect::Nothing); }},
        {"FullScreenCircleUI", "FullScreenCircleUI",
         [](rig::Rig&) { UIManager::Show("FullScreenCircleUI", UIEffect::Nothing); }},
        {"AutoNetWorkBattleUI", "AutoNetWorkBattleUI",
         [](rig::Rig&) { UIManager::Show("AutoNetWorkBattleUI", UIEffect::Nothing); }},
        {"GameResultUI", "GameResultUI", [](rig::Rig&) { UIManager::Show("GameResultUI", UIEffect::Nothing); }},
        {"ShareSettlementUI", "ShareSettlementUI",
         [](rig::Rig&) {
             // The share rows run no frame of their own. A card is put away at its next frame, so
             // a step here would leave the test an inactive root, and it would stop at its first
             // assertion.
             UIManager::Show("ShareSettlementUI", UIEffect::Nothing);
             ScreenAs<ShareSettlementUI>("ShareSettlementUI")->RefreshUI(12, 20);
         }},
        {"ShareSettlementCategoriesUI", "ShareSettlementCategoriesUI",
         [](rig::Rig&) {
             UIManager::Show("ShareSettlementCategoriesUI", UIEffect::Nothing);
             ScreenAs<ShareSettlementCategoriesUI>("ShareSettlementCategoriesUI")
                 ->RefreshUI({"Animals", 32, 69, 0, 0, false});
         }},
        {"ShareInformationUI", "ShareInformationUI",
         [](rig::Rig&) {
             UIManager::Show("ShareInformationUI", UIEffect::Nothing);
             ScreenAs<ShareInformationUI>("ShareInformationUI")->RefreshUI(GameData::Instance().gamePlayer);
         }},
    };
    return screens;
}

// The parameter is a pair: the index of a row in Screens() and the screen height in pixels. Bases
// are built in the order written, so LookFirst is complete before AppFixture boots the game with
// the look options; swapping the two would boot the game first.
class EveryScreenLookTest : public LookFirst,
                            public AppFixture,
                            public ::testing::WithParamInterface<std::tuple<size_t, int>> {
protected:
    // GetParam() can be used this early because googletest sets the parameter before it builds the
    // fixture. The width is 1080 on both phones, only the height varies.
    EveryScreenLookTest() : AppFixture(LookOptions(1080, std::get<1>(GetParam()))) {
        // Comes after AppFixture has registered the game's own classes and before "Main" is
        // loaded, so the doubles are in place from the scene's first frame.
        result_doubles::Register();
        StartMain();
        // GameData is reached through a shared instance, so the player is replaced as a whole once
        // start-up is over; nothing written there before reaches the screens. Filling the player
        // before this line would lose the values.
        GameData::Instance().gamePlayer = GamePlayer();
        Player();
        FinishLoads();
    }
};

// Opens one row's screen, checks its look, then its labels, its own rows and its list ends. Faults
// are added as non-fatal failures, so one run reports all that these checks find on a screen. The
// list check comes last because it scrolls the lists.
TEST_P(EveryScreenLookTest, ReadsRight) {
    const Screen& screen = Screens()[std::get<0>(GetParam())];
    SCOPED_TRACE(screen.shot);
    screen.open(rig);
    // Ends the loads that opening the screen has begun. They turn done in the first frame of the
    // wait below, which a share card does without.
    FinishLoads();
    BaseUI* ui = UIManager::GetUIInstance(screen.screen);
    // A share card is taken as a picture at its next frame and put away: it is looked at as it was made.
    const bool card = ui && ui->type == UIType::Share;
    if (!card) rig.RunFor(0.6);
    engine::SceneObject* root = ui ? ui->sceneObject.Get() : nullptr;
    // Fatal on purpose: what follows dereferences the root. It also catches a screen that was made
    // but is hidden.
    ASSERT_TRUE(root && root->activeInHierarchy()) << screen.screen;
    std::string path = root->name();
    // Puts each parent's name in front, up to the top of the scene: "DailyUI" becomes
    // "NormalRoot/DailyUI" and then "Canvas/NormalRoot/DailyUI".
    for (const engine::SceneObject* o = root->parent(); o; o = o->parent()) path = o->name() + "/" + path;
    look.Check(rig, path, screen.shot);
    // A share card is drawn for the share picture, not in the window: the picture is kept beside the shots.
    if (card) rig.RunFor(0.6);
    const auto picture = rig.dataFolder() / "MainUIShare";
    // Copies only when the variable is set and a picture was in fact written, so other screens
    // pass by. The shot "ShareSettlementUI" at height 1920 gives
    // "ShareSettlementUI_1920_picture.png". Overwriting is allowed because copy_file would
    // otherwise throw on a second run into the same folder.
    if (const char* dir = std::getenv("WS_SHOT_DIR"); dir && std::filesystem::exists(picture))
        std::filesystem::copy_file(
            picture,
            std::string(dir) + "/" + screen.shot + "_" + std::to_string(engine::Screen::height()) + "_picture.png",
            std::filesystem::copy_options::overwrite_existing);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (const std::string& fault : look::CoveredLabels(*root, w, h)) ADD_FAILURE() << screen.shot << ": " << fault;
    // The notch constant is meant for a width of 1080 and is scaled to the actual one: at 1080 it
    // stays as it is, at 540 it would be halved. A phone without a notch gets 0.
    const float notch = UIManager::IsBangs() ? ScreenLook::kNotch * w / 1080 : 0;
    // The player's own rows stand clear of the home's bottom menu.
    if (engine::SceneObject* menu = root->Find("BottomPanel"); menu && menu->activeInHierarchy())
        root->ForEachDescendant([&](engine::SceneObject& o) {
            if (o.name() != "LeaderBoardsUI_MyPos" || !o.activeInHierarchy()) return;
            const look::Box own = look::WorldBox(o), bar = look::WorldBox(*menu);
            // Rows wholly off to the left or right, as on a page not turned to, don't count. The
            // row's lower edge may dip at most one pixel below the menu's upper edge: with that
            // edge at 200, a row starting at 199 passes and one at 198 fails.
            if (own.x1 > 0 && own.x0 < w && own.y0 < bar.y1 - 1)
                ADD_FAILURE() << screen.shot << ": own row " << look::Describe(own) << " behind the menu "
                              << look::Describe(bar);
        });
    for (const std::string& fault :
         look::UnreachableListEnds(*root, w, h, notch, [&](engine::ui::ScrollRect&list, engine::Vec2 at) {
             // Movement left over from an earlier scroll would carry the list away from the
             // position set next, so it is stopped first. The two frames let the content arrive
             // before the helper measures it.
             list.StopMovement();
             list.SetHorizontalNormalizedPosition(at.x);
             list.SetVerticalNormalizedPosition(at.y);
             rig.Steps(2);
         }))
        ADD_FAILURE() << screen.shot << ": " << fault;
}

// Pairs every row with both heights, so each new row adds two tests. The end of the range is
// exclusive, which keeps the index inside the list.
INSTANTIATE_TEST_SUITE_P(Phones, EveryScreenLookTest,
                         ::testing::Combine(::testing::Range<size_t>(0, Screens().size()),
                                            ::testing::Values(1920, 2340)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, int>>& row) {
                             // Makes names such as "DailyUI_2340". The height is part of the name
                             // because the same shot occurs once for each phone, and googletest
                             // refuses duplicate names.
                             return std::string(Screens()[std::get<0>(row.param)].shot) + "_" +
                                    std::to_string(std::get<1>(row.param));
                         });

// The win star of a player badge stands clear of its flag.
class BadgeLookTest : public AppFixture {};

TEST_F(BadgeLookTest, TheWinStarStandsClearOfTheFlag) {
    StartMain();
    // The badge is made alone, with no data and directly under the normal layer, so no screen's
    // layout has a part in the result.
    BaseItem* item = UIManager::CreateItem("AvatarItem", UIManager::LayerRoot(UIType::Normal), std::any());
    ASSERT_TRUE(item && item->sceneObject.Get());
    engine::SceneObject* badge = item->sceneObject.Get();
    // Gives the new badge a frame to be laid out before its boxes are measured.
    rig.Step();
    engine::SceneObject* star = badge->Find("AvatarItem_Effect_Win/AvatarItem_Star01");
    engine::SceneObject* flag = badge->Find("AvatarItem_CountryBg");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(look::Overlap(look::WorldBox(*star), look::WorldBox(*flag)))
        << look::Describe(look::WorldBox(*star)) << " " << look::Describe(look::WorldBox(*flag));
}

}  // namespace
