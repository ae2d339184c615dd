// The leaderboard against the local service run as its own process, with scripted players: the world pages
// as the list is scrolled to its end, the pinned own row, the friends list, ranks, and waiting for the login.
#include <gtest/gtest.h>

#include <string>

#include "app/data/GameData.h"
#include "app/ui/UIElement.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "local_service/LocalServiceProcess.h"
#include "online/bridge/NetWorkManager.h"
#include "results/LeaderBoardsItem.h"
#include "results/LeaderBoardsUI.h"
#include "tests/online/bridge/OnlineClient.h"
#include "tests/rig/Rig.h"

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";

class LeaderboardTest : public ::testing::Test {
protected:
    localservice::LocalServiceProcess service{Options()};
    std::unique_ptr<onlinetest::OnlineClient> me;
    engine::SceneObject* homeSlot = nullptr;

    static localservice::LocalServiceProcess::Options Options() {
        localservice::LocalServiceProcess::Options o;
        o.appKey = kAppKey;
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(service.Start());
        me = std::make_unique<onlinetest::OnlineClient>(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
        // The home page's slot the screen lives in.
        homeSlot = engine::SceneObject::Create("LeaderBoardsView", UIManager::LayerRoot(UIType::Normal));
        homeSlot->AddComponent<engine::RectTransform>();
        auto rect = homeSlot->rectTransform();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
    }
    void TearDown() override { me.reset(); }

    uint64_t Player(const std::string& name, int cups) {
        auto reply = service.Control("add-opponent", {{"name", name}, {"lobbyId", 0}, {"standard", cups}});
        const uint64_t id = reply ? (*reply)["playerId"].get<uint64_t>() : 0;
        service.Control("set-score", {{"playerId", id}, {"score", cups}});
        return id;
    }
    void LogIn() {
        ASSERT_TRUE(me->LoginAsGuest());
        GameData::Instance().gamePlayer.id = NetWorkManager::GetPlayer()->playerId;
    }
    LeaderBoardsUI* Board() { return dynamic_cast<LeaderBoardsUI*>(UIManager::GetUIInstance("LeaderBoardsUI")); }
    static std::string Name(LeaderBoardsItem* row) { return UIElement::GetText(row->nameText); }
    // The world list's trailing loading row is in sight.
    bool TrailingRowInView() {
        engine::SceneObject* empty = Board()->worldEmptyItem.Get();
        engine::SceneObject* viewport = Board()->worldContent.Get()->parent();
        auto at = me->rig().ScreenCenterOf(empty);
        auto view = me->rig().ScreenCenterOf(viewport);
        return empty->activeInHierarchy() && at && view && at->y > view->y - viewport->rectTransform()->height() / 2;
    }
    // Scrolls the world list to its end with a finger, stroke after stroke, as a player would.
    void ScrollToEnd() {
        rig::Rig& rig = me->rig();
        const engine::Vec2 at = *rig.ScreenCenterOf(Board()->worldContent.Get()->parent());
        for (int stroke = 0; stroke < 30 && !TrailingRowInView(); ++stroke) {
            engine::Vec2 finger{at.x, at.y - 300};
            rig.PointerDown(finger);
            rig.Step();
            for (int move = 0; move < 10; ++move) {
                finger.y += 60;
                rig.PointerMove(finger);
                rig.Step();
            }
            rig.PointerUp(finger);
            rig.Steps(30);
        }
    }
};

TEST_F(LeaderboardTest, PagesScrollInUpToTheLastPageAndTheOwnRowIsPinned) {
    // 215 players above the player, so the player's own rank lies beyond the last world page.
    for (int i = 0; i < 215; ++i) Player(i == 0 ? "guest12345" : "P" + std::to_string(i), 5000 - i);
    LogIn();
    service.Control("set-score", {{"playerId", GameData::Instance().gamePlayer.id}, {"score", 3}});
    for (int i = 1; i <= 9; ++i)
        service.MakeFriends(GameData::Instance().gamePlayer.id, Player("F" + std::to_string(i), 100 + i));

    UIManager::Show("LeaderBoardsUI", UIEffect::Nothing, homeSlot);
    LeaderBoardsUI* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->backBtn.Get()->activeSelf());
    ASSERT_TRUE(me->Pump([&] { return board->worldInfos.size() == 10 && board->FriendRows().size() == 10; }));
    auto rows = board->WorldRows();
    EXPECT_EQ(Name(rows[0]), "Guest_12345");
    // Ranks 1 to 3 wear a badge; from 4 on the rank is written.
    EXPECT_TRUE(rows[1]->bestImage.Get()->activeSelf());
    EXPECT_FALSE(rows[1]->numberText.Get()->activeSelf());
    EXPECT_FALSE(rows[3]->bestImage.Get()->activeSelf());
    EXPECT_EQ(UIElement::GetText(rows[3]->numberText), "#4");
    EXPECT_EQ(UIElement::GetText(rows[0]->cupText), "5000");
    // The player is on no world page so far: the world slot keeps its placeholder; the friends page pins the
    // player's row with its rank among friends.
    EXPECT_EQ(board->WorldOwnRow(), nullptr);
    EXPECT_TRUE(board->worldMyPosEmpty.Get()->activeSelf());
    ASSERT_NE(board->FriendOwnRow(), nullptr);
    EXPECT_EQ(UIElement::GetText(board->FriendOwnRow()->numberText), "#10");
    EXPECT_TRUE(board->FriendOwnRow()->itemBgBlue.Get()->activeSelf());

