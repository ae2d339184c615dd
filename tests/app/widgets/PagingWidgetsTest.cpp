/*
 * Checks three widgets that lay out or page their content: a grid that places its children and
 * slides in, a menu that snaps a scrollbar to pages, and a nested scroll view that hands sideways
 * drags to its parent. Each fixture builds a small scene, and the tests then let rig time pass so
 * that layout and animations can run before positions are compared. The expected numbers follow
 * from the sizes and spacings set here, so a change to a fixture changes them too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/widgets/GridLayout.h"
#include "app/widgets/ScrollMenuControl.h"
#include "app/widgets/VHScrollRect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "tests/rig/Rig.h"

using namespace engine;

namespace {

SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vec2 size) {
    auto o = SceneObject::Create(name, parent);
    o->AddComponent<RectTransform>()->sizeDelta = size;
    return o;
}

struct GridFixture : ::testing::Test {
    rig::Rig rig;
    SceneObject* root = nullptr;
    GridLayout* grid = nullptr;

    void SetUp() override {
        auto canvas = MakeRect("Canvas", nullptr, {1080, 1920});
        canvas->AddComponent<ui::Canvas>();
        root = MakeRect("Grid", canvas, {10, 10});
        // The grid stays inactive while its settings and children are added. Activating it in the
        // test then starts the enabled period with everything in place.
        root->SetActive(false);
        grid = root->AddComponent<GridLayout>();
        grid->hSpacing = 10;
        grid->vSpacing = 120;
        grid->leftOffset = 5;
    }
    void AddChildren(int n) {
        // Names continue from the current child count, so a second call after four children starts
        // at C4 and repeats no name.
        for (int i = 0; i < n; ++i) MakeRect("C" + std::to_string(root->childCount()), root, {100, 100});
    }
    Vec3 At(size_t i) const { return root->GetChild(i)->localPosition(); }
};

TEST_F(GridFixture, FourChildrenInTwoColumnsMakeTwoLinesOfTwo) {
    AddChildren(4);
    root->SetActive(true);
    rig.Step();
    // Here `rows` is the number of children on one line: 4 children over 2 columns give 2.
    EXPECT_EQ(grid->rows, 2);
    // The x step is 110, the child width 100 plus hSpacing 10, and starts at leftOffset 5. The y
    // step is 120, which is vSpacing alone.
    const float want[4][2] = {{5, -100}, {115, -100}, {5, -220}, {115, -220}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(At(i).x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(At(i).y, want[i][1]) << i;
    }
    // The width is the widest x, 115, plus a margin of 250.
    EXPECT_FLOAT_EQ(root->rectTransform()->rect().width, 115 + 250);
    EXPECT_FLOAT_EQ(root->rectTransform()->rect().height, 300);
}

TEST_F(GridFixture, ANewLayoutInOneEnabledPeriodDoesNotWidenAndFewerThanOneColumnIsOne) {
    AddChildren(4);
    root->SetActive(true);
    rig.Step();
    AddChildren(1);  // 5 children, 2 columns: 3 per line
    rig.Step();
    // 5 divided by 2 is rounded up to 3, so the fourth child is the first one on the second line.
    EXPECT_EQ(grid->rows, 3);
    EXPECT_FLOAT_EQ(At(2).x, 225);
    EXPECT_FLOAT_EQ(At(3).y, -220);
    // The result is 475, the new widest x plus one margin. Building on the 365 of the first layout
    // would give more.
    EXPECT_FLOAT_EQ(grid->maxX, 225 + 250);

    grid->columns = 0;
    AddChildren(1);
    rig.Step();
    // A column count of 0 is treated as 1, so all six children share one line and the last has the
    // y of the first.
    EXPECT_EQ(grid->rows, 6);
    EXPECT_FLOAT_EQ(At(5).y, -100);
}

TEST_F(GridFixture, EnablingCentresAfterATenthAndSlidesInAfterwards) {
    AddChildren(2);
    root->SetActive(true);
    // 0.15 s falls after the centring and before the slide has moved the grid, so the centred
    // position can be read exactly.
    rig.RunFor(0.15);
    // Two children in two columns make one per line, so the widest x is the left offset.
    EXPECT_FLOAT_EQ(root->rectTransform()->anchoredPosition.x, -(5 + 250) * 0.5f);
    EXPECT_FLOAT_EQ(root->rectTransform()->anchoredPosition.y, 133);
    rig.RunFor(1.3);
    EXPECT_NEAR(root->localPosition().x, -455, 0.01);
}

struct MenuFixture : ::testing::Test {
    rig::Rig rig;
    ui::Scrollbar* bar = nullptr;
    ScrollMenuControl* menu = nullptr;
    std::vector<SceneObject*> marks;

    void SetUp() override {
        auto root = MakeRect("Menu", nullptr, {1080, 1920});
        bar = MakeRect("Bar", root, {1080, 20})->AddComponent<ui::Scrollbar>();
        menu = root->AddComponent<ScrollMenuControl>();
        menu->m_Scrollbar = bar;
        for (int i = 0; i < 6; ++i) {
            marks.push_back(MakeRect("Mark" + std::to_string(i), root, {10, 10}));
            menu->BtnImages.emplace_back(marks.back());
        }
    }
    // A finger pressed high on the screen, the bar dragged from `from` to `to`, then the finger lifted.
    void Swipe(float from, float to) {
        // The bar must stand at `from` before the finger goes down, and at `to` before it is
        // lifted, because the direction and length of the swipe come from those two values. Each
        // half gets its own frame, and the two seconds at the end let the snap settle.
        bar->SetValue(from);
        rig.PointerDown({540, 1000});
        rig.Step();
        bar->SetValue(to);
        rig.PointerUp({540, 1000});
        rig.Step();
        rig.RunFor(2);
    }
    std::vector<bool> Marks() const {
        std::vector<bool> out;
        for (auto m : marks) out.push_back(m->activeSelf());
        return out;
    }
};

TEST_F(MenuFixture, SwipesSnapToTheNextPageOrBack) {
    struct Case {
        float from, to, settled;
    };
    // The three pages rest at bar values 0, 0.5 and 1.
    const Case cases[] = {
        {0, 0.03f, 0},         // too short: back to page 1
        {0, 0.2f, 0.5f},       // page 1 right: page 2
        {0.5f, 0.7f, 1},       // page 2 right: page 3
        {0.5f, 0.3f, 0},       // page 2 left: page 1
        {1, 0.8f, 0.5f},       // page 3 left: page 2
        {0.9f, 0.98f, 0.98f},  // page 3 right: stays where the finger left it
        {0.2f, 0.1f, 0.1f},    // page 1 left: likewise
    };
    // One menu serves all the cases. Swipe waits for the bar to settle, so no movement from one
    // case runs on into the next.
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Swipe(c.from, c.to);
        EXPECT_NEAR(bar->value(), c.settled, 0.002);
    }
}

TEST_F(MenuFixture, PageButtonsMoveAndMarkTheirPageAndComingSoonKeepsSwipesWorking) {
    int comingSoon = 0;
    ScrollMenuControl::openComingSoon() = [&] { ++comingSoon; };
    menu->OnButtonClick(3);
    rig.RunFor(2);
    EXPECT_NEAR(bar->value(), 1, 0.002);
    // Marks 0 to 2 light up for the current page and marks 3 to 5 for the pages that are not
    // current. Page 3 therefore lights mark 2 and turns off mark 5.
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, true, true, false}));
    menu->OnButtonClick(2);
    rig.RunFor(2);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false, true, false, true}));

    // Button 1 opens the notice and leaves the bar on page 2. The swipe after it shows that the
    // menu still reacts to the finger.
    menu->OnButtonClick(1);
    rig.RunFor(1);
    EXPECT_EQ(comingSoon, 1);
    EXPECT_NEAR(bar->value(), 0.5f, 0.002);
    Swipe(0.5f, 0.3f);
    EXPECT_NEAR(bar->value(), 0, 0.002);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false, true, true}));
    // The callback is shared by all menus and refers to a local counter, so it has to be cleared
    // before the test returns.
    ScrollMenuControl::openComingSoon() = nullptr;
}

TEST(VHScrollRectTest, EachDragGoesWhollyToTheViewOfItsDirection) {
    rig::Rig rig;
    auto canvas = MakeRect("Canvas", nullptr, {1080, 1920});
    canvas->AddComponent<ui::Canvas>();
    auto outer = MakeRect("Outer", canvas, {800, 800});
    outer->AddComponent<ui::Image>();
    auto outerContent = MakeRect("OuterContent", outer, {2400, 800});
    auto outerScroll = outer->AddComponent<ui::ScrollRect>();
    outerScroll->content = outerContent->rectTransform();
    // The outer view moves only sideways and the inner one only up and down. With no inertia and
    // no limits the contents stay where a drag leaves them, so the positions can be compared
    // directly.
    outerScroll->vertical = false;
    outerScroll->inertia = false;
    outerScroll->movementType = ui::ScrollRect::MovementType::Unrestricted;
    auto inner = MakeRect("Inner", outerContent, {600, 600});
    inner->AddComponent<ui::Image>();
    auto innerContent = MakeRect("InnerContent", inner, {600, 2000});
    auto innerScroll = inner->AddComponent<VHScrollRect>();
    innerScroll->content = innerContent->rectTransform();
    innerScroll->horizontal = false;
    innerScroll->inertia = false;
    innerScroll->movementType = ui::ScrollRect::MovementType::Unrestricted;
    rig.Step();
    ASSERT_EQ(innerScroll->parentScroll.Get(), outerScroll);

    Vec2 c = *rig.ScreenCenterOf(inner);
    rig.Drag(c, {c.x + 100, c.y + 30}, 5);  // mainly sideways: the outer view takes it all
    EXPECT_FLOAT_EQ(innerContent->rectTransform()->anchoredPosition.y, 0);
    EXPECT_GT(outerContent->rectTransform()->anchoredPosition.x, 50);
    float outerX = outerContent->rectTransform()->anchoredPosition.x;

    // The centre is read again because the first drag moved the outer content and the inner view
    // with it.
    c = *rig.ScreenCenterOf(inner);
    rig.Drag(c, {c.x + 30, c.y + 100}, 5);  // mainly up: the inner view keeps it
    EXPECT_GT(innerContent->rectTransform()->anchoredPosition.y, 50);
    EXPECT_FLOAT_EQ(outerContent->rectTransform()->anchoredPosition.x, outerX);
}

}  // namespace
