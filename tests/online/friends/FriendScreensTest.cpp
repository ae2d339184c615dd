// The friends screen, its rows, the difficulty picker and the friend battle settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/ResourcesManager.h"
#include "app/ui/UIElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/friends/FriendSelectDifficultyUI.h"
#include "tests/online/friends/FriendFixture.h"
#include "tests/rig/LookChecks.h"

using friendtest::Friend;

namespace {

// Adds nothing to the fixture; the name groups these tests into their own suite, while data,
// controller and rig come from FriendFixture.
class FriendScreensTest : public friendtest::FriendFixture {};

// Goes through the settings of each friend difficulty, 1 to 6, and of the two numbers just outside
// that range, since FriendBattleInfo takes a plain int.
TEST_F(FriendScreensTest, FriendSettingsAreTheQuickBoardsWithoutStakes) {
    struct Case {
        int difficulty, rows, columns, time, words, maxLength, doubleCount, startDouble;
        float winScore;
    };
    // The rows for 0 and 7 are all zero: a difficulty out of range must give empty settings, not
    // those of its nearest neighbour. Row 4 is the 12x14 board that the two-process rematch test
    // expects at Veteran.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},       {1, 8, 10, 120, 9, 7, 2, 4, 4},    {2, 10, 12, 150, 11, 10, 2, 5, 5},
        {3, 10, 12, 180, 13, 10, 4, 6, 6}, {4, 12, 14, 180, 13, 11, 4, 6, 6}, {5, 12, 14, 210, 15, 11, 6, 7, 7},
        {6, 14, 16, 240, 17, 0, 6, 8, 8},  {7, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const AutoNetWorkBattleInfo info = FriendAutoBattleManager::FriendBattleInfo(c.difficulty);
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(info.rows, c.rows);
        EXPECT_EQ(info.columns, c.columns);
        EXPECT_EQ(info.timeLimit, c.time);
        EXPECT_EQ(info.wordCount, c.words);
        EXPECT_EQ(info.maxLength, c.maxLength);
        EXPECT_EQ(info.doubleCount, c.doubleCount);
        EXPECT_EQ(info.startDouble, c.startDouble);
        EXPECT_FLOAT_EQ(info.winScore, c.winScore);
        // A word count of 0 marks the out-of-range rows, whose difficulty must come back as 0:
        // asking for 7 gives 0, asking for 4 gives 4.
        EXPECT_EQ(static_cast<int>(info.difficulty), c.words ? c.difficulty : 0);
        // A friend battle moves no cups, coins or experience, whether won, lost or drawn, so all
        // nine stakes must be zero at every difficulty.
        for (int stake : {info.winCup, info.lostCup, info.drawcup, info.winCoin, info.lostCoin, info.drawCoin,
                          info.winExp, info.lostExp, info.drawExp})
            EXPECT_EQ(stake, 0);
    }
}

// Gives an empty string when the object or its Image is missing, so two missing pictures compare
// equal; a check that a picture is there has to look at the name itself.
std::string SpriteOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->spriteName() : "";
}

// A missing object or Text gives a default colour instead of a null access.
engine::Color ColorOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    auto text = obj ? obj->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->color : engine::Color{};
}

// Reads the object's own active flag and counts a missing object as off, so a false result does
// not prove that the object exists.
bool On(const engine::ObjectRef& ref) { return ref.Get() && ref.Get()->activeSelf(); }

