// The sign-in gift track: the block of days shown for a claim number, each kind of gift granted and saved with its
// claim, a coin gift doubled only by a paid video, and a 45-day run of claims on a scripted clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/data/GameConfig.h"
#include "app/platform/GameTools.h"
#include "engine/ui/Image.h"
#include "shop/CoinEconomy.h"
#include "shop/DailyGetGiftUI.h"
#include "shop/DailyGiftUI.h"
#include "shop/GiftTrack.h"
#include "tests/shop/ShopFixture.h"
#include "tests/shop/ShopLook.h"

namespace {

// Makes 45 well-formed rows keyed "1" to "45", each holding the day, its label, a kind and a
// value. The tests overwrite single keys, so whatever Block or RefuseBadRows does differently
// comes from the rows they changed.
StringListMap Table() {
    StringListMap table;
    for (int day = 1; day <= 45; ++day)
        table.Set(std::to_string(day), {std::to_string(day), "Day " + std::to_string(day), "0", "50"});
    return table;
}

// Block gets the claim number and the table as arguments, so these cases need neither the game nor
// a clock.
TEST(GiftTrackTest, TheBlockAndTodayFollowTheClaimNumber) {
    const StringListMap table = Table();
    struct Case {
        int32_t count;
        int firstDay, today;
        const char* firstLabel;
    };
    // Claims 1 to 15 show days 1 to 15, 16 to 30 the next fifteen, and 31 to 45 the last. Past the
    // table the last block repeats while its labels keep counting: 46 gives index 31, today 1 and
    // label "Day 46", and 61 starts the block over as "Day 61". Zero and negative numbers count as
    // claim 1.
    const Case cases[] = {{0, 1, 1, "Day 1"},     {-4, 1, 1, "Day 1"},   {1, 1, 1, "Day 1"},
                          {15, 1, 15, "Day 1"},   {16, 16, 1, "Day 16"}, {31, 31, 1, "Day 31"},
                          {45, 31, 15, "Day 31"}, {46, 31, 1, "Day 46"}, {61, 31, 1, "Day 61"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto cells = GiftTrack::Block(c.count, table);
        ASSERT_EQ(cells.size(), 15u);
        EXPECT_EQ(cells[0].index, c.firstDay);
        EXPECT_EQ(cells[0].name, c.firstLabel);
        // k is the one-based place in the block, as today is. For claim 45 today is 15, so
        // fourteen cells are received, the last is selected and none is still to come.
        for (int k = 1; k <= 15; ++k) {
            const GiftItemStatus expected = k < c.today    ? GiftItemStatus::received
                                            : k == c.today ? GiftItemStatus::selected
                                                           : GiftItemStatus::notReceived;
            EXPECT_EQ(cells[static_cast<size_t>(k - 1)].status, expected) << k;
        }
    }
}

TEST(GiftTrackTest, RowsThatCannotBeGrantedAreRefusedAtLoad) {
    // Each bad row breaks one thing only: the amount is not a number, the kind is not a number,
    // the value field is missing, or the amount is negative.
    StringListMap table = Table();
    table.Set("3", {"3", "Day 3", "0", "lots"});
    table.Set("4", {"4", "Day 4", "x", "50"});
    table.Set("5", {"5", "Day 5", "0"});
    table.Set("6", {"6", "Day 6", "0", "-20"});
    // This row must stay although its value is text, which shows that the check for a numeric
    // amount depends on the kind.
    table.Set("7", {"7", "Day 7", "3", "emoji_8_"});
    GiftTrack::RefuseBadRows(table);
    for (const char* gone : {"3", "4", "5", "6"}) EXPECT_FALSE(table.Contains(gone)) << gone;
    EXPECT_TRUE(table.Contains("7"));
    // 45 rows less the four refused leave 41, so no good row went with them.
    EXPECT_EQ(table.Size(), 41u);
}

TEST(GiftTrackTest, ADayWhoseRowWasRefusedIsAGiftOfNothing) {
    StringListMap table = Table();
    table.Set("3", {"3", "Day 3", "0", "lots"});
    table.Set("33", {"33", "Day 33", "9", "50"});  // no such kind
    GiftTrack::RefuseBadRows(table);
    ASSERT_FALSE(table.Contains("3"));
    ASSERT_FALSE(table.Contains("33"));
    // Claim 48 is the third of the repeated last block, which begins at 46, so it reads row 33 and
    // meets the same gap as claim 33.
    for (int32_t count : {3, 33, 48}) {
        SCOPED_TRACE(count);
        const auto cells = GiftTrack::Block(count, table);
        ASSERT_EQ(cells.size(), 15u);
        // All three counts fall on the third place of their block: 3 in days 1 to 15, 33 in 31 to
        // 45, and 48 in the repeat.
        const GiftItemInfo& today = cells[2];
        EXPECT_EQ(today.status, GiftItemStatus::selected);
        EXPECT_EQ(today.type, GiftType::coin);
        // Doubling is asked for on purpose: a gift of nothing stays 0 at any multiple.
        EXPECT_EQ(GiftTrack::Coins(today, 2), 0);
        // The label follows the claim number, not the row, so day 48 still reads "Day 48" with row
        // 33 gone.
        EXPECT_EQ(today.name, "Day " + std::to_string(count));
    }
}

// GrantInto takes its random draw as a function, which lets the test fix the outcome: the function
// gets the number of candidates left and returns the place of the one to open.
TEST(GiftTrackTest, AGiftBoxDrawsAmongTheLockedCategoriesOnly) {
    GamePlayer player;
    player.categoriesHaveList = {1, 0, 1, 0, 0, 1, 0};
    GiftItemInfo box;
    box.type = GiftType::gift;
    auto unlocked = GiftTrack::GrantInto(player, box, [](int) { return 0; });
    // The locked indices are 1, 3, 4 and 6. Drawing place 0 each time takes 1, then 3, then 4,
    // because an opened category leaves the candidates before the next draw.
    EXPECT_EQ(unlocked, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(player.categoriesHaveList, (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 0}));
    // Fewer locked than three: all of them; none: nothing.
    unlocked = GiftTrack::GrantInto(player, box, [](int n) { return n - 1; });
    // Only index 6 was still locked, so the box opens one category instead of three and does not
    // repeat it.
    EXPECT_EQ(unlocked, (std::vector<int>{6}));
    EXPECT_TRUE(GiftTrack::GrantInto(player, box, [](int) { return 0; }).empty());
    // An emoji set owned already is not added twice.
    GiftItemInfo emoji{7, "Day 7", GiftType::emoji, GiftItemStatus::selected, "emoji_8_"};
    GiftTrack::GrantInto(player, emoji, [](int) { return 0; });
    GiftTrack::GrantInto(player, emoji, [](int) { return 0; });
    // The value "emoji_8_" is stored in the record as the number 12. Counting that number, not the
    // list's length, keeps the check independent of sets the player starts with.
    EXPECT_EQ(std::count(player.emojiHaveList.begin(), player.emojiHaveList.end(), 12), 1);
}

// Opens the real track on the fixture's rig. The tests steer it through the record's
// dailyGiftCount, the scripted clock and the answer to HasVideo.
class DailyGiftTest : public ShopFixture {
protected:
    // Show brings the screen up and ShowUI then draws the block for the current dailyGiftCount, so
    // a test must set the count before calling this.
    DailyGiftUI* Open() {
        auto track = dynamic_cast<DailyGiftUI*>(UIManager::Show("DailyGiftUI", UIEffect::Nothing));
        EXPECT_NE(track, nullptr);
        // EXPECT_NE does not stop the test, so the pointer is checked again before it is used.
        if (track) track->ShowUI();
        return track;
    }
    // Claims today's gift with a tap and lets the claim's short delay pass.
    void TapClaim(const std::string& button) {
        // ASSERT_TRUE leaves only this helper, not the calling test, so the button's name is
        // printed to show which tap failed.
        ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/DailyGiftUI/Panel/" + button)) << button;
        rig.RunFor(0.3);
    }
};

TEST_F(DailyGiftTest, AFortyFiveDayRunGrantsEveryKindOfGiftWithItsClaim) {
    data.gamePlayer.categoriesHaveList.assign(data.GameWordDic.Size(), 0);
    // The first 20 categories start open and the rest locked, so the gift boxes of the run have
    // something to draw from.
    std::fill(data.gamePlayer.categoriesHaveList.begin(), data.gamePlayer.categoriesHaveList.begin() + 20, 1);
    // With a video at hand, coin days show the two-button view that both coin branches below tap.
    rig.android().SetBoolAnswer("HasVideo", true);
    int coinsByTable = 0, doubled = 0;
    for (int day = 1; day <= 45; ++day) {
        SCOPED_TRACE(day);
        // The day moves on before the first claim too, so each pass of the loop claims on a date
        // of its own.
        clock->Advance(std::chrono::hours(24));
        // The track is opened here; the home's own once-a-day opening is taken as done.
        data.dailyGiftGetDay(GameTools::GetCurrentTime_YearMonthDay());
        const auto row = *data.giftListDic.Find(std::to_string(day));
        const GiftType type = static_cast<GiftType>(std::stoi(row[2]));
        const int coinsBefore = data.gamePlayer.coin;
        // Taken before the claim, because a gift box changes this list and its effect is measured
        // as a difference.
        const size_t lockedBefore =
            std::count(data.gamePlayer.categoriesHaveList.begin(), data.gamePlayer.categoriesHaveList.end(), 0);
        DailyGiftUI* track = Open();
        // The count starts at 1 and grows by one per claim, so the track must offer exactly the
        // loop's day. A missed or repeated claim shows up here on the next pass.
        ASSERT_EQ(track->targetInfo.index, day);
        if (type == GiftType::coin && day % 3 == 0) {
            // Doubled: the video is asked for and the coins come with its reward.
            TapClaim("TwoBtnView/ClaimBtnx2");
            // Asking for the video must not pay yet: the saved balance is unchanged until
            // RewardedCallBack arrives.
            EXPECT_EQ(Saved().coin, coinsBefore);
            GameManager::Instance()->RewardedCallBack("ok");
            // A row of 50 coins pays 100 here, the full doubled amount in one go.
            EXPECT_EQ(Saved().coin, coinsBefore + 2 * std::stoi(row[3]));
            ++doubled;
        } else {
            // Other kinds cannot be doubled, so they have the single claim button.
            TapClaim(type == GiftType::coin ? "TwoBtnView/ClaimBtnx1" : "OneBtnView/ClaimBtn");
            if (type == GiftType::coin) {
                EXPECT_EQ(Saved().coin, coinsBefore + std::stoi(row[3]));
            }
        }
        if (type == GiftType::coin) coinsByTable += data.gamePlayer.coin - coinsBefore;
        // Saved with the claim, before any animation ran.
        EXPECT_EQ(Saved().dailyGiftCount, day + 1);
        if (type == GiftType::avatar) {
            const auto owned = Saved().shopAvatorHaveList;
            EXPECT_NE(std::find(owned.begin(), owned.end(), row[3]), owned.end());
        }
        if (type == GiftType::emoji) {
            const auto owned = Saved().emojiHaveList;
            EXPECT_NE(std::find(owned.begin(), owned.end(), 12), owned.end());
        }
        if (type == GiftType::gift) {
            const auto saved = Saved().categoriesHaveList;
            // A box opens three categories, or all that remain when fewer are locked: 5 locked
            // become 2, and 2 become 0.
            EXPECT_EQ(static_cast<size_t>(std::count(saved.begin(), saved.end(), 0)),
                      lockedBefore >= 3 ? lockedBefore - 3 : 0);
        }
        // Gives the payout time to play and the track time to close by itself before the next day
        // opens it again.
        rig.RunFor(4.0);
        EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/DailyGiftUI"));
        if (auto reveal = UIManager::GetUIInstance("DailyGetGiftUI"); reveal && reveal->isActive())
            UIManager::Hide("DailyGetGiftUI", UIEffect::Nothing);
    }
    // These two guard the loop itself: with a table that had no coin day, or none divisible by 3,
    // the checks above would be skipped without a failure.
    EXPECT_GT(doubled, 0);
    EXPECT_GT(coinsByTable, 0);
}

TEST_F(DailyGiftTest, ADoubleClaimWithoutAVideoTakesNothingAndTwoTapsClaimOnce) {
    DailyGiftUI* track = Open();
    const int coins = data.gamePlayer.coin;
    // No video can start (no allowance left today): the claim of this showing is spent, nothing is paid.
    data.canWathcVideoCount(0);
    // Stamps the allowance with today's date, so the zero counts as used up today.
    GameData::SaveIntData("LoginDay_Watch", engine::Device::clock().Local().dayOfYear);
    track->ClaimCallBack(2);
    EXPECT_FALSE(CoinEconomy::Instance()->HasPendingVideo());
    // The first claim paid nothing, yet this showing accepts no other, so a single claim right
    // after it is ignored as well.
    track->ClaimCallBack(1);
    EXPECT_EQ(Saved().coin, coins);
    // The day is not lost: with the count still 1, the same gift is offered at the next showing.
    EXPECT_EQ(data.gamePlayer.dailyGiftCount, 1);
    // The next showing offers it again; two taps within the delay pay once.
    UIManager::Hide("DailyGiftUI", UIEffect::Nothing);
    Open();
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/DailyGiftUI/Panel/OneBtnView/ClaimBtn"));
    // No time passes between the taps, so the second lands while the first claim is still waiting
    // for its delay.
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/DailyGiftUI/Panel/OneBtnView/ClaimBtn"));
    rig.RunFor(0.3);
    // One payment of 50, not 100; the count below likewise moves by one step.
    EXPECT_EQ(Saved().coin, coins + 50);
    EXPECT_EQ(Saved().dailyGiftCount, 2);
}

TEST_F(DailyGiftTest, ARefusedDayIsClaimedAsNothingAndTheTrackMovesOn) {
    // Leaves the table as RefuseBadRows would after dropping day 1.
    data.giftListDic.Erase("1");
    // A video is available, so the single button below can only come from the gift having no
    // coins.
    rig.android().SetBoolAnswer("HasVideo", true);
    const int coins = data.gamePlayer.coin;
    DailyGiftUI* track = Open();
    ASSERT_EQ(track->targetInfo.index, 1);
    // Nothing to double: one button.
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/DailyGiftUI/Panel/OneBtnView"));
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/DailyGiftUI/Panel/TwoBtnView"));
    TapClaim("OneBtnView/ClaimBtn");
    EXPECT_EQ(Saved().coin, coins);
    // The count must move on even though nothing was paid, or the track would offer the empty day
    // again and again.
    EXPECT_EQ(Saved().dailyGiftCount, 2);
    rig.RunFor(4.0);
    // The next day claims its own gift.
    clock->Advance(std::chrono::hours(24));
    Open();
    // The pointer from the first showing still serves, because showing the track again reuses the
    // same screen object.
    EXPECT_EQ(track->targetInfo.index, 2);
    TapClaim("TwoBtnView/ClaimBtnx1");
    EXPECT_GT(Saved().coin, coins);
    EXPECT_EQ(Saved().dailyGiftCount, 3);
}

// Doubling is offered exactly where the time-up dialog would offer a video.
TEST_F(DailyGiftTest, TheDoubleButtonShowsOnlyWhereAVideoCanStart) {
    const auto& now = engine::Device::clock();
    // Each row with one button breaks a single condition. The last two sit on either side of the
    // two-minute wait: 60 seconds is too soon, 121 is enough.
    const struct {
        const char* name;
        bool hasVideo;
        int videosLeft;
        int secondsSinceLast;
        bool twoButtons;
    } cases[] = {{"a video can start", true, 3, 600, true},
                 {"no video loaded", false, 3, 600, false},
                 {"today's allowance used", true, 0, 600, false},
                 {"within two minutes of the last", true, 3, 60, false},
                 {"just past two minutes", true, 3, 121, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.android().SetBoolAnswer("HasVideo", c.hasVideo);
        GameData::SaveIntData("LoginDay_Watch", now.Local().dayOfYear);
        data.canWathcVideoCount(c.videosLeft);
        // The time of the last video is kept as a second of the day, so going back 600 seconds
        // means subtracting them from the current one.
        GameData::SaveIntData("WatchVideoTime", now.Local().secondOfDay - c.secondsSinceLast);
        Open();
        EXPECT_EQ(rig.IsActive("Canvas/NormalRoot/DailyGiftUI/Panel/TwoBtnView"), c.twoButtons);
        // Exactly one of the two views may show, so both are checked.
        EXPECT_EQ(rig.IsActive("Canvas/NormalRoot/DailyGiftUI/Panel/OneBtnView"), !c.twoButtons);
        UIManager::Hide("DailyGiftUI", UIEffect::Nothing);
    }
}

TEST_F(DailyGiftTest, ClosingDuringThePayoutOrTheRevealLosesNothing) {
    data.gamePlayer.dailyGiftCount = 14;  // day 14 gives an avatar
    Open();
    TapClaim("OneBtnView/ClaimBtn");
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/DailyGetGiftUI"));
    // Back is pressed while the reveal is up. The avatar was saved with the claim, so closing
    // early cannot take it away.
    rig.PressBack();
    rig.RunFor(2.0);
    const auto owned = Saved().shopAvatorHaveList;
    EXPECT_NE(std::find(owned.begin(), owned.end(), "Avator_24"), owned.end());
    EXPECT_EQ(Saved().dailyGiftCount, 15);
    // A coin claim closed at once: the coins stay, nothing touches the destroyed cells.
    data.gamePlayer.dailyGiftCount = 1;
    const int coins = data.gamePlayer.coin;
    Open();
    TapClaim("OneBtnView/ClaimBtn");
    // The claim's delay has passed but its animation has not, so the track goes away in the middle
    // of the payout.
    UIManager::Hide("DailyGiftUI", UIEffect::Nothing);
    rig.RunFor(4.0);
    EXPECT_EQ(Saved().coin, coins + 50);
}

// Bases are built in the order listed, so ShopLookFirst is ready before ShopFixture starts the
// rig. The parameter is the screen height, with the width fixed at 1080.
class DailyGiftLookTest : public ShopLookFirst, public ShopFixture, public ::testing::WithParamInterface<int> {
protected:
    DailyGiftLookTest() : ShopFixture(LookOptions(1080, GetParam())) {}
};

TEST_P(DailyGiftLookTest, TrackAndReveal) {
    data.gamePlayer.dailyGiftCount = 9;
    rig.android().SetBoolAnswer("HasVideo", true);
    auto track = dynamic_cast<DailyGiftUI*>(UIManager::Show("DailyGiftUI", UIEffect::Nothing));
    ASSERT_NE(track, nullptr);
    track->ShowUI();
    // A few frames let the layout settle before the picture is checked.
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/DailyGiftUI", "DailyGiftUI");
    look.ExpectIconBesideLabel(rig, "Canvas/NormalRoot/DailyGiftUI/Panel/TwoBtnView/ClaimBtnx2", "VideoIcon", "Text");
    data.gamePlayer.dailyGiftCount = 10;
    // The new count shows only after ShowUI draws the track again, and the claim then takes the
    // gift of day 10.
    track->ShowUI();
    track->ClaimCallBack(1);
    rig.RunFor(3.0);
    look.Check(rig, "Canvas/NormalRoot/DailyGetGiftUI", "DailyGetGiftUI");
}

// A refused day stands in the track as a gift of no coins, with the one claim button.
TEST_P(DailyGiftLookTest, ARefusedDay) {
    data.giftListDic.Erase("3");
    data.gamePlayer.dailyGiftCount = 3;
    rig.android().SetBoolAnswer("HasVideo", true);
    auto track = dynamic_cast<DailyGiftUI*>(UIManager::Show("DailyGiftUI", UIEffect::Nothing));
    ASSERT_NE(track, nullptr);
    track->ShowUI();
    rig.Steps(3);
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/DailyGiftUI/Panel/OneBtnView"));
    look.Check(rig, "Canvas/NormalRoot/DailyGiftUI", "DailyGiftUI_RefusedDay");
}

// A gift box shows the pictures of the categories it opened, side by side in the middle; with none left to open it
// shows the closed box alone, never a stand-in picture beside real ones.
TEST_P(DailyGiftLookTest, AGiftBoxShowsTheCategoriesItOpened) {
    auto track = dynamic_cast<DailyGiftUI*>(UIManager::Show("DailyGiftUI", UIEffect::Nothing));
    ASSERT_NE(track, nullptr);
    const size_t all = data.GameWordDic.Size();
    ASSERT_GT(all, 3u);
    struct Case {
        size_t locked;
        std::vector<float> xs;  // where the shown pictures stand, left to right
        const char* shot;
    };
    // Pictures stand 260 apart around the centre: three at -260, 0 and 260, two at -130 and 130,
    // one at 0. With none locked, the single picture is the closed box.
    const Case cases[] = {{all - 20, {-260, 0, 260}, "GiftBox_Three"},
                          {1, {0}, "GiftBox_One"},
                          {2, {-130, 130}, "GiftBox_Two"},
                          {0, {0}, "GiftBox_None"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        data.gamePlayer.categoriesHaveList.assign(all, 1);
        // Locks categories from the end of the list: with 2 locked, the last two entries become 0.
        for (size_t i = 0; i < c.locked; ++i) data.gamePlayer.categoriesHaveList[all - 1 - i] = 0;
        // Each claim moves the count to 11, so it is set back to the gift box day for every case.
        data.gamePlayer.dailyGiftCount = 10;
        UIManager::Show("DailyGiftUI", UIEffect::Nothing);
        track->ShowUI();
        rig.Steps(2);
        track->ClaimCallBack(1);
        rig.RunFor(3.0);
        look.Check(rig, "Canvas/NormalRoot/DailyGetGiftUI", c.shot);
        std::vector<float> xs;
        std::vector<std::string> pictures;
        for (int k = 0; k < 3; ++k) {
            engine::SceneObject* p =
                rig.Find("Canvas/NormalRoot/DailyGetGiftUI/GiftView/CategoriesImage" + std::to_string(k));
            ASSERT_NE(p, nullptr);
            // Slots without a picture are switched off, and only the visible ones count towards
            // the positions.
            if (!p->activeSelf()) continue;
            xs.push_back(p->rectTransform()->anchoredPosition.x);
            pictures.push_back(p->GetComponent<engine::ui::Image>()->sprite->path);
        }
        EXPECT_EQ(xs, c.xs);
        // Finding the prefix at position 0 means the path starts with it: category pictures when
        // something was opened, the gift icon otherwise.
        for (const std::string& path : pictures)
            EXPECT_EQ(path.rfind(c.locked ? "Texture/Categries/" : "Texture/UI/Icon_Gift", 0), 0u) << path;
        UIManager::Hide("DailyGetGiftUI", UIEffect::Nothing);
    }
}

// The reveals of an emoji set (day 7) and of an avatar (day 14).
TEST_P(DailyGiftLookTest, EmojiAndAvatarReveals) {
    auto track = dynamic_cast<DailyGiftUI*>(UIManager::Show("DailyGiftUI", UIEffect::Nothing));
    ASSERT_NE(track, nullptr);
    for (const auto& [count, shot] : {std::pair{7, "DailyGetGiftUI_Emoji"}, std::pair{14, "DailyGetGiftUI_Avatar"}}) {
        data.gamePlayer.dailyGiftCount = count;
        UIManager::Show("DailyGiftUI", UIEffect::Nothing);
        track->ShowUI();
        rig.Steps(2);
        track->ClaimCallBack(1);
        rig.RunFor(3.0);
        look.Check(rig, "Canvas/NormalRoot/DailyGetGiftUI", shot);
        // The reveal is closed so that the next one starts from a clean screen.
        UIManager::Hide("DailyGetGiftUI", UIEffect::Nothing);
    }
}

// Runs each look test at 1080x1920 and at the taller 1080x2340, where anchored parts sit
// differently.
INSTANTIATE_TEST_SUITE_P(Phones, DailyGiftLookTest, ::testing::Values(1920, 2340));

}  // namespace
