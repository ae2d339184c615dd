// The share cards: each card's picture as the PNG file on disk at three screen shapes, the hand-over to the
// Android side, a second share while one is pending, a failed write, the profile card's figures, and the
// screenshot flow with its picture screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/data/GameData.h"
#include "app/items/AvatarItem.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIElement.h"
#include "app/ui/UIManager.h"
#include "app/widgets/OutLog.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSurface.h"
#include "engine/ui/Image.h"
#include "results/ShareGameResultUI.h"
#include "results/ShareInformationUI.h"
#include "results/ShareMainUI.h"
#include "results/ShareSettlementCategoriesUI.h"
#include "results/ShareSettlementUI.h"
#include "results/ShotEffectUI.h"
#include "tests/app/AppFixture.h"

namespace {

// One screen shape with the picture heights expected on it. cardHeight1519 belongs to cards that
// read a band 1519 high on a 1920 screen, cardHeight1920 to cards that read the full height.
struct Screen {
    int width, height;
    int cardHeight1519, cardHeight1920;  // the picture heights the two kinds of card give
};

TEST(ShareBandTest, TallerScreensReadACentredBandAndOthersTheWholeScreen) {
    struct Case {
        int w, h;
        float readHeight;
        BaseShareUI::Band band;
    };
    // Above the ratio 1.777 the read height is scaled by h / 1920 and centred, and fractions are
    // dropped. For 1080 x 2340, 1519 * 2340 / 1920 = 1851.28 gives 1851, and (2340 - 1851.28) / 2
    // = 244.36 gives 244. A read height of 1920 scales to the full screen, so its band starts at
    // 0.
    const Case cases[] = {
        {1080, 1920, 1519, {0, 200, 1080, 1519}},  // 1.7778: a band 1519 high at 200.5
        {1080, 2340, 1519, {0, 244, 1080, 1851}},  // 1851.28 high at 244.36
        {1080, 1920, 1920, {0, 0, 1080, 1920}},   {1080, 2340, 1920, {0, 0, 1080, 2340}},
        {1200, 1920, 1519, {0, 0, 1200, 1920}},  // 1.6: the whole screen whatever the card
        {1080, 1919, 1519, {0, 0, 1080, 1919}},  // 1.7769: not above 1.777
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + std::to_string(c.readHeight));
        const BaseShareUI::Band b = BaseShareUI::BandOf(c.w, c.h, c.readHeight);
        EXPECT_EQ(b.y, c.band.y);
        EXPECT_EQ(b.width, c.band.width);
        EXPECT_EQ(b.height, c.band.height);
    }
}

class ShareCardsTest : public AppFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // The test framework sets the parameter before it constructs the fixture, so GetParam can
    // already choose the rig's screen size here. The player is replaced so that the cards start
    // from default figures.
    ShareCardsTest() : AppFixture(rig::RigOptions{GetParam().width, GetParam().height}) {
        StartMain();
        GameData::Instance().gamePlayer = GamePlayer();
    }
    std::filesystem::path Picture() const { return rig.dataFolder() / "MainUIShare"; }
    // Opens a card as its opener does and lets it capture; the picture's size, or 0 x 0.
    std::pair<int, int> Share(const std::string& card, const std::function<void(BaseUI*)>& refresh) {
        // Without this, a card that wrote nothing would pass on the picture left by the card
        // before it. With the file gone, the load below fails and the result is 0 x 0.
        std::filesystem::remove(Picture());
        BaseUI* ui = UIManager::Show(card, UIEffect::Nothing);
        if (!ui) return {0, 0};
        refresh(ui);
        // The card hides itself once its share is over, so its going inactive is the sign that the
        // picture can be read. A card that stays open fails here under its own name.
        EXPECT_TRUE(rig.RunUntil([ui] { return !ui->isActive(); }, 50)) << card;
        auto picture = engine::LoadImageFile(Picture().string());
        return picture ? std::pair{picture->width, picture->height} : std::pair{0, 0};
    }
};

