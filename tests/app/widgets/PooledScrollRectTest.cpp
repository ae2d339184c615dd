/*
 * Checks a list that asks its owner for items one at a time and reuses the objects of items that
 * scroll out of view. The list calls the owner's callback with an index and, if it has one, a
 * recycled object; the owner fills in the object and pushes the answer to a queue that the list
 * reads in a later frame. Until that answer comes, a lock holds back further requests. Own plays
 * the owner and records what was asked and made. The tests move the content by hand or by finger,
 * step the rig and compare the items left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/widgets/PooledScrollRect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "tests/rig/Rig.h"

using namespace engine;

namespace {

// A 1000 x 600 view whose content stretches over it and grows downwards with its items, each 200 high.
struct PooledFixture : ::testing::Test {
    rig::Rig rig;
    PooledScrollRect* list = nullptr;
    RectTransform* content = nullptr;
    int made = 0;  // objects the owner had to make (recycled ones are not counted)
    std::vector<int> asked;

    void SetUp() override {
        auto canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        auto view = SceneObject::Create("View", canvas);
        view->AddComponent<RectTransform>()->sizeDelta = {1000, 600};
        view->AddComponent<ui::Image>();
        auto c = SceneObject::Create("Content", view);
        content = c->AddComponent<RectTransform>();
        // With stretched anchors the height is the view's 600 plus sizeDelta.y, so -600 starts the
        // content at height 0. The pivot on the top edge makes it grow downwards.
        content->anchorMin = {0, 0};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, -600};
        auto grid = c->AddComponent<ui::GridLayoutGroup>();
        grid->cellSize = {1000, 200};
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 1;
        c->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
        list = view->AddComponent<PooledScrollRect>();
        list->content = content;
        // Without limits or inertia the content stays where a test puts it, and only the list's
        // own corrections move it.
        list->movementType = ui::ScrollRect::MovementType::Unrestricted;
        list->inertia = false;
    }
    void Own() {
        list->CreateItemCallbackAnsc = [this](TargetSceneObjectInfo info) {
            asked.push_back(info.index);
            // An object already present is a recycled one and only gets a new name. Only a missing
            // one is created and counted in `made`.
            if (!info.sceneObject) {
                ++made;
                info.sceneObject = SceneObject::Create("Item", content->sceneObject());
                info.sceneObject->AddComponent<RectTransform>();
            }
            info.sceneObject->SetName("Item" + std::to_string(info.index));
            // The callback gets its own copy of the request, so the object filled in above reaches
            // the list only through this queue.
            list->targetSceneObjects.push(info);
        };
    }
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (auto& item : list->virtualItems) out.push_back(item.index);
        return out;
    }
    float WorldTop(const char* name) const {
        Vec2 corners[4];
        rig.Find(std::string("Content/") + name)->rectTransform()->GetWorldCorners(corners);
        // Corner 1 lies on the top edge.
        return corners[1].y;
    }
};

TEST_F(PooledFixture, WithoutAnOwnerTheListStaysEmptyAndUnlocked) {
    rig.Steps(10);
    EXPECT_TRUE(list->virtualItems.empty());
    EXPECT_FALSE(list->addLock);
    EXPECT_EQ(content->sceneObject()->childCount(), 0u);
}

TEST_F(PooledFixture, FillsTheViewThenRecyclesScrolledOutItemsWithoutMovingTheRest) {
    Own();
    rig.Steps(10);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));  // 3 x 200 fill the 600 view

    // Scrolled 300 down: two more are added at the end and the first, now out of view, is recycled.
    content->anchoredPosition = {0, 300};
    float item1Top = WorldTop("Item1");
    rig.Steps(10);
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 3, 4}));
    // Items 3 and 4 were requested while the pool was still empty, so both had to be made before
    // item 0 was recycled.
    EXPECT_EQ(made, 5);
    ASSERT_EQ(list->pool.size(), 1u);
    EXPECT_FALSE(list->pool.back().Get()->activeSelf());
    // Removing item 0 takes 200 from above the others, so the offset drops from 300 to 100 and
    // item 1 stays where it was on screen.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(WorldTop("Item1"), item1Top);

    // Back to the top: item 0 comes back on the recycled object, the bottom one is recycled.
    content->anchoredPosition = {0, -50};
    item1Top = WorldTop("Item1");
    rig.Steps(10);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(made, 5);
    // The grid lays its children out in sibling order, so a returning item 0 must become the first
    // child again and not the last.
    EXPECT_EQ(content->sceneObject()->GetChild(0)->name(), "Item0");
    // Inserting 200 at the top raises the offset from -50 to 150. The view then shows 150 to 750,
    // so item 4, which starts at 800, is out of view.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 150);
    EXPECT_FLOAT_EQ(WorldTop("Item1"), item1Top);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST_F(PooledFixture, AnOwnerThatNeverAnswersStopsFurtherRequests) {
    list->CreateItemCallbackAnsc = [this](TargetSceneObjectInfo info) { asked.push_back(info.index); };
    rig.Steps(5);
    // The first request is never answered, so the lock stays on and no second index is asked for.
    EXPECT_EQ(asked, (std::vector<int>{0}));
    EXPECT_TRUE(list->addLock);
}

TEST_F(PooledFixture, TwoItemsAreNeverRemoved) {
    Own();
    // maxIndex is exclusive: 2 allows items 0 and 1. Both are then scrolled far out of view and
    // must still be kept.
    list->maxIndex = 2;
    rig.Steps(5);
    content->anchoredPosition = {0, 1000};
    rig.Steps(5);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(list->pool.empty());
}

TEST_F(PooledFixture, OnlyALeftButtonDragCounts) {
    ui::PointerEventData right;
    right.button = ui::PointerEventData::InputButton::Right;
    list->OnBeginDrag(right);
    EXPECT_FALSE(list->isDragging);
    // The list has a field with the same name as the base class method, so the base has to be
    // named to reach its own drag state. Both must agree.
    EXPECT_FALSE(list->ui::ScrollRect::isDragging());
    ui::PointerEventData left;
    // An event left at its defaults counts as the left button.
    list->OnBeginDrag(left);
    EXPECT_TRUE(list->isDragging);
    // Releasing another button must not end the drag that the left one began.
    list->OnEndDrag(right);
    EXPECT_TRUE(list->isDragging);
}

TEST_F(PooledFixture, ATopInsertionDuringADragBeginsTheDragAgainSoTheFingerKeepsScrolling) {
    Own();
    rig.Steps(5);
    content->anchoredPosition = {0, 300};
    rig.Steps(10);
    ASSERT_EQ(Indices(), (std::vector<int>{1, 2, 3, 4}));
    // Drag the list down by 200: item 0 is inserted at the top while the finger is down.
    auto start = *rig.ScreenCenterOf(rig.Find("View"));
    rig.PointerDown(start);
    rig.Step();
    for (int i = 1; i <= 10; ++i) {
        // Screen y grows upwards, so smaller values pull the list down, 20 per frame, until item 0
        // is needed in the middle of the drag.
        rig.PointerMove({start.x, start.y - 20.0f * static_cast<float>(i)});
        rig.Step();
    }
    EXPECT_EQ(Indices().front(), 0);
    EXPECT_TRUE(list->isDragging);
    EXPECT_TRUE(list->ui::ScrollRect::isDragging());
    float item1Top = WorldTop("Item1");
    rig.PointerMove({start.x, start.y - 250});
    rig.Step();
    // The finger moved 50 further, from 200 to 250 below the start, and the item must move by
    // exactly that. A drag still measured from before the insertion would be off by the 200 height
    // of item 0.
    EXPECT_NEAR(WorldTop("Item1"), item1Top - 50, 0.01);
    rig.PointerUp({start.x, start.y - 250});
    rig.Step();
    EXPECT_FALSE(list->isDragging);
}

}  // namespace