TEST_F(FriendScreensTest, RowsShowScoresLevelPictureAndOnlineState) {
    // A record held already keeps its scores when the list fills the records.
    data.AddFriendRecord(11, "Ann");
    data.friendDic.Find(11)->friendScore = 3;
    data.friendDic.Find(11)->myScore = 1;
    data.AddFriendRecord(12, "Bob");
    data.friendDic.Find(12)->friendScore = 2;
    data.friendDic.Find(12)->myScore = 2;
    // The three friends differ in level and online state: Ann has level 0, Bob is the one offline,
    // and Cid has no record before the list arrives.
    auto ann = Friend(11, "Ann", 0, true);
    ann.icon = "UsingUrl";
    auto bob = Friend(12, "Bob", 7, false);
    auto cid = Friend(13, "Cid", 3, true);
    cid.avatar = "file:///etc/passwd";
    Arrive({ann, bob, cid});

    FriendListUI* list = List();
    ASSERT_TRUE(list && list->isActive());
    EXPECT_TRUE(On(list->meImage));
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/FriendListUI/FriendListUI_ScoreTitle"));
    EXPECT_FALSE(On(list->tipImage));
    auto rows = Rows();
    // Must stop the test on a mismatch, because the loop below indexes the three expected entries
    // by row number.
    ASSERT_EQ(rows.size(), 3u);
    struct Expect {
        uint64_t id;
        const char* score;
        bool red, badge, play;
    };
    // The friend's score comes first: friendScore 3 and myScore 1 read "3 - 1". The score is red
    // when the friend leads, and ties such as 2 - 2 and 0 - 0 are not. The badge needs a level
    // above 0, so Ann has none, and Play follows the online state.
    const Expect expected[] = {
        {11, "3 - 1", true, false, true}, {12, "2 - 2", false, true, false}, {13, "0 - 0", false, true, true}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Expect& e = expected[i];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(rows[i]->playerId, e.id);
        EXPECT_EQ(UIElement::GetText(rows[i]->scoreText), e.score);
        const engine::Color c = ColorOf(rows[i]->scoreText);
        EXPECT_NEAR(c.r, e.red ? 0.67f : 0.28f, 1e-3);
        EXPECT_NEAR(c.g, e.red ? 0.0f : 0.56f, 1e-3);
        EXPECT_EQ(On(rows[i]->levelBg), e.badge);
        EXPECT_EQ(On(rows[i]->playBtn), e.play);
        // The offline mark and the Play button exclude each other, so exactly one of them shows on
        // a row.
        EXPECT_EQ(On(rows[i]->offLine), !e.play);
    }
    EXPECT_EQ(UIElement::GetText(rows[1]->levelText), "7");
    // Also guards the comparison after it, which would pass on two empty names if neither row had
    // a picture.
    EXPECT_EQ(SpriteOf(rows[0]->avatarInImage).find("avator") != std::string::npos, true);
    // An address that is not http(s) is never fetched: the template's picture stays.
    EXPECT_EQ(SpriteOf(rows[2]->avatarInImage), SpriteOf(rows[0]->avatarInImage));
    EXPECT_EQ(data.friendDic.Find(11)->friendScore, 3);
    // Cid was unknown before, so filling the list must have created his record.
    EXPECT_TRUE(data.friendDic.Contains(13));

    // A list arriving while the screen is up is dropped; leaving it clears the rows and the wish.
    NetWorkManager::Instance()->onUpdateFriendList({});
    rig.Steps(2);
    EXPECT_EQ(Rows().size(), 3u);
    list->BackBtnOnclick();
    rig.RunFor(1.0);
    EXPECT_FALSE(list->isActive());
    EXPECT_TRUE(Rows().empty());
    // With the wish cleared, the list that arrives next must not reopen the screen the player has
    // left.
    EXPECT_FALSE(controller->wantsFriendList);
    NetWorkManager::Instance()->onUpdateFriendList({ann});
    rig.Steps(2);
    EXPECT_FALSE(list->isActive());
}

// An empty list still opens the screen, but the hint takes the place of the player's own picture
// and the score heading.
TEST_F(FriendScreensTest, EmptyListShowsTheHint) {
    Arrive({});
    FriendListUI* list = List();
    ASSERT_TRUE(list && list->isActive());
    EXPECT_FALSE(On(list->meImage));
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/FriendListUI/FriendListUI_ScoreTitle"));
    EXPECT_TRUE(On(list->tipImage));
    EXPECT_TRUE(Rows().empty());
}

// Null until the picker has been created, so callers check it before use.
FriendSelectDifficultyUI* Picker() {
    return dynamic_cast<FriendSelectDifficultyUI*>(UIManager::GetUIInstance("FriendSelectDifficultyUI"));
}

// One flag per grid entry, in child order, so index 0 stands for difficulty 1. An entry without
// the blue image counts as unmarked.
std::vector<bool> Marks(FriendSelectDifficultyUI* picker) {
    std::vector<bool> marks;
    engine::SceneObject* grid = picker->grid.Get();
    for (size_t i = 0; i < grid->childCount(); ++i) {
        engine::SceneObject* blue = grid->GetChild(i)->Find("DifficultyBlueImage");
        marks.push_back(blue && blue->activeSelf());
    }
    return marks;
}

TEST_F(FriendScreensTest, PickerStartsAtStudentForEveryRowAndPlaysOnce) {
    Arrive({Friend(21, "Ann", 2, true), Friend(22, "Bob", 2, true)});
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    rows[0]->PlayBtnOnlick();
    rig.RunFor(1.0);
    FriendSelectDifficultyUI* picker = Picker();
    ASSERT_TRUE(picker && picker->isActive());
    EXPECT_EQ(picker->item, rows[0]);
    EXPECT_EQ(Marks(picker), (std::vector<bool>{true, false, false, false, false, false}));
    // The button index counts from 0 while difficulties count from 1: index 4 selects Expert and
    // marks the fifth entry.
    picker->OnDifficultyBtnOnlick(4);
    EXPECT_EQ(BaseAutoNetWorkBattleManager::nDifficulty(), NetWorkBattleDifficulty::Expert);
    EXPECT_EQ(Marks(picker), (std::vector<bool>{false, false, false, false, true, false}));
    picker->BackBtnOnclick();
    rig.RunFor(1.0);
    EXPECT_FALSE(picker->isActive());
    // Closing must drop the play handler, so nothing set for the first row can run when the picker
    // opens for another.
    EXPECT_FALSE(picker->onFriendPlayOnlick);
    // The choice outlives the picker, but opening it for another friend starts again at Student.
    EXPECT_EQ(BaseAutoNetWorkBattleManager::nDifficulty(), NetWorkBattleDifficulty::Expert);
    rows[1]->PlayBtnOnlick();
    rig.RunFor(1.0);
    EXPECT_EQ(BaseAutoNetWorkBattleManager::nDifficulty(), NetWorkBattleDifficulty::Student);
    EXPECT_EQ(picker->item, rows[1]);

    int plays = 0;
    // Replaces the handler after the picker has opened, so the taps below are counted here.
    picker->onFriendPlayOnlick = [&](BaseItem* item) {
        ++plays;
        EXPECT_EQ(item, rows[1]);
    };
    // Two taps with no frame between them: the first must use up the handler at once, without
    // waiting for the picker to close.
    picker->PlayBtnOnclick();
    picker->PlayBtnOnclick();
    EXPECT_EQ(plays, 1);

    // A grid short of six entries shows no mark.
    engine::SceneObject::Destroy(picker->grid.Get()->GetChild(5));
    // Destroy takes effect at the end of the frame, so one step is needed before the grid really
    // has five children.
    rig.Steps(1);
    picker->ShowBlue(1);
    for (bool mark : Marks(picker)) EXPECT_FALSE(mark);
}

