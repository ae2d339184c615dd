// The player badge, the profile and the country list on their real templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/CSVUtil.h"
#include "app/data/GameData.h"
#include "app/data/GamePlayer.h"
#include "app/items/AvatarItem.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "home/dialogs/CountryItem.h"
#include "home/dialogs/CountryUI.h"
#include "home/dialogs/InformationUI.h"
#include "results/ShareInformationUI.h"
#include "tests/common/DialogFixture.h"

namespace {

// Draws hand-built players on the badge, the profile, the share card and the country list, then
// reads back sprite names, texts, fill amounts and active flags. The tests and the screens share
// GameData::Instance(): a gain from EXPEffect is added to the player entry the badge was drawn
// from, and a row picked in the country list changes gamePlayer and redraws the profile beneath
// it. The country table therefore has to be filled before the list is opened from the profile.
// Badges come from Badge(), while the screens come from UIManager.
class ProfileTest : public DialogFixture {
protected:
    explicit ProfileTest(rig::RigOptions options = {}) : DialogFixture(options) {}
    // The country list opened from the profile with no country chosen: the globe in the pill, until a choice.
    void CountryListWithoutACountry(InformationUI* profile, const std::string& shot);
    // Makes a new badge on each call, so a test that wants to see what one draw leaves for the
    // next must keep the pointer. EXPECT is used because gtest's ASSERT macros cannot stand in a
    // function that returns a value.
    AvatarItem* Badge() {
        auto badge = dynamic_cast<AvatarItem*>(
            UIManager::CreateItem("AvatarItem", UIManager::LayerRoot(UIType::Normal), std::any{}));
        EXPECT_NE(badge, nullptr);
        return badge;
    }
    // Gives "" for a destroyed object, a missing Image or an Image without a sprite, so a
    // comparison with an expected name fails with a readable message instead of crashing the run.
    static std::string SpriteOf(const engine::ObjectRef& ref) {
        auto obj = ref.Get();
        auto img = obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
        return img && img->sprite ? img->sprite->name : "";
    }
    static std::string TextOf(const engine::ObjectRef& ref) {
        auto obj = ref.Get();
        auto t = obj ? obj->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : "";
    }
};

// The shown name depends on "guest" in lower case anywhere in the name: the first five characters
// go and "Guest_" is put in front. "myguest1234" loses "mygue" and shows "Guest_st1234". With two
// leading umlauts, five characters take away both of them and "gue", leaving "st12"; five bytes
// would end after the "g" and leave "uest12".
TEST_F(ProfileTest, TheBadgeShowsTheChosenAvatarThenTheDownloadThenTheBuiltInPicture) {
    struct Case {
        const char* name;
        const char* avatorName;
        const char* imgUrl;
        bool isAI;
        const char* shownName;
        // "Avator_1" here means that the draw left the picture alone, since that is what the
        // preceding "before" draw puts up.
        const char* picture;  // the end of the sprite's name
    };
    const Case cases[] = {
        {"guest12345", "Avator_3", "", false, "Guest_12345", "Avator_3"},
        {"Anna", "", "http://127.0.0.1:9/anna.png", false, "Anna", "Guest0"},  // downloading: the placeholder
        {"Robo", "", "Avator_9", true, "Robo", "Avator_9"},      // a computer player: its built-in picture, no download
        {"guest77777", "", "", false, "Guest_77777", "avator"},  // a guest without a picture
        {"myguest1234", "", "", false, "Guest_st1234", "avator"},  // "guest" further in: five cut all the same
        {"Guest99", "", "", false, "Guest99", "Avator_1"},         // a capital G is no guest; no picture named ""
        {"\xC3\x84\xC3\x96guest12", "", "", false, "Guest_st12", "avator"},  // cut by characters, not bytes
        {"Eve", "../../etc/passwd", "", false, "Eve", "Avator_1"},           // not a plain name: the picture stays
    };
    AvatarItem* badge = Badge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One badge serves all cases, so this draw puts a known name and picture on it first.
        // Without it, a case that expects an unchanged picture would be compared with whatever the
        // previous case left behind.
        GamePlayer before;
        before.name = "before";
        before.avatorName = "Avator_1";
        badge->SetItemData(before, true, true, true, true);
        GamePlayer player;
        player.name = c.name;
        player.avatorName = c.avatorName;
        player.imgUrl = c.imgUrl;
        player.isAI = c.isAI;
        badge->SetItemData(player, true, true, true, true);
        EXPECT_EQ(TextOf(badge->nameText), c.shownName);
        // Read straight after the draw with no frame run in between, so for a downloaded picture
        // this sees the placeholder and never depends on a network answer.
        EXPECT_EQ(SpriteOf(badge->avatarImage), c.picture);
    }
}

