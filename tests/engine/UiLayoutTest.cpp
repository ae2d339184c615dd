#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformCacheScope.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Writes the fields directly and runs no layout itself; the caller steps the engine or forces a
// rebuild where the result depends on a layout pass.
RectTransform* MakeRect(const char* name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                        Vec2 size) {
    auto o = SceneObject::Create(name, parent);
    auto rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

void ExpectCorners(const RectTransform* rt, Vec2 lowerLeft, Vec2 upperRight) {
    Vec2 c[4];
    rt->GetWorldCorners(c);
    // Corner 0 is the rectangle's own lower-left and corner 2 its own upper-right. They turn with
    // the object, so after a rotation the second point may lie to the left of the first.
    EXPECT_NEAR(c[0].x, lowerLeft.x, 1e-3f);
    EXPECT_NEAR(c[0].y, lowerLeft.y, 1e-3f);
    EXPECT_NEAR(c[2].x, upperRight.x, 1e-3f);
    EXPECT_NEAR(c[2].y, upperRight.y, 1e-3f);
}

class UiLayoutTest : public ::testing::Test {
protected:
    // No screen size is set here, so tests that don't choose one rely on the engine's starting
    // size, which the expected numbers take to be 1080 by 1920.
    void SetUp() override {
        Install(engine);
        root = SceneObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
    }
    Engine engine;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiLayoutTest, StretchedAndNestedRectanglesLandOnHandComputedScreenPixels) {
    // Stretch with margins: 1080-100 by 1920-200, centre moved (10, 20) from the screen centre.
    auto a = MakeRect("A", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-100, -200});
    // Top-left anchored inside A, pivot at its own top-left corner.
    auto b = MakeRect("B", a->sceneObject(), {0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100});
    // Right half of A, pivot right-bottom.
    auto c = MakeRect("C", a->sceneObject(), {0.5f, 0}, {1, 1}, {1, 0}, {0, 0}, {0, 0});
    engine.Step(0);

    EXPECT_FLOAT_EQ(a->width(), 980);
    EXPECT_FLOAT_EQ(a->height(), 1720);
    // The centre is (540 + 10, 960 + 20) = (550, 980); half of 980 by 1720 on either side gives
    // these corners.
    ExpectCorners(a, {60, 120}, {1040, 1840});
    // A's top-left corner is (60, 1840). Moving by (30, -40) puts B's top-left at (90, 1800), and
    // B extends 200 right and 100 down from there.
    ExpectCorners(b, {90, 1700}, {290, 1800});
    ExpectCorners(c, {550, 120}, {1040, 1840});
    // rect() is measured from the pivot. With the pivot at the lower right, the 490-wide rectangle
    // starts at x = -490.
    EXPECT_EQ(c->rect(), (Rect{-490, 0, 490, 1720}));
}

struct ScalerCase {
    int screenW, screenH;
    float match;
    float canvasW, canvasH;
};

TEST_F(UiLayoutTest, CanvasScalerBlendsWidthAndHeightInLogSpace) {
    const ScalerCase cases[] = {
        {1080, 2340, 0.0f, 1080, 2340}, {1080, 2340, 1.0f, 886.1538f, 1920}, {1080, 2340, 0.5f, 978.2883f, 2119.6246f},
        {720, 1280, 0.0f, 1080, 1920},  {720, 1280, 1.0f, 1080, 1920},       {720, 1280, 0.5f, 1080, 1920},
    };
    auto scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    auto corner = MakeRect("TopRight", root, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.screenW) + "x" + std::to_string(k.screenH) + " match " + std::to_string(k.match));
        scaler->matchWidthOrHeight = k.match;
        engine.SetScreenSize(k.screenW, k.screenH);
        engine.Step(0);
        RectTransform* rt = root->rectTransform();
        EXPECT_NEAR(rt->width(), k.canvasW, 0.01f);
        EXPECT_NEAR(rt->height(), k.canvasH, 0.01f);
        EXPECT_NEAR(scaler->canvasWidth(), k.canvasW, 0.01f);
        // World space stays screen pixels whatever the scale: the corner child touches the screen corner.
        ExpectCorners(corner,
                      {static_cast<float>(k.screenW) - 100 * canvas->scaleFactor(),
                       static_cast<float>(k.screenH) - 100 * canvas->scaleFactor()},
                      {static_cast<float>(k.screenW), static_cast<float>(k.screenH)});
    }
}