// The row the picker was opened for goes while the picker is open (freed at the end of that frame): Play challenges
// no one and says so, without reading the old row.
TEST_F(FriendScreensTest, PlayForARowThatWentMeanwhileChallengesNoOne) {
    Arrive({Friend(21, "Ann", 2, true), Friend(22, "Bob", 2, true)});
    Rows()[0]->PlayBtnOnlick();
    rig.RunFor(1.0);
    FriendSelectDifficultyUI* picker = Picker();
    ASSERT_TRUE(picker && picker->isActive() && picker->item);

    List()->ClearData();
    // Checked before any frame runs: the reference must read as empty as soon as the rows are
    // cleared, not only once the row is freed.
    EXPECT_FALSE(picker->item);
    rig.Steps(2);
    picker->PlayBtnOnclick();
    rig.Steps(2);
    EXPECT_TRUE(rig.IsActive("Canvas/PopupRoot/BubbleUI/Type0"));
    EXPECT_EQ(rig.TextOf("Canvas/PopupRoot/BubbleUI/Type0/BubbleUI_InfoText"), "CHALLENGE FAILED PLEASE TRY AGAIN!");
    // Player id 0 means no target, so no challenge was aimed at either friend.
    EXPECT_EQ(NetWorkManager::Instance()->targetPlayerID, 0u);
}

// On a notched phone the top row of the friends screen and the top of its list sit 80 units lower than in the
// template, so the first row still starts below the score heading; on a plain phone they stay where they are.
class FriendListNotchTest : public friendtest::FriendFixture, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is the screen height at a width of 1080; it has to reach the rig through the
    // base constructor, before the screen is built.
    FriendListNotchTest() : FriendFixture(rig::RigOptions{1080, GetParam()}) {}
};

TEST_P(FriendListNotchTest, TopRowAndListTopClearTheNotch) {
    const float down = GetParam() == 2340 ? 80 : 0;
    // The untouched template is the reference, so the test measures only the shift made on the
    // opened screen.
    engine::SceneObject* tpl = ResourcesManager::Instance().GetUIPrefab("FriendListUI");
    ASSERT_NE(tpl, nullptr);
    Arrive({Friend(1, "Ann", 12, true)});
    engine::SceneObject* ui = rig.Find("Canvas/NormalRoot/FriendListUI");
    ASSERT_NE(ui, nullptr);
    // y grows upwards, so moving down subtracts: a template y of -100 must read -180 at height
    // 2340 and stay -100 at 1920.
    for (const char* name :
         {"FriendListUI_BackBtn", "FriendListUI_TitleFont", "FriendListUI_MeImage", "FriendListUI_ScoreTitle"})
        EXPECT_FLOAT_EQ(ui->Find(name)->rectTransform()->anchoredPosition.y,
                        tpl->Find(name)->rectTransform()->anchoredPosition.y - down)
            << name;
    // For the list only the top edge is compared, through offsetMax.
    EXPECT_FLOAT_EQ(ui->Find("FriendListUI_View")->rectTransform()->offsetMax().y,
                    tpl->Find("FriendListUI_View")->rectTransform()->offsetMax().y - down);
    ASSERT_EQ(Rows().size(), 1u);
    const look::Box row = look::WorldBox(*Rows()[0]->sceneObject.Get());
    const look::Box heading = look::WorldBox(*ui->Find("FriendListUI_ScoreTitle"));
    // The row's top edge may not be above the heading's bottom edge, with one unit allowed for
    // rounding.
    EXPECT_LE(row.y1, heading.y0 + 1) << look::Describe(row) << " " << look::Describe(heading);
}

INSTANTIATE_TEST_SUITE_P(Phones, FriendListNotchTest, ::testing::Values(1920, 2340));

}  // namespace