// Three draws go onto the same badge, and each check after the first rests on what the earlier
// draw left there. With 0 experience the badge reads level 1 and an empty ring.
TEST_F(ProfileTest, TheBadgeKeepsItsFlagForAMissingOneAndAnEmptyNameOnlyShowsOrHidesParts) {
    AvatarItem* badge = Badge();
    GamePlayer player;
    player.name = "Anna";
    player.country = "FR";
    player.exp = 0;
    badge->SetItemData(player, true, true, true, true);
    EXPECT_EQ(SpriteOf(badge->countryImage), "fr");
    EXPECT_EQ(TextOf(badge->levelText), "1");
    EXPECT_EQ(badge->expImage.Get()->GetComponent<engine::ui::Image>()->fillAmount, 0);
    Snapshot("AvatarItem_full");

    player.country = "QQ";  // no such flag
    badge->SetItemData(player, true, true, true, true);
    // A code without a flag keeps the old sprite, unlike an empty country, which brings back the
    // globe.
    EXPECT_EQ(SpriteOf(badge->countryImage), "fr");

    GamePlayer nameless;
    badge->SetItemData(nameless, false, false, false, false);
    EXPECT_FALSE(badge->nameText.Get()->activeSelf());
    EXPECT_FALSE(badge->countryBg.Get()->activeSelf());
    // The empty name is not written over the old one: the text object is switched off and still
    // holds "Anna".
    EXPECT_EQ(TextOf(badge->nameText), "Anna");
}

TEST_F(ProfileTest, AnExperienceGainAcrossALevelFillsTheRingThenShowsTheNewLevel) {
    AvatarItem* badge = Badge();
    // A reference, not a copy: the badge adds the gain to this very object, and the loop below
    // waits for it to appear here.
    GamePlayer& player = GameData::Instance().gamePlayer;
    player.name = "Anna";
    player.exp = 10;  // level 1 spans 15 points
    badge->SetItemData(player, true, true, true, true);
    // 10 + 20 = 30 passes the 15 points of level 1, so the ring has to run full once on the way.
    badge->EXPEffect(20);
    EXPECT_EQ(TextOf(badge->expText2), "+20");
    // The ring is full just for a moment before it empties, so its highest value is gathered while
    // the frames run; a look at the end would miss it.
    float highest = 0;
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            highest = std::max(highest, badge->expImage.Get()->GetComponent<engine::ui::Image>()->fillAmount);
            return player.exp == 30;
        },
        2000));
    EXPECT_EQ(highest, 1.0f);
    // The checks from here on describe the frame in which the experience reaches 30: the level
    // text has moved on and the ring has been emptied.
    EXPECT_EQ(TextOf(badge->levelText), "2");
    EXPECT_EQ(badge->expImage.Get()->GetComponent<engine::ui::Image>()->fillAmount, 0);
    EXPECT_TRUE(badge->levelUpEffect.Get()->activeSelf());
    // A frame of no time still moves the ring.
    EXPECT_GT(AvatarItem::FillStep(0, 45, 2), 0);
    // 0.01 * 45 * 2 / 3 = 0.3: the step grows with the frame time and the second argument, and
    // shrinks as the third grows.
    EXPECT_FLOAT_EQ(AvatarItem::FillStep(0.01f, 45, 3), 0.01f * 45 * 2 / 3);
}