TEST_F(UiLayoutTest, ScreenPointToLocalPointAndAngleReadBack) {
    auto scaler = root->AddComponent<CanvasScaler>();
    // Match 1 takes the scale from height alone: 960 / 1920 = 0.5. The reference resolution is
    // left at its default, which must have a height of 1920 for this to hold.
    scaler->matchWidthOrHeight = 1;
    engine.SetScreenSize(540, 960);  // half the reference: half a screen pixel per canvas unit
    auto a = MakeRect("A", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200});
    engine.Step(0);
    Vec2 local;
    // A's centre is 100 units, or 50 pixels, right of the screen centre, at (320, 480). The point
    // lies 10 and 5 pixels beyond it, which is 20 and 10 units at half scale.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(a, {270 + 50 + 10, 480 + 5}, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);

    a->sceneObject()->SetLocalEulerAngles({0, 0, -90});
    // ZAngle brings the angle into a single turn: -90 reads as 270 and 720 as 0.
    EXPECT_FLOAT_EQ(RectTransformUtility::ZAngle(*a->sceneObject()), 270);
    a->sceneObject()->SetLocalEulerAngles({0, 0, 720});
    EXPECT_FLOAT_EQ(RectTransformUtility::ZAngle(*a->sceneObject()), 0);
    Vec2 w = RectTransformUtility::LocalToWorld(*a->sceneObject(), {10, 0});
    EXPECT_NEAR(w.x, 320 + 5, 1e-3f);  // rotated a full turn twice: still along +x, half scale
    Vec2 back = RectTransformUtility::WorldToLocal(*a->sceneObject(), w);
    EXPECT_NEAR(back.x, 10, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
}

TEST_F(UiLayoutTest, GridPlacesActiveChildrenInFixedColumnsFromUpperLeft) {
    auto holder = MakeRect("Grid", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 400});
    auto grid = holder->sceneObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    // The first value is the left padding and the third the top: the expected positions below
    // start 5 across and 7 down.
    grid->padding = {5, 0, 7, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 5; ++i)
        kids.push_back(MakeRect(("c" + std::to_string(i)).c_str(), holder->sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.5f, 0.5f}, {0, 0}, {1, 1}));
    kids[1]->sceneObject()->SetActive(false);
    // Runs the grid at once, without a Step.
    LayoutRebuilder::ForceRebuildLayoutImmediate(holder);

    // Active children c0, c2, c3, c4 take cells (0,0), (1,0), (0,1), (1,1); positions from the top-left corner.
    struct Want {
        int kid;
        float x, y;
    };
    // Cells repeat every 100 + 10 across and 50 + 20 down. The children keep their centre pivot,
    // so half a cell is added: c4 sits at x = 5 + 110 + 50 = 165 and y = -(7 + 70 + 25) = -102.
    const Want want[] = {{0, 5 + 50, -(7 + 25)},
                         {2, 5 + 110 + 50, -(7 + 25)},
                         {3, 5 + 50, -(7 + 70 + 25)},
                         {4, 5 + 110 + 50, -(7 + 70 + 25)}};
    for (const auto& w : want) {
        SCOPED_TRACE(w.kid);
        auto k = kids[static_cast<size_t>(w.kid)];
        // The grid overwrites the child's centre anchors and 1 by 1 size; the positions are
        // measured from the top-left anchor it sets.
        EXPECT_EQ(k->anchorMin, (Vec2{0, 1}));
        EXPECT_EQ(k->sizeDelta, (Vec2{100, 50}));
        EXPECT_FLOAT_EQ(k->anchoredPosition.x, w.x);
        EXPECT_FLOAT_EQ(k->anchoredPosition.y, w.y);
    }
    EXPECT_EQ(kids[1]->sizeDelta, (Vec2{1, 1}));  // the inactive child is left alone

    // Centred alignment moves the whole block by half the surplus: (300 - 5 - 210) / 2 across.
    grid->childAlignment = TextAnchor::UpperCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
    // The block is 2 * 100 + 10 = 210 wide, so the surplus of 85 shifts it by 42.5 and c0 lands at
    // 97.5.
    EXPECT_FLOAT_EQ(kids[0]->anchoredPosition.x, 5 + 42.5f + 50);
}

