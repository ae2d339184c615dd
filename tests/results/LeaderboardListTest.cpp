// The leaderboard's world list offline, its pages handed to the screen as the service's replies would be: only
// the rows near the view have an item, a reused item shows its new row whole, and the loading rings stop once
// the list is complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "results/LeaderBoardsItem.h"
#include "results/LeaderBoardsUI.h"
#include "tests/app/AppFixture.h"

namespace {

class LeaderboardListTest : public AppFixture {
protected:
    LeaderBoardsUI* board = nullptr;

    void SetUp() override {
        StartMain();
        GameData::Instance().gamePlayer.id = 42;  // on none of the pages
        UIManager::Show("LeaderBoardsUI", UIEffect::Nothing);
        board = dynamic_cast<LeaderBoardsUI*>(UIManager::GetUIInstance("LeaderBoardsUI"));
        ASSERT_NE(board, nullptr);
    }
    static pvpsdk::LeaderboardData Page(int start, int rows) {
        pvpsdk::LeaderboardData page;
        page.meta.spatialDimension = pvpsdk::SpatialDimension::World;
        page.offset = start;
        for (int i = start; i < start + rows; ++i) {
            pvpsdk::LeaderboardMemberinfo row;
            row.playerId = 100 + static_cast<uint64_t>(i);
            row.name = "P" + std::to_string(i + 1);
            row.order = static_cast<uint32_t>(i + 1);
            row.score = 5000 - i;
            row.countryCode = i % 2 ? "fr" : "";
            row.icon = "Avator_" + std::to_string(i % 10 + 1);
            page.list.push_back(row);
        }
        return page;
    }
    // One stroke of a finger over the list: up (towards its end) or down, then the list comes to rest.
    void Stroke(float direction) {
        const engine::Vec2 at = *rig.ScreenCenterOf(board->worldContent.Get()->parent());
        engine::Vec2 finger{at.x, at.y - direction * 300};
        rig.PointerDown(finger);
        rig.Step();
        for (int move = 0; move < 10; ++move) {
            finger.y += direction * 60;
            rig.PointerMove(finger);
            rig.Step();
        }
        rig.PointerUp(finger);
        rig.Steps(60);
    }
    // Every row item made for the world list, shown or waiting for reuse.
    size_t RowItems() const {
        size_t count = 0;
        engine::SceneObject* content = board->worldContent.Get();
        for (size_t i = 0; i < content->childCount(); ++i) count += content->GetChild(i)->name() != "EmptyItem";
        return count;
    }
    static void ExpectShows(LeaderBoardsItem* row, uint32_t order) {
        SCOPED_TRACE(order);
        EXPECT_EQ(UIElement::GetText(row->nameText), "P" + std::to_string(order));
        const bool badge = order <= 3;
        EXPECT_EQ(row->bestImage.Get()->activeSelf(), badge);
        EXPECT_EQ(row->numberText.Get()->activeSelf(), !badge);
        if (!badge) {
            EXPECT_EQ(UIElement::GetText(row->numberText), "#" + std::to_string(order));
        }
    }
};

TEST_F(LeaderboardListTest, ScrolledDownAndBackTheListReusesAFewItemsAndEachShowsItsOwnRow) {
    rig.Steps(5);
    for (int start = 0; start <= LeaderBoardsUI::kLastPageStart; start += 10) board->ListWorldPage(Page(start, 10));
    rig.Steps(5);
    ASSERT_EQ(board->worldInfos.size(), 210u);
    const float view = board->worldContent.Get()->parent()->rectTransform()->height();
    const size_t inView = static_cast<size_t>(view / LeaderBoardsUI::kRowHeight) + 1;
    ExpectShows(board->WorldRows().front(), 1);

    // Wherever the list rests, its items show consecutive rows, each whole.
    size_t mostItems = 0;
    auto look = [&] {
        mostItems = std::max(mostItems, RowItems());
        auto rows = board->WorldRows();
        ASSERT_FALSE(rows.empty());
        const uint32_t first = static_cast<uint32_t>(std::stoul(UIElement::GetText(rows.front()->nameText).substr(1)));
        for (size_t i = 0; i < rows.size(); ++i) ExpectShows(rows[i], first + static_cast<uint32_t>(i));
    };
    for (int stroke = 0; stroke < 60 && UIElement::GetText(board->WorldRows().back()->nameText) != "P210"; ++stroke) {
        Stroke(1);
        look();
    }
    // The end: the last row above the trailing row, whose ring has stopped with the list complete.
    ASSERT_EQ(UIElement::GetText(board->WorldRows().back()->nameText), "P210");
    ExpectShows(board->WorldRows().back(), 210);
    EXPECT_TRUE(board->worldEmptyItem.Get()->activeSelf());
    // Only the rows of about one view have items, made once and reused all the way.
    EXPECT_LE(mostItems, inView + 4);

    // Back to the top over items that showed other players: each shows its own row whole, badges included.
    for (int stroke = 0; stroke < 60 && UIElement::GetText(board->WorldRows().front()->nameText) != "P1"; ++stroke) {
        Stroke(-1);
        look();
    }
    auto rows = board->WorldRows();
    ASSERT_GE(rows.size(), 5u);
    for (size_t i = 0; i < 5; ++i) ExpectShows(rows[i], static_cast<uint32_t>(i + 1));
    EXPECT_LE(RowItems(), mostItems);
}

TEST_F(LeaderboardListTest, TheLoadingRingsTurnUntilTheListIsCompleteAndAgainAfterAClear) {
    rig.Steps(5);
    engine::SceneObject* trailing = board->worldEmptyItem.Get()->Find("LoadingImage");
    engine::SceneObject* own = board->worldMyPosEmpty.Get()->Find("LoadingImage");
    ASSERT_TRUE(trailing && own);
    auto turning = [&](engine::SceneObject* ring) {
        const float before = ring->localEulerAngles().z;
        rig.Steps(3);
        return ring->activeSelf() && ring->localEulerAngles().z != before;
    };
    struct Case {
        const char* what;
        int rows;  // of the page at 0
        bool complete;
    };
    for (const Case& c : {Case{"a full page", 10, false}, Case{"a short page", 4, true}}) {
        SCOPED_TRACE(c.what);
        board->ClearItem();
        EXPECT_TRUE(turning(trailing));
        EXPECT_TRUE(turning(own));
        board->ListWorldPage(Page(0, c.rows));
        rig.Steps(2);
        EXPECT_EQ(turning(trailing), !c.complete);
        EXPECT_EQ(turning(own), !c.complete);
    }
    // The page at 200 completes the list too.
    board->ClearItem();
    board->ListWorldPage(Page(200, 10));
    EXPECT_FALSE(turning(own));
    EXPECT_FALSE(own->activeSelf());
}

}  // namespace