// The result screen's badges draw entries of the match's players' list. A new match set up during the count-up
// rebuilds that list: the gain lands on the entry it was meant for while it is there, and on nobody once it is
// gone, never on the new opponent.
TEST_F(ProfileTest, AnExperienceGainLandsOnItsListEntryOrIsDroppedWhenTheListWasRebuilt) {
    struct Case {
        const char* what;
        int rebuild;   // 0 keep the list, 1 a new match in its place, 2 the list emptied
        float gained;  // on the badge's entry (kept lists only)
    };
    const Case cases[] = {
        {"the same match", 0, 22}, {"a new match set up meanwhile", 1, 0}, {"the list emptied", 2, 0}};
    GameData& data = GameData::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.ResetPlayerList();
        // Room for four keeps the entries from moving while the list is filled. If the rebuilt
        // list uses the same storage, entry 44 stands where entry 22 stood, so an address alone
        // could not tell the old guest from the new one.
        data.playerList.reserve(4);
        data.playerList.emplace_back(11).name = "Host";
        data.playerList.emplace_back(22).name = "Guest";
        data.playerList[1].exp = 100;
        AvatarItem* badge = Badge();
        badge->SetItemData(data.playerList[1], true, true, true, true);
        // This 22 is the number of points, not the entry's id, which happens to be the same: a
        // kept list ends at 100 + 22 = 122.
        badge->EXPEffect(22);
        // The list has to be rebuilt after the count-up starts and before the gain is added; a
        // quarter of a second falls between the two.
        rig.RunFor(0.25);  // the count-up has begun
        if (c.rebuild > 0) {
            data.ResetPlayerList();
            if (c.rebuild == 1) {
                data.playerList.emplace_back(33).name = "New host";
                data.playerList.emplace_back(44).name = "New guest";
            }
        }
        rig.RunFor(3.0);
        if (c.rebuild == 0) {
            EXPECT_EQ(data.playerList[1].exp, 100 + c.gained);
        } else {
            EXPECT_TRUE(rig.log().ContainsPart("the gain is dropped"));
        }
        // The id decides what is expected: entry 22 has its 100 plus the gain, while 11, 33 and 44
        // stay at 0. For the emptied list the loop has no rounds, and the log line and the next
        // check carry the case.
        for (const GamePlayer& p : data.playerList) EXPECT_EQ(p.exp, p.id == 22 ? 100 + c.gained : 0) << p.name;
        // A gain whose entry is gone must not fall back on the local player either.
        EXPECT_EQ(data.gamePlayer.exp, 0);
        engine::SceneObject::Destroy(badge->sceneObject.Get());
        rig.Step();
    }
}

// The float type matters for 29 of 100: in doubles 0.29 * 100 is 28.999..., which would be cut to
// 28, while in 32-bit floats the product rounds to exactly 29. No games gives "--" instead of a
// division by zero.
TEST_F(ProfileTest, TheWinRateIsTheWholePercentIn32BitFloats) {
    const std::tuple<int, int, const char*> cases[] = {
        {1, 3, "33%"}, {29, 100, "29%"}, {7, 10, "70%"}, {0, 0, "--"}, {5, 5, "100%"}};
    for (auto& [wins, games, shown] : cases) EXPECT_EQ(InformationUI::WinRateText(wins, games), shown) << wins;
}

TEST_F(ProfileTest, TheProfileDrawsTheRecordAndItsPies) {
    GamePlayer& player = GameData::Instance().gamePlayer;
    player.name = "Anna";
    player.cupCount = 340;
    player.highestCupCount = 512;
    player.totalNumber = 3;
    player.winCount = 1;
    player.exp = 20;
    player.country = "DE";
    auto profile = dynamic_cast<InformationUI*>(UIManager::Show("InformationUI", UIEffect::RightIn));
    ASSERT_NE(profile, nullptr);
    profile->RefashUI(player);
    // The pies grow over time, so they get two seconds before they are compared, and with a
    // tolerance of 0.02.
    rig.RunFor(2);
    EXPECT_EQ(TextOf(profile->cupText), "340");
    EXPECT_EQ(TextOf(profile->highestCupText), "512");
    // 20 points less the 15 of level 1 leave 5 of the 30 that level 2 spans.
    EXPECT_EQ(TextOf(profile->expText), "5 / 30 EXP");
    EXPECT_EQ(TextOf(profile->levelText), "2");
    EXPECT_EQ(TextOf(profile->totalText), "3");
    EXPECT_EQ(TextOf(profile->wonText), "1");
    // The lost count is not stored: it is totalNumber less winCount, here 3 - 1.
    EXPECT_EQ(TextOf(profile->lostText), "2");
    EXPECT_EQ(TextOf(profile->winRateText), "33%");
    EXPECT_NEAR(profile->wonImage.Get()->GetComponent<engine::ui::Image>()->fillAmount, 1.0f / 3, 0.02f);
    EXPECT_NEAR(profile->lostImage.Get()->GetComponent<engine::ui::Image>()->fillAmount, 2.0f / 3, 0.02f);
    EXPECT_EQ(SpriteOf(profile->countryImage), "de");
    EXPECT_EQ(TextOf(profile->aItem->nameText), "Anna");
    Snapshot("InformationUI");

    // A redraw with no games: "--", empty pies, and the pies of the earlier draw stop.
    player.totalNumber = 0;
    player.winCount = 0;
    profile->RefashUI(player);
    rig.RunFor(1);
    EXPECT_EQ(TextOf(profile->winRateText), "--");
    EXPECT_EQ(profile->wonImage.Get()->GetComponent<engine::ui::Image>()->fillAmount, 0);
}