TEST_F(UiLayoutTest, LayoutPassRunsGridsWhenTheLayoutIsMarkedDirty) {
    auto holder = MakeRect("Grid", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto grid = holder->sceneObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    auto a = MakeRect("a", holder->sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    engine.Step(0);
    EXPECT_FLOAT_EQ(a->anchoredPosition.x, 50);
    auto b = MakeRect("b", holder->sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    engine.Step(0);  // creating b marked the layout dirty
    // The holder is as wide as the canvas, so b fits in the first row beside a: one 100-unit cell
    // plus half a cell, with no default spacing.
    EXPECT_FLOAT_EQ(b->anchoredPosition.x, 150);
    EXPECT_FLOAT_EQ(b->anchoredPosition.y, -50);
}

// The pass lays out parents before children in tree order, not in the order the layout components were made: an
// inner grid made first and moved under an outer one centres its cell in the width the outer grid gave it.
TEST_F(UiLayoutTest, LayoutPassRunsParentsBeforeChildrenWhateverTheyWereMadeIn) {
    auto inner = MakeRect("Inner", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    auto innerGrid = inner->sceneObject()->AddComponent<GridLayoutGroup>();
    innerGrid->cellSize = {100, 40};
    innerGrid->childAlignment = TextAnchor::UpperCenter;
    auto cell = MakeRect("cell", inner->sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    auto outer = MakeRect("Outer", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto outerGrid = outer->sceneObject()->AddComponent<GridLayoutGroup>();
    outerGrid->cellSize = {300, 80};
    inner->sceneObject()->SetParent(outer->sceneObject(), false);
    engine.Step(0);
    EXPECT_EQ(inner->sizeDelta, (Vec2{300, 80}));
    EXPECT_FLOAT_EQ(cell->anchoredPosition.x, 100 + 50);  // (300 - 100) / 2 of surplus, then half the cell

    // Switched off, the inner grid is left alone by later passes; on again, it follows the outer grid at once.
    inner->sceneObject()->SetActive(false);
    outerGrid->cellSize = {500, 80};
    engine.MarkLayoutDirty();
    engine.Step(0);
    EXPECT_FLOAT_EQ(cell->anchoredPosition.x, 150);
    inner->sceneObject()->SetActive(true);
    engine.Step(0);
    EXPECT_EQ(inner->sizeDelta, (Vec2{500, 80}));
    EXPECT_FLOAT_EQ(cell->anchoredPosition.x, 200 + 50);
}

TEST_F(UiLayoutTest, TurningScalingOrMovingWhatNoGridPlacesCostsNoLayoutPassButAGridCellIsPutBack) {
    auto holder = MakeRect("Grid", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    holder->sceneObject()->AddComponent<GridLayoutGroup>()->cellSize = {100, 100};
    auto cell = MakeRect("cell", holder->sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    engine.Step(0);
    ASSERT_FALSE(engine.layoutDirty());
    const Vec2 placed = cell->anchoredPosition;

    // A spinning or pulsing cell (a tween each frame) leaves the layout as it is.
    cell->sceneObject()->SetLocalEulerAngles({0, 0, 30});
    cell->sceneObject()->SetLocalScale({1.2f, 1.2f, 1});
    EXPECT_FALSE(engine.layoutDirty());
    engine.Step(0);
    EXPECT_EQ(cell->anchoredPosition, placed);
    EXPECT_FLOAT_EQ(cell->sceneObject()->localEulerAngles().z, 30);
    EXPECT_FLOAT_EQ(cell->sceneObject()->localScale().x, 1.2f);

    // Moving it still asks for a pass, which puts it back in its cell.
    cell->sceneObject()->SetLocalPosition({5, 5, 0});
    EXPECT_TRUE(engine.layoutDirty());
    engine.Step(0);
    EXPECT_EQ(cell->anchoredPosition, placed);

    // What no grid places (the letter in a cell, the grid itself) moves without a pass and stays where it was put,
    // its new place read at once.
    auto letter = MakeRect("letter", cell->sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    engine.Step(0);
    ASSERT_FALSE(engine.layoutDirty());
    Vec3 kept;
    {
        TransformCacheScope keep;
        const Vec3 before = letter->sceneObject()->position();
        letter->sceneObject()->SetLocalPosition({7, 3, 0});
        holder->sceneObject()->SetLocalPosition({1, 2, 0});
        EXPECT_FALSE(engine.layoutDirty());
        kept = letter->sceneObject()->position();
        EXPECT_NE(kept, before);
    }
    const Vec3 fresh = letter->sceneObject()->position();  // worked out afresh, outside any kept scope
    EXPECT_NEAR(fresh.x, kept.x, 1e-3f);
    EXPECT_NEAR(fresh.y, kept.y, 1e-3f);
    engine.Step(0);
    EXPECT_EQ(letter->anchoredPosition, (Vec2{7, 3}));
    EXPECT_EQ(holder->anchoredPosition, (Vec2{1, 2}));
    EXPECT_EQ(cell->anchoredPosition, placed);

    // The root canvas's scale and turn come from the screen: changed, they are put back.
    root->SetLocalScale({2, 2, 1});
    root->SetLocalEulerAngles({0, 0, 10});
    engine.Step(0);
    EXPECT_FLOAT_EQ(root->localScale().x, canvas->scaleFactor());
    EXPECT_FLOAT_EQ(root->localEulerAngles().z, 0);
}

TEST_F(UiLayoutTest, KeptRectanglesAndMatricesFollowEveryChangeMadeThroughTheTree) {
    // Child fills Parent, and Grandchild is a 10 by 10 square centred on Child's upper-right
    // corner, so a change to Parent has to pass through two levels.
    auto parent = MakeRect("Parent", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    auto child = MakeRect("Child", parent->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto grandchild = MakeRect("Grandchild", child->sceneObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    engine.Step(0);
    SceneObject* p = parent->sceneObject();
    {
        TransformCacheScope keep;
        // These reads fill what the scope keeps; without them the later setters would have nothing
        // stale to drop.
        ExpectCorners(child, {100, 100}, {300, 200});
        ExpectCorners(grandchild, {295, 195}, {305, 205});
        // Each setter drops what was kept, inside the scope too.
        p->SetPosition({50, 60, 0});
        ExpectCorners(child, {50, 60}, {250, 160});
        // The flag true picks the horizontal axis: the width goes from 200 to 100 and the height
        // stays 100.
        parent->SetSizeWithCurrentAnchors(true, 100);
        ExpectCorners(child, {50, 60}, {150, 160});
        ExpectCorners(grandchild, {145, 155}, {155, 165});
        p->SetLocalScale({2, 2, 1});
        // Doubling about the lower-left pivot puts the corner at (50 + 200, 60 + 200) = (250,
        // 260), and the square itself becomes 20 wide.
        ExpectCorners(grandchild, {240, 250}, {260, 270});
        p->SetLocalEulerAngles({0, 0, 90});
        ExpectCorners(child, {50, 60}, {-150, 260});  // turned a quarter about its lower-left corner
        p->SetLocalEulerAngles({});
        p->SetLocalScale({1, 1, 1});
        p->SetActive(false);
        p->SetActive(true);
        // Child has stretch anchors and no margins, so its size comes wholly from its parent. A
        // rectangle kept from before the move would still be 100 wide.
        child->sceneObject()->SetParent(root);  // now stretched over the whole canvas
        Rect whole = root->rectTransform()->rect();
        EXPECT_FLOAT_EQ(child->rect().width, whole.width);
        child->sceneObject()->SetParent(p);
        ExpectCorners(child, {50, 60}, {150, 160});
    }
    // Outside a scope nothing is kept: a field written directly is seen at once.
    parent->sizeDelta = {300, 100};
    ExpectCorners(child, {50, 60}, {350, 160});
    ExpectCorners(grandchild, {345, 155}, {355, 165});
    {
        TransformCacheScope keep;
        ExpectCorners(grandchild, {345, 155}, {355, 165});
        TransformCacheScope inner;  // a nested scope changes nothing
        ExpectCorners(child, {50, 60}, {350, 160});
    }
    // A copy made from a kept object keeps nothing of it.
    TransformCacheScope keep;
    ExpectCorners(child, {50, 60}, {350, 160});
    // The source was just read inside the scope, so its kept rectangle is 300 by 100 at (50, 60).
    // The copy must work out its own and fill the canvas.
    SceneObject* copy = SceneObject::Instantiate(*child->sceneObject(), root);
    ExpectCorners(copy->rectTransform(), {0, 0},
                  {root->rectTransform()->rect().width, root->rectTransform()->rect().height});
}

}  // namespace
