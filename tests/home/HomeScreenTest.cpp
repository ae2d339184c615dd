// The home screen and its controller on the rig, without a connection: what the menu page shows, the
// interstitial on returning, the notched phone, the connection indicator, the dots, the daily gifts, the
// routes of the mode buttons and the announcement dialog.
#include <chrono>
#include <memory>

#include "app/ui/BaseManager.h"
#include "app/ui/PopupsUI.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/AnnouncementUI.h"
#include "home/MainManager.h"
#include "home/MainUI_Second.h"
#include "online/friends/FriendNeighbours.h"
#include "online/quick/QuickNeighbours.h"
#include "shop/DailyGiftUI.h"
#include "shop/ShopNeighbours.h"
#include "tests/home/HomeFixture.h"

namespace {

// The controllers and screens the home hands over to, recording what they were asked.
struct QuickDouble : BaseManager, QuickMatchController {
    static inline int created = 0, started = 0;
    static inline bool coinsCover = true;
    static inline std::vector<int> matches;
    QuickDouble() { ++created; }
    void OnStarted() override {
        BaseManager::OnStarted();
        ++started;
    }
    bool GotoCoinShop(int) override { return coinsCover; }
    void StartMatch(int difficulty) override { matches.push_back(difficulty); }
};
struct FriendDouble : BaseManager, FriendBattleController {
    static inline int opened = 0;
    void OpenFriendListUI() override { ++opened; }
};

// The real gift track, counting how often it is filled.
struct CountedGifts : DailyGiftUI {
    static inline int shown = 0;
    void ShowUI() override {
        ++shown;
        DailyGiftUI::ShowUI();
    }
};

class HomeScreenTest : public HomeFixture {
protected:
    explicit HomeScreenTest(rig::RigOptions options = {}) : HomeFixture(options) {
        QuickDouble::created = QuickDouble::started = 0;
        QuickDouble::coinsCover = true;
        QuickDouble::matches.clear();
        FriendDouble::opened = 0;
        CountedGifts::shown = 0;
        ClassRegistry::RegisterManager<QuickDouble>("QuickAutoNetWorkBattleManager");
        ClassRegistry::RegisterManager<FriendDouble>("FriendAutoBattleManager");
        ClassRegistry::RegisterUI<CountedGifts>("DailyGiftUI");
        engine::Device::SetClock(clock);
    }
    ~HomeScreenTest() override { engine::Device::SetClock(nullptr); }

    MainUI_Second* Home() { return Screen<MainUI_Second>("MainUI_Second"); }
    bool Shown(const std::string& path) { return rig.IsActive(std::string(kView) + "/" + path); }
    PopupsUI* Dialog() { return Screen<PopupsUI>("PopupsUI"); }