// The header comes through as an ordinary entry. "Broken" has one field and is logged, the second
// Germany does not replace DE, and the empty line adds nothing.
TEST_F(ProfileTest, TheCountryTableSkipsShortLinesAndKeepsTheFirstOfANameInFileOrder) {
    StringListMap table;
    CSVUtil::ParseCountryRows("Country,Code\r\nGermany,DE\nBroken\nFrance,FR\nGermany,XX\n\n", table);
    std::vector<std::string> keys;
    for (auto& [key, fields] : table) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Country", "Germany", "France"}));
    EXPECT_EQ((*table.Find("Germany"))[1], "DE");
    EXPECT_TRUE(rig.log().ContainsPart("Broken"));
}

TEST_F(ProfileTest, ChoosingACountrySavesSendsAndRedrawsAndTheSearchFindsAnyCase) {
    GameData& data = GameData::Instance();
    data.gamePlayer.country = "FR";
    data.countryDic.Clear();
    CSVUtil::ParseCountryRows("Country,Code\nGermany,DE\nFrance,FR\nÅland Islands,AX\nBroken\n", data.countryDic);
    auto profile = dynamic_cast<InformationUI*>(UIManager::Show("InformationUI", UIEffect::RightIn));
    profile->RefashUI(data.gamePlayer);
    profile->CountryImageOnlick();
    auto list = dynamic_cast<CountryUI*>(UIManager::GetUIInstance("CountryUI"));
    ASSERT_NE(list, nullptr);
    // The header is an entry of the table but gets no row here, and "Broken" never entered it:
    // three rows remain, in file order, with Germany at 0 and France at 1.
    ASSERT_EQ(list->itemList.size(), 3u);
    EXPECT_EQ(TextOf(list->topCountryText), "France");
    EXPECT_TRUE(list->itemList[1]->gouTransform.Get()->activeSelf());
    Settle();
    Snapshot("CountryUI");

    // One tap has to reach four places: the player in memory, the saved "infos" text, the check
    // mark that moves between rows, and the profile underneath.
    list->itemList[0]->ItemOnlick();
    EXPECT_EQ(data.gamePlayer.country, "DE");
    EXPECT_NE(GameData::GetStringData("infos").find("\"country\":\"DE\""), std::string::npos);
    EXPECT_TRUE(list->itemList[0]->gouTransform.Get()->activeSelf());
    EXPECT_FALSE(list->itemList[1]->gouTransform.Get()->activeSelf());
    EXPECT_EQ(TextOf(list->topCountryText), "Germany");
    EXPECT_EQ(SpriteOf(profile->countryImage), "de");

    auto field = list->inputField.Get()->GetComponent<engine::ui::InputField>();
    field->SetText("GER");
    // The search hides rows and does not remove them, so the result is read from each row's active
    // flag; itemList keeps its size.
    auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& row : list->itemList)
            if (row->sceneObject.Get()->activeSelf()) names.push_back(row->info.allName);
        return names;
    };
    EXPECT_EQ(shown(), std::vector<std::string>{"Germany"});
    // The text may stand anywhere in the name: "and" is in "Åland", while "France" has "an"
    // followed by "c".
    field->SetText("and");
    EXPECT_EQ(shown(), std::vector<std::string>{"Åland Islands"});
    // Leaving empties the search; the rows are kept for the next opening.
    list->BackBtnOnclick();
    Settle();
    EXPECT_EQ(shown().size(), 3u);
    profile->CountryImageOnlick();
    EXPECT_EQ(list->itemList.size(), 3u);
}