    // The ring at the list's foot turns while pages are still to come, and is gone under the complete list.
    engine::SceneObject* ring = board->worldEmptyItem.Get()->Find("LoadingImage");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf());
    // Each time the end comes into view the next page follows, one a time, up to the page at 200.
    for (int page = 1; page <= 20; ++page) {
        ScrollToEnd();
        ASSERT_TRUE(me->Pump([&] { return board->worldInfos.size() == static_cast<size_t>(10 * (page + 1)); })) << page;
    }
    EXPECT_EQ(board->boardsStartIndex, 200);
    ScrollToEnd();
    me->Pump([] { return false; }, 300);
    EXPECT_EQ(board->worldInfos.size(), 210u);
    EXPECT_EQ(board->boardsStartIndex, 200);
    EXPECT_EQ(Name(board->WorldRows().back()), "P209");
    EXPECT_FALSE(ring->activeSelf());
}

TEST_F(LeaderboardTest, ShowHideShowBeforeTheLoginListsEachRowOnceAndFriendsListsOfTenAndEleven) {
    for (int i = 0; i < 9; ++i) Player("W" + std::to_string(i), 900 - i);
    UIManager::Show("LeaderBoardsUI", UIEffect::Nothing, homeSlot);
    LeaderBoardsUI* board = Board();
    ASSERT_NE(board, nullptr);
    // Offline: empty lists and one wait for the login, whatever is shown and hidden meanwhile.
    UIManager::Show("LeaderBoardsUI", UIEffect::Nothing);
    EXPECT_TRUE(board->backBtn.Get()->activeSelf());
    UIManager::Hide("LeaderBoardsUI", UIEffect::Nothing);
    EXPECT_EQ(board->sceneObject.Get()->parent(), homeSlot);
    UIManager::Show("LeaderBoardsUI", UIEffect::Nothing);
    me->Pump([] { return false; }, 200);
    EXPECT_TRUE(board->worldInfos.empty());
    EXPECT_TRUE(board->WaitingForLogin());

    LogIn();
    ASSERT_TRUE(me->Pump([&] { return board->worldInfos.size() == 9; }));
    me->Pump([] { return false; }, 300);
    EXPECT_EQ(board->worldInfos.size(), 9u);
    EXPECT_FALSE(board->WaitingForLogin());

    // Nine friends and the player make 10 rows, all listed; a tenth friend makes 11, and the player's own row
    // is then left to its slot. Each hide reloads the first pages.
    const uint64_t myId = GameData::Instance().gamePlayer.id;
    service.Control("set-score", {{"playerId", myId}, {"score", 50}});
    for (int i = 1; i <= 9; ++i) service.MakeFriends(myId, Player("F" + std::to_string(i), 100 + i));
    struct Case {
        int friendsAdded;
        size_t listed;
        bool ownListed;
    };
    for (const Case& c : {Case{0, 10, true}, Case{1, 10, false}}) {
        SCOPED_TRACE(c.friendsAdded);
        if (c.friendsAdded) service.MakeFriends(myId, Player("F10", 110));
        board->BackBtnOnlick();
        me->Pump([] { return false; }, 600);
        ASSERT_TRUE(me->Pump([&] { return board->FriendRows().size() == c.listed && board->FriendOwnRow(); }));
        bool ownListed = false;
        for (LeaderBoardsItem* row : board->FriendRows()) ownListed |= Name(row) == Name(board->FriendOwnRow());
        EXPECT_EQ(ownListed, c.ownListed);
        EXPECT_EQ(board->sceneObject.Get()->parent(), homeSlot);
        EXPECT_EQ(board->worldInfos.size(), 10u);
    }
}

}  // namespace