    // 2026-03-05 10:00 local time.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(1772704800);
};

TEST_F(HomeScreenTest, ReturnsAskForTheBackmenuInterstitialUnlessTheScreenCameBackAlone) {
    StartAtHome();
    MainUI_Second* home = Home();
    ASSERT_NE(home, nullptr);
    // The first showing asks for nothing; then each return, unless it set isAloneBack, whose return clears it.
    const struct {
        bool aloneBack;
        bool removeads;
        int total;
    } steps[] = {{false, false, 1}, {true, false, 1}, {false, false, 2},
                 {true, false, 2},  {true, false, 2}, {false, true, 2}};
    EXPECT_EQ(Interstitials("backmenu"), 0);
    for (const auto& step : steps) {
        GameData::Instance().gamePlayer.removeads = step.removeads;
        home->isAloneBack = step.aloneBack;
        home->Active();
        EXPECT_FALSE(home->isAloneBack);
        EXPECT_EQ(Interstitials("backmenu"), step.total);
    }
}

TEST_F(HomeScreenTest, TheMenuPageShowsTheRecord) {
    auto& player = GameData::Instance().gamePlayer;
    player.name = "guest12345";
    player.coin = 777;
    player.cupCount = 345;
    player.exp = 55;  // level 3: 15 + 30 before it, 10 of its 45 gained
    player.country = "FR";
    GameData::Instance().standLastCount(4);
    StartAtHome();
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_Avatar/MainUI_AvatarName"), "Guest_12345");
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_CoinPos/MainUI_CoinText"), "777");
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_Avatar/MainUI_LevelBg/MainUI_LevelText"), "3");
    EXPECT_EQ(ContentText("MainUI_QuickMatchBtn/MainUI_CupPos/MainUI_CupText"), "345");
    EXPECT_EQ(ContentText("MainUI_ChallengeBtn/MainUI_LevelPos/MainUI_LevelText"), "LEVEL 5");
    auto ring = rig.Find(std::string(kView) + "/MainUI_AvatarBg/MainUI_Exp")->GetComponent<engine::ui::Image>();
    EXPECT_FLOAT_EQ(ring->fillAmount, 10.0f / 45.0f);
    auto flag = rig.Find(std::string(kView) + "/MainUI_WillDisappear/MainUI_Avatar/MainUI_CountryBg/AvatarItem_Country")
                    ->GetComponent<engine::ui::Image>();
    EXPECT_EQ(flag->spriteName(), "fr");
    // A guest without a picture shows the built-in one; the coin block sits where a guest's does.
    auto picture =
        rig.Find(std::string(kView) + "/MainUI_AvatarBg/AvatarItem_AvatarIn")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(picture->spriteName(), "avator");
    EXPECT_FLOAT_EQ(Home()->GetCoinTransform()->localPosition().y, -200);
    // A coin change redraws the balance alone.
    player.coin = 5;
    Home()->OnCoinChange();
    EXPECT_EQ(ViewText("MainUI_WillDisappear/MainUI_CoinPos/MainUI_CoinText"), "5");
    Snapshot("home_record_" + std::to_string(rig.engine().screenHeight()));
    // A name from the service is plain text: its tags are letters, not colours.
    player.name = "<color=#FF0000>Bob</color>";
    Home()->Refresh(player);
    auto name = rig.Find(std::string(kView) + "/MainUI_WillDisappear/MainUI_Avatar/MainUI_AvatarName")
                    ->GetComponent<engine::ui::Text>();
    EXPECT_FALSE(name->richText);
    EXPECT_EQ(name->VisibleText(), name->text);
}

TEST_F(HomeScreenTest, ShopDotWhenTheCoinsCoverAnUnownedSet) {
    auto& player = GameData::Instance().gamePlayer;
    player.emojiHaveList = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    player.coin = 49;
    StartAtHome();
    const std::string dot = "Canvas/NormalRoot/MainUI_Second/BottomPanel/MainUI_MenuBg/ShopBtn/RedPointImage";
    EXPECT_FALSE(rig.IsActive(dot));
    player.coin = 50;
    MainManager::Instance()->RefashMainUI();
    EXPECT_TRUE(rig.IsActive(dot));
}

// The result screens over the home ask the home controller for the same dot, on their shop buttons.
TEST_F(HomeScreenTest, TheResultScreensShowTheShopDotOfTheHome) {
    auto& player = GameData::Instance().gamePlayer;
    player.emojiHaveList = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    StartAtHome();
    for (const char* screen : {"SettlementCategoriesUI", "GameResultUI"}) {
        SCOPED_TRACE(screen);
        UIManager::Show(screen, UIEffect::Nothing);
        const std::string shop =
            screen == std::string("GameResultUI") ? "GameResultUI_ShopBtn" : "SettlementUI_ShopBtn";
        const std::string dot = std::string("Canvas/NormalRoot/") + screen + "/" + shop + "/RedPoint";
        ASSERT_NE(rig.Find(dot), nullptr);
        player.coin = 50;
        ShopPage::onRedPointNeedRefresh().Raise();
        EXPECT_TRUE(rig.Find(dot)->activeSelf());
        player.coin = 49;
        ShopPage::onRedPointNeedRefresh().Raise();
        EXPECT_FALSE(rig.Find(dot)->activeSelf());
    }
}

TEST_F(HomeScreenTest, TheIndicatorCyclesRingAndIconWhileThereIsNoConnection) {
    StartAtHome();
    rig.RunFor(1.0);
    EXPECT_TRUE(Shown("MainUI_Wifi_C"));
    EXPECT_FALSE(Shown("MainUI_Wifi"));
    Snapshot("home_connecting");
    rig.RunFor(4.0);
    EXPECT_FALSE(Shown("MainUI_Wifi_C"));
    EXPECT_TRUE(Shown("MainUI_Wifi"));
    Snapshot("home_offline");
    rig.RunFor(5.5);  // past 10 s: the ring again
    EXPECT_TRUE(Shown("MainUI_Wifi_C"));
    EXPECT_FALSE(Shown("MainUI_Wifi"));
    // The ring spins, and every new showing of the home leaves it with the one spin it had.
    engine::SceneObject* ring = rig.Find(std::string(kView) + "/MainUI_Wifi_C/MainUI_Quan");
    const float before = ring->localEulerAngles().z;
    rig.RunFor(0.3);
    EXPECT_NE(ring->localEulerAngles().z, before);
    const size_t tweens = engine::CurrentTweens()->Count();
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    EXPECT_EQ(engine::CurrentTweens()->Count(), tweens);
}

TEST_F(HomeScreenTest, TheDailyDotComesBackOnEveryNewDateAndTheGiftsOpenOnceADay) {
    StartAtHome();
    const std::string dot = std::string(kContent) + "/MainUI_DailytasksBtn/MainUI_Dian";
    EXPECT_TRUE(rig.IsActive(dot));
    Home()->HideBluePoint();
    Home()->Refresh(GameData::Instance().gamePlayer);
    EXPECT_FALSE(rig.IsActive(dot));
    // The 5th of the next month is a new day, though its day of the month is the same.
    clock->SetUtcSeconds(1772704800 + 31LL * 86400);
    Home()->Refresh(GameData::Instance().gamePlayer);
    EXPECT_TRUE(rig.IsActive(dot));

    // The gift track: the refreshes of the start and the two above, all within 1.5 s, open it once, filled with
    // its block of days; closed, it stays closed for the rest of the day and opens again the next day.
    const std::string gifts = "Canvas/NormalRoot/DailyGiftUI";
    auto opensFilled = [&] {
        auto layout = rig.Find(gifts + "/Panel/GiftLayout");
        return rig.IsActive(gifts) && layout && layout->childCount() == 15;
    };
    EXPECT_FALSE(rig.IsActive(gifts));
    rig.RunFor(1.6);
    EXPECT_TRUE(opensFilled());
    EXPECT_EQ(CountedGifts::shown, 1);
    UIManager::Hide("DailyGiftUI", UIEffect::Nothing);
    Home()->Refresh(GameData::Instance().gamePlayer);
    rig.RunFor(1.6);
    EXPECT_FALSE(rig.IsActive(gifts));
    EXPECT_EQ(CountedGifts::shown, 1);
    clock->SetUtcSeconds(1772704800 + 32LL * 86400);
    Home()->Refresh(GameData::Instance().gamePlayer);
    rig.RunFor(1.6);
    EXPECT_TRUE(opensFilled());
    EXPECT_EQ(CountedGifts::shown, 2);
}

TEST_F(HomeScreenTest, QuickMatchNeedsTheNetworkAndTheGameServer) {
    StartAtHome();
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    MatchDifficultyList::onMatchDifficultyOnlick().Raise(6);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->popupsType, PopupsType::NO_INTERNET);
    EXPECT_EQ(QuickDouble::created, 0);
    UIManager::Hide("PopupsUI", UIEffect::Nothing);
    engine::Device::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    MatchDifficultyList::onMatchDifficultyOnlick().Raise(1);
    EXPECT_EQ(Dialog()->popupsType, PopupsType::LOGIN_FALSE);
    EXPECT_EQ(QuickDouble::created, 0);
    EXPECT_TRUE(QuickDouble::matches.empty());
}