// Runs all five cards in one app, one after another, and compares each file's real size with the
// shape's expected height. The width is always the full screen width.
TEST_P(ShareCardsTest, EveryCardWritesItsPictureAndHandsItToTheShareSheet) {
    const Screen s = GetParam();
    GamePlayer a, b;
    a.name = "Ann";
    b.name = "guest777";
    const std::pair<const char*, std::function<void(BaseUI*)>> cards[] = {
        {"ShareSettlementUI", [](BaseUI* ui) { dynamic_cast<ShareSettlementUI*>(ui)->RefreshUI(12, 20); }},
        {"ShareSettlementCategoriesUI",
         [](BaseUI* ui) {
             dynamic_cast<ShareSettlementCategoriesUI*>(ui)->RefreshUI({"Animals", 16, 40, 0, 0, false});
         }},
        {"ShareGameResultUI",
         [&](BaseUI* ui) {
             dynamic_cast<ShareGameResultUI*>(ui)->RefreshUI({a, b, "3 : 2", false, 0});
         }},
        {"ShareMainUI", [](BaseUI* ui) { dynamic_cast<ShareMainUI*>(ui)->RefreshUI(); }},
        {"ShareInformationUI",
         [](BaseUI* ui) { dynamic_cast<ShareInformationUI*>(ui)->RefreshUI(GameData::Instance().gamePlayer); }},
    };
    int shares = 0;
    for (auto& [card, refresh] : cards) {
        SCOPED_TRACE(card);
        // True for the three cards that read the 1519 band. At 1080 x 2340 they give 1851 rows,
        // while ShareMainUI and ShareInformationUI give 2340.
        const bool tall = std::string(card) != "ShareMainUI" && std::string(card) != "ShareInformationUI";
        EXPECT_EQ(Share(card, refresh), (std::pair{s.width, tall ? s.cardHeight1519 : s.cardHeight1920}));
        ++shares;
        // The count runs on across the cards, so a card that shares twice fails as surely as one
        // that does not share. Being an ASSERT, it also ensures that there is a last call for the
        // next line to read.
        ASSERT_EQ(rig.android().CountOf("ShareShot"), shares);
        EXPECT_EQ(rig.android().Last("ShareShot")->args.size(), 1u);
    }
    EXPECT_EQ(UIManager::GetUIInstance("ShareMainUI")->sceneObject.Get()->parent()->name(), "ShareRoot");
}

// The heights repeat the band rule: 1519 unscaled, 1851 from 1851.28, and the full 1920 for both
// kinds at 1200 x 1920, whose ratio of 1.6 is not above 1.777.
INSTANTIATE_TEST_SUITE_P(Screens, ShareCardsTest,
                         ::testing::Values(Screen{1080, 1920, 1519, 1920}, Screen{1080, 2340, 1851, 2340},
                                           Screen{1200, 1920, 1920, 1920}));

class ShareCardTest : public AppFixture {
protected:
    ShareCardTest() {
        StartMain();
        GameData::Instance().gamePlayer = GamePlayer();
    }
};

TEST_F(ShareCardTest, ASecondShareWhilePendingDoesNothingAndAFailedWriteSharesNothing) {
    auto card = dynamic_cast<ShareSettlementUI*>(UIManager::Show("ShareSettlementUI", UIEffect::Nothing));
    ASSERT_NE(card, nullptr);
    card->RefreshUI(12, 20);
    // No step has run since the first call, so its capture is still pending. The text staying at
    // "EXP +12" shows that this call changed nothing.
    card->RefreshUI(0, 0);
    EXPECT_EQ(UIElement::GetText(card->expText), "EXP +12");
    rig.Steps(3);
    EXPECT_EQ(rig.android().CountOf("ShareShot"), 1);
    EXPECT_FALSE(card->isActive());

    // The picture's place is taken by a folder: nothing is shared, the card still goes.
    std::filesystem::remove(rig.dataFolder() / "MainUIShare");
    // The earlier picture had to be removed first, since a folder cannot be made where a file
    // stands. The inner folder x keeps this one from being empty, so a plain remove cannot clear
    // it out of the way either.
    std::filesystem::create_directories(rig.dataFolder() / "MainUIShare" / "x");
    UIManager::Show("ShareSettlementUI", UIEffect::Nothing);
    // The first share has ended, so this call does start a new one. The count below still reads 1
    // because that one fails at writing.
    card->RefreshUI(0, 0);
    rig.Steps(3);
    EXPECT_EQ(rig.android().CountOf("ShareShot"), 1);
    EXPECT_FALSE(card->isActive());
    EXPECT_TRUE(rig.log().ContainsPart("the share picture could not be written"));
}

TEST_F(ShareCardTest, TheMatchCardShowsOnlyThisShowingsBadgesAndArtwork) {
    auto card = dynamic_cast<ShareGameResultUI*>(UIManager::Show("ShareGameResultUI", UIEffect::Nothing));
    ASSERT_NE(card, nullptr);
    GamePlayer a, b;
    card->RefreshUI({a, b, "<color=#808080>1 : 0</color>", true, 0});
    EXPECT_TRUE(card->winView.Get()->activeSelf());
    EXPECT_TRUE(card->playerLeft.Get()->activeSelf());
    EXPECT_EQ(UIElement::GetText(card->vsText), "<color=#808080>1 : 0</color>");
    // Lets the first share finish and the card hide. A refresh during a pending share could be
    // ignored, and the second showing would then still carry the first one's content.
    rig.Steps(20);
    // A second showing: one badge per anchor, the lose artwork alone.
    UIManager::Show("ShareGameResultUI", UIEffect::Nothing);
    // The same instance is shown again, so the earlier pointer still serves. The fourth value
    // turns from true to false, which swaps winView for loseView and switches playerLeft off.
    card->RefreshUI({a, b, "0 : 1", false, 1});
    // A badge left over from the first showing would make this 2.
    EXPECT_EQ(card->avatarPos0.Get()->childCount(), 1u);
    EXPECT_EQ(card->avatarPos1.Get()->childCount(), 1u);
    EXPECT_TRUE(card->loseView.Get()->activeSelf());
    EXPECT_FALSE(card->winView.Get()->activeSelf());
    EXPECT_FALSE(card->playerLeft.Get()->activeSelf());
}