// Needs a profile already drawn, an empty country and a table whose first row is Germany. It
// returns void so that ASSERT can be used, and a failed ASSERT leaves this helper, not the calling
// test. It ends with a country chosen, so a caller has nothing left to check on a player without
// one.
void ProfileTest::CountryListWithoutACountry(InformationUI* profile, const std::string& shot) {
    profile->CountryImageOnlick();
    auto list = dynamic_cast<CountryUI*>(UIManager::GetUIInstance("CountryUI"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(TextOf(list->topCountryText), "");
    ASSERT_NE(list->topCountryGlobe.Get(), nullptr);
    EXPECT_TRUE(list->topCountryGlobe.Get()->activeSelf());
    // With no name to measure, the pill must still be wide enough to hold the globe.
    EXPECT_GE(list->topCountryBg.Get()->rectTransform()->sizeDelta.x, 100);
    Settle();
    Snapshot(shot);
    list->itemList[0]->ItemOnlick();
    EXPECT_FALSE(list->topCountryGlobe.Get()->activeSelf());
    EXPECT_EQ(TextOf(list->topCountryText), "Germany");
    EXPECT_EQ(SpriteOf(profile->countryImage), "de");
}

class TallProfileTest : public ProfileTest {
protected:
    // gtest builds fixtures without arguments, so another screen size needs a class of its own
    // that passes it down.
    TallProfileTest() : ProfileTest(rig::RigOptions{1080, 2340}) {}
};

TEST_F(TallProfileTest, WithoutACountryTheCountryListShowsTheGlobe) {
    GameData& data = GameData::Instance();
    data.gamePlayer.country = "";
    data.countryDic.Clear();
    CSVUtil::ParseCountryRows("Country,Code\nGermany,DE\nFrance,FR\n", data.countryDic);
    auto profile = dynamic_cast<InformationUI*>(UIManager::Show("InformationUI", UIEffect::Nothing));
    ASSERT_NE(profile, nullptr);
    profile->RefashUI(data.gamePlayer);
    // The picture has its own name because the test on the default screen takes one of the same
    // list.
    CountryListWithoutACountry(profile, "CountryUI_NoCountry_Tall");
}

// With no country chosen every place that shows the player's country shows the home's globe, and a badge that
// showed a flag before shows the globe again for a player without one.
TEST_F(ProfileTest, WithoutACountryEveryScreenShowsTheGlobe) {
    GameData& data = GameData::Instance();
    data.gamePlayer.name = "Anna";
    data.gamePlayer.country = "";
    data.countryDic.Clear();
    CSVUtil::ParseCountryRows("Country,Code\nGermany,DE\nFrance,FR\n", data.countryDic);
    const std::string globe = "Icon_Globe";

    AvatarItem* badge = Badge();
    badge->SetItemData(data.gamePlayer, true, true, true, true);
    EXPECT_EQ(SpriteOf(badge->countryImage), globe);
    // A copy, so that the stored player stays without a country for the screens that follow.
    GamePlayer french = data.gamePlayer;
    french.country = "FR";
    badge->SetItemData(french, true, true, true, true);
    EXPECT_EQ(SpriteOf(badge->countryImage), "fr");
    // The third draw is the one that counts: a badge that merely skipped an empty country would
    // still show "fr".
    badge->SetItemData(data.gamePlayer, true, true, true, true);
    EXPECT_EQ(SpriteOf(badge->countryImage), globe);

    auto profile = dynamic_cast<InformationUI*>(UIManager::Show("InformationUI", UIEffect::Nothing));
    ASSERT_NE(profile, nullptr);
    profile->RefashUI(data.gamePlayer);
    EXPECT_EQ(SpriteOf(profile->countryImage), globe);
    Settle();
    Snapshot("InformationUI_NoCountry");

    auto card = dynamic_cast<ShareInformationUI*>(UIManager::Show("ShareInformationUI", UIEffect::Nothing));
    ASSERT_NE(card, nullptr);
    card->RefreshUI(data.gamePlayer);
    EXPECT_EQ(SpriteOf(card->country), globe);
    UIManager::Hide("ShareInformationUI", UIEffect::Nothing);

    // Comes last because it picks Germany, which writes DE into the shared player and ends the
    // state this test is about.
    CountryListWithoutACountry(profile, "CountryUI_NoCountry");
}

}  // namespace