TEST_F(HomeScreenTest, FriendsAskForTheListUnlessTheLoginWasAGuestsOne) {
    StartAtHome();
    GameData::Instance().loginType = 0;
    ASSERT_TRUE(TapMode("MainUI_PlayWithFriendsBtn"));
    EXPECT_EQ(FriendDouble::opened, 1);
    GameData::Instance().loginType = 1;
    ASSERT_TRUE(TapMode("MainUI_PlayWithFriendsBtn"));
    EXPECT_EQ(FriendDouble::opened, 1);
}

TEST_F(HomeScreenTest, TheUpgradeNoticeShowsOnceForItsVersionAndTheMandatoryOneStaysOpen) {
    rig.android().SetStringAnswer("getVersionForZubra", "12");
    rig.android().SetStringAnswer("GetOnlineData",
                                  "{upgrade_version=13},{upgrade_type=0},{upgrade_title=New <b>words</b>},"
                                  "{upgrade_text=More words,New levels},{notification_exe=1},{notification_text=Hi}");
    StartAtHome();
    rig.RunFor(2.9);
    EXPECT_EQ(UIManager::GetUIInstance("AnnouncementUI"), nullptr);
    rig.RunFor(0.2);
    auto dialog = Screen<AnnouncementUI>("AnnouncementUI");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->aType, AnnouncementType::versionNotMandatory);
    EXPECT_EQ(store->GetString("13", ""), "true");
    const std::string panel = "Canvas/NormalRoot/AnnouncementUI/PopupsUI_BottomBG";
    // The service's text is shown as it stands, markup and all.
    EXPECT_EQ(rig.TextOf(panel + "/PopupsUI_TatleText"), "New <b>words</b>");
    EXPECT_FALSE(rig.Find(panel + "/PopupsUI_TatleText")->GetComponent<engine::ui::Text>()->richText);
    EXPECT_EQ(rig.TextOf(panel + "/PopupsUI_InfoText"), "More words\nNew levels\n");
    EXPECT_EQ(rig.Find(panel)->rectTransform()->sizeDelta, (engine::Vec2{800, 700}));
    EXPECT_TRUE(rig.IsActive(panel + "/PopupsUI_TwoView"));
    EXPECT_FALSE(rig.IsActive(panel + "/PopupsUI_OneView"));
    rig.RunFor(0.5);
    Snapshot("announcement_optional");
    ASSERT_TRUE(rig.TapObject(panel + "/PopupsUI_TwoView/PopupsUI_AgreeBtn"));
    EXPECT_EQ(rig.android().CountOf("openIntent"), 1);
    ASSERT_TRUE(rig.TapObject(panel + "/PopupsUI_TwoView/PopupsUI_AgainstBtn"));
    rig.RunFor(0.5);
    EXPECT_FALSE(dialog->isActive());

    // The mandatory notice: OK opens the store page and leaves the dialog up; the close button closes it.
    dialog->SetData(AnnouncementType::versionMandatory, "Update", "Please");
    UIManager::Show("AnnouncementUI", UIEffect::Nothing);
    dialog->SetData(AnnouncementType::versionMandatory, "Update", "Please");
    EXPECT_EQ(rig.TextOf(panel + "/PopupsUI_OneView/PopupsUI_OKBtn/PopupsUI_InText"), "UPGRADE");
    ASSERT_TRUE(rig.TapObject(panel + "/PopupsUI_OneView/PopupsUI_OKBtn"));
    rig.RunFor(0.5);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(rig.android().CountOf("openIntent"), 2);
    ASSERT_TRUE(rig.TapObject(panel + "/PopupsUI_BackBtn"));
    rig.RunFor(0.5);
    EXPECT_FALSE(dialog->isActive());
}