TEST_F(ShareCardTest, TheProfileCardCountsGamesWinsAndTheRate) {
    struct Case {
        int games, wins;
        const char* rate;
        const char* losses;
        float wonFill;
    };
    // The rate is cut to a whole percent, not rounded: 3 of 7 is 42.86 and reads 42%. 29 of 100
    // guards the cut itself, because 0.29 * 100 in doubles lands just under 29 and would read 28%.
    // No games gives "--" and an empty sector instead of a division by zero.
    const Case cases[] = {{0, 0, "--", "0", 0},
                          {7, 3, "42%", "4", 3.0f / 7},
                          {3, 1, "33%", "2", 1.0f / 3},
                          {100, 29, "29%", "71", 0.29f},
                          {10, 7, "70%", "3", 0.7f}};
    auto card = dynamic_cast<ShareInformationUI*>(UIManager::Show("ShareInformationUI", UIEffect::Nothing));
    ASSERT_NE(card, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        GamePlayer player;
        player.totalNumber = c.games;
        player.winCount = c.wins;
        player.exp = 20;  // level 2: 5 of its 30
        player.cupCount = 140;
        // Shown anew on each pass, because the card hides itself after every share. The three
        // steps at the end of the pass let that share finish before the next player is filled in.
        UIManager::Show("ShareInformationUI", UIEffect::Nothing);
        card->RefreshUI(player);
        EXPECT_EQ(UIElement::GetText(card->wonRateText), c.rate);
        EXPECT_EQ(UIElement::GetText(card->lostText), c.losses);
        EXPECT_EQ(UIElement::GetText(card->cupText), "140");
        EXPECT_EQ(UIElement::GetText(card->expText), "5 / 30 EXP");
        // The experience bar grows by its x scale, 5 / 30 here, while the win sector on the next
        // line uses the image's fill amount.
        EXPECT_FLOAT_EQ(card->expBar.Get()->localScale().x, 5.0f / 30);
        EXPECT_FLOAT_EQ(card->wonSector.Get()->GetComponent<engine::ui::Image>()->fillAmount, c.wonFill);
        rig.Steps(3);
    }
    // The shared picture names its level beside the number and carries no edit mark.
    EXPECT_EQ(UIElement::GetText(card->Bind("InformationUI_LevelLabel")), "Level");
    EXPECT_FALSE(card->avatar->penImage.Get()->activeSelf());
}

// Follows the flow by time: the file exists at once, the picture screen opens between 0.75 and
// 0.85 seconds, and the share goes out after that, by 1.85 seconds.
TEST_F(ShareCardTest, AScreenshotIsShownThenSharedAndAPictureThatDoesNotLoadIsLogged) {
    GameTools::ShareScreenshots();
    const auto shot = rig.dataFolder() / "shote.png";
    // Checked before any step is run, so the file has to be written within the ShareScreenshots
    // call itself.
    EXPECT_TRUE(std::filesystem::exists(shot));
    rig.RunFor(0.75);
    EXPECT_EQ(UIManager::GetUIInstance("ShotEffectUI"), nullptr);
    rig.RunFor(0.1);
    auto effect = dynamic_cast<ShotEffectUI*>(UIManager::GetUIInstance("ShotEffectUI"));
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isActive());
    auto image = effect->shotImage.Get()->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->width, 1080);
    EXPECT_EQ(rig.android().CountOf("ShareShot"), 0);
    rig.RunFor(1.0);
    ASSERT_EQ(rig.android().CountOf("ShareShot"), 1);
    EXPECT_EQ(rig.android().Last("ShareShot")->args.size(), 1u);

    // A failed load returns false and leaves the old sprite in place, which the unchanged width of
    // 1080 on the next line confirms.
    EXPECT_FALSE(effect->SetImage((rig.dataFolder() / "missing.png").string()));
    EXPECT_EQ(image->sprite->width, 1080);
    bool logged = false;
    // rfind with position 0 matches only at the start of a line. All lines are searched because
    // other messages may stand before or after this one.
    for (const std::string& line : OutLog::Lines()) logged |= line.rfind("WWW ERROR = ", 0) == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
