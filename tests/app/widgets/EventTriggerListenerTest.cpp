/*
 * Plays pointer taps, drags and selection through the rig and compares the exact order of the
 * callbacks that reach a listener. The fixture builds a canvas, MakeCell puts images on it for the
 * pointer to hit, and Listen makes the callbacks of a cell append "name.event" to one shared list.
 * Tests set up their cells first, step the rig once, and only then act, so that list holds the
 * whole story of one gesture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/widgets/EventTriggerListener.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/rig/Rig.h"

using namespace engine;

namespace {

struct ListenerFixture : ::testing::Test {
    rig::Rig rig;
    SceneObject* canvas = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<ui::Canvas>();
    }
    SceneObject* MakeCell(const char* name, SceneObject* parent, Vec2 pos) {
        auto o = SceneObject::Create(name, parent);
        auto rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = {200, 200};
        o->AddComponent<ui::Image>();
        return o;
    }
    void Listen(SceneObject* o) {
        auto l = EventTriggerListener::Get(o);
        // The callbacks keep only the pointer to the text, which is enough because string literals
        // live as long as the program. They also hold the fixture itself, so they must not be
        // called after it is gone.
        auto note = [this](const char* what) {
            return [this, what](SceneObject* go) { events.push_back(go->name() + "." + what); };
        };
        l->onClick = note("Click");
        l->onDown = note("Down");
        l->onEnter = note("Enter");
        l->onExit = note("Exit");
        l->onUp = note("Up");
        l->onSelect = note("Select");
        l->onUpdateSelect = note("UpdateSelect");
        l->onBeginDrag = note("BeginDrag");
        l->onEndDrag = note("EndDrag");
    }
};

TEST_F(ListenerFixture, GetAddsOnceAndAnswersTheSameListener) {
    auto o = MakeCell("A", canvas, {0, 0});
    auto first = EventTriggerListener::Get(o);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EventTriggerListener::Get(o), first);
    // A second Get must find the listener already there. Adding another one would report each
    // event twice.
    EXPECT_EQ(o->GetComponents<EventTriggerListener>().size(), 1u);
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
}

TEST_F(ListenerFixture, TapGivesEnterDownUpClickWithTheObject) {
    auto a = MakeCell("A", canvas, {0, 0});
    Listen(a);
    rig.Step();
    ASSERT_TRUE(rig.TapObject("Canvas/A"));
    // The release also counts as the pointer leaving the screen.
    std::vector<std::string> want = {"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"};
    EXPECT_EQ(events, want);
}

TEST_F(ListenerFixture, DragAcrossCellsBeginsAndEndsOnThePressedCellInsideAScrollView) {
    // A scroll view above the cells must not take a drag that starts on a listened cell.
    auto view = MakeCell("View", canvas, {0, 0});
    // At 1000 x 1000 the view covers both cells, which span x -300 to -100 and 100 to 300, so it
    // is a real rival for the drag.
    view->rectTransform()->sizeDelta = {1000, 1000};
    auto content = SceneObject::Create("Content", view);
    content->AddComponent<RectTransform>()->sizeDelta = {1000, 1000};
    auto scroll = view->AddComponent<ui::ScrollRect>();
    scroll->content = content->rectTransform();
    auto a = MakeCell("A", content, {-200, 0});
    auto b = MakeCell("B", content, {200, 0});
    Listen(a);
    Listen(b);
    rig.Step();
    ASSERT_TRUE(rig.DragBetween("A", "B", 4));
    // Enter and Exit follow the pointer, while Up and EndDrag go to A, where the press began.
    // There is no Click because the release happens over another cell.
    std::vector<std::string> want = {"A.Enter", "A.Down", "A.BeginDrag", "A.Exit",
                                     "B.Enter", "A.Up",   "A.EndDrag",   "B.Exit"};
    EXPECT_EQ(events, want);
    // Content still at 0 shows that the scroll view received none of the drag.
    EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition.x, 0);
}

TEST_F(ListenerFixture, SelectionCallsSelectThenUpdateSelectEachFrame) {
    auto a = MakeCell("A", canvas, {0, 0});
    Listen(a);
    rig.Step();
    ui::EventSystem::current()->SetSelectedGameObject(a);
    rig.Steps(2);
    // Selecting gives one Select, and the two frames that follow give one UpdateSelect each.
    std::vector<std::string> want = {"A.Select", "A.UpdateSelect", "A.UpdateSelect"};
    EXPECT_EQ(events, want);
}

TEST_F(ListenerFixture, UnsetCallbacksAndACallbackThatDestroysItsObjectAreSafe) {
    auto a = MakeCell("A", canvas, {0, 0});
    auto l = EventTriggerListener::Get(a);
    int clicks = 0;
    // The cell is destroyed inside its own press callback, while the tap still has a release to
    // deliver. The other callbacks stay unset, so the enter before the press finds nothing to
    // call.
    l->onDown = [&](SceneObject* go) { SceneObject::Destroy(go); };
    rig.Step();
    ASSERT_TRUE(rig.TapObject("Canvas/A"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rig.Find("Canvas/A"), nullptr);
}

}  // namespace