// The same phone pages on a screen of 1080 x 2340, taller than 2.15 times its width.
class NotchedHomeTest : public HomeScreenTest {
protected:
    NotchedHomeTest() : HomeScreenTest(rig::RigOptions{1080, 2340}) {}
};

TEST_F(NotchedHomeTest, TheTopMovesDownEightyAndTheMenuListIsEightyShorter) {
    StartAtHome();
    engine::SceneObject* bar = rig.Find(std::string(kView) + "/MainUI_WillDisappear");
    engine::SceneObject* badge = rig.Find(std::string(kView) + "/MainUI_AvatarBg");
    engine::SceneObject* list = rig.Find(std::string(kView) + "/MainUI_MainScrollView");
    EXPECT_FLOAT_EQ(list->rectTransform()->sizeDelta.y, 2340 - 500);
    EXPECT_FLOAT_EQ(bar->rectTransform()->anchoredPosition.y, -80);
    EXPECT_FLOAT_EQ(badge->rectTransform()->anchoredPosition.y, -190 - 80);
    EXPECT_FLOAT_EQ(list->rectTransform()->anchoredPosition.y, -420 - 80);
    Snapshot("home_notched");
}

TEST_F(HomeScreenTest, AnOrdinaryPhoneKeepsTheTopWhereTheTemplatePutsIt) {
    StartAtHome();
    engine::SceneObject* list = rig.Find(std::string(kView) + "/MainUI_MainScrollView");
    EXPECT_FLOAT_EQ(list->rectTransform()->sizeDelta.y, 1920 - 420);
    EXPECT_FLOAT_EQ(rig.Find(std::string(kView) + "/MainUI_WillDisappear")->rectTransform()->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(list->rectTransform()->anchoredPosition.y, -420);
}

}  // namespace

namespace {

class HomeThemeTest : public HomeFixture {};

TEST_F(HomeThemeTest, AStoredThemeOutsideTheEightReadsAsWhite) {
    for (auto [stored, read] : {std::pair{7, 7}, {3, 3}, {8, 0}, {-1, 0}, {1000, 0}}) {
        store->SetInt("ColorType", stored);
        EXPECT_EQ(GameData::Instance().colorType(), read) << stored;
    }
}

}  // namespace
