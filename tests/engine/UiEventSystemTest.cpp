/*
 * Puts images on screen-sized canvases, feeds pointer input to the engine and checks which objects
 * are hit and which events they receive. Hit tests call RaycastAll on the current EventSystem
 * directly and compare object names from front to back. Event tests queue raw input, let
 * engine.Step dispatch it, and compare what the recorder components wrote to the shared log.
 * Layout and screen changes also need a Step before they are tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The recorders write through this without a null check, so pointer events may be dispatched only
// between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

// Records every pointer event it gets as "<object>.<Event>".
class Recorder : public ComponentOf<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }

private:
    void Note(const char* what) { g_log->push_back(sceneObject()->name() + "." + what); }
};

// Takes drags only.
class DragRecorder : public ComponentOf<DragRecorder>,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& d) override { g_log->push_back(sceneObject()->name() + ".BeginDrag"); }
    void OnDrag(PointerEventData& d) override {
        // The position is cut to whole pixels to give stable text, so 56.0 is logged as "56".
        g_log->push_back(sceneObject()->name() + ".Drag " + std::to_string(static_cast<int>(d.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { g_log->push_back(sceneObject()->name() + ".EndDrag"); }
};

class UiEventSystemTest : public ::testing::Test {
protected:
    // The log is connected and the UI installed before any object exists. The tests rely on the
    // 1080 by 1920 screen for their pixel positions.
    void SetUp() override {
        g_log = &log;
        Install(engine);
        engine.SetScreenSize(1080, 1920);
        canvasObject = MakeCanvas("Canvas", 0);
    }
    void TearDown() override { g_log = nullptr; }

    // Makes a root object, so each canvas is its own layer. The RectTransform is needed by
    // MakeImage, which asks the parent for its corners.
    SceneObject* MakeCanvas(const char* name, int order) {
        auto o = SceneObject::Create(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // An image whose lower-left corner is at (x, y) in screen pixels (the canvas is the screen).
    SceneObject* MakeImage(const char* name, SceneObject* parent, float x, float y, float w, float h) {
        auto o = SceneObject::Create(name, parent);
        auto rt = o->AddComponent<RectTransform>();
        // With both anchors and the pivot at the lower left, anchoredPosition is simply the offset
        // from the parent's lower-left corner and sizeDelta is the full size.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = {w, h};
        Vec2 parentCorner[4];
        parent->rectTransform()->GetWorldCorners(parentCorner);
        // Corner 0 is the lower-left one. An image asked for at x = 300 in a parent that starts at
        // 300 gets offset 0. Under a turned or scaled parent the offset is applied in the parent's
        // own axes, so the image does not land on the given pixel.
        rt->anchoredPosition = {x - parentCorner[0].x, y - parentCorner[0].y};
        o->AddComponent<Image>();
        return o;
    }
    // Only stores the event; nothing is dispatched until the next Step.
    void Queue(InputEventType type, Vec2 p) {
        InputEvent e;
        e.type = type;
        e.position = p;
        engine.input().Queue(e);
    }
    // Press and release fall in the same frame with no move between them, so the release position
    // alone tells where the pointer went.
    void Tap(Vec2 down, Vec2 up) {
        Queue(InputEventType::PointerDown, down);
        Queue(InputEventType::PointerUp, up);
        engine.Step(0.016f);
    }
    // Keeps the order of RaycastAll, frontmost first, which is what the expected lists rely on.
    std::vector<std::string> HitNames(Vec2 p) {
        std::vector<std::string> out;
        for (auto& h : EventSystem::current()->RaycastAll(p)) out.push_back(h.sceneObject->name());
        return out;
    }

    std::vector<std::string> log;
    Engine engine;
    SceneObject* canvasObject = nullptr;
};

TEST_F(UiEventSystemTest, HitTestOrderSkipsInactiveNonTargetsAndClippedGraphics) {
    MakeImage("Back", canvasObject, 0, 0, 500, 500);
    MakeImage("Front", canvasObject, 100, 100, 100, 100);
    auto hidden = MakeImage("Hidden", canvasObject, 100, 100, 100, 100);
    // Hidden and Ghost cover the same square as Front and come later in the tree, so they would be
    // listed first if they counted as targets.
    hidden->SetActive(false);
    auto ghost = MakeImage("Ghost", canvasObject, 100, 100, 100, 100);
    ghost->GetComponent<Image>()->raycastTarget = false;
    auto clip = MakeImage("Clip", canvasObject, 300, 300, 50, 50);
    // The mask object is no target itself but still clips its child.
    clip->GetComponent<Image>()->raycastTarget = false;
    clip->AddComponent<RectMask2D>();
    MakeImage("Clipped", clip, 300, 300, 150, 150);
    engine.Step(0);

    EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"Front", "Back"}));
    // The mask spans 300 to 350, so 320 lies inside it, while 400 lies inside Clipped (300 to 450)
    // but beyond the mask.
    EXPECT_EQ(HitNames({320, 320}), (std::vector<std::string>{"Clipped", "Back"}));
    EXPECT_EQ(HitNames({400, 400}), (std::vector<std::string>{"Back"}));  // inside Clipped, outside its mask
    EXPECT_TRUE(HitNames({700, 700}).empty());
}

// Hit tests keep each graphic's bounds from one test to the next; whatever the scene does between two tests, the
// answers stay those of an event system that kept nothing.
TEST_F(UiEventSystemTest, KeptHitTestsAnswerAsAFreshHitTestWhileTheSceneMoves) {
    auto panel = MakeImage("Panel", canvasObject, 100, 100, 600, 600);
    // Turned and unevenly scaled before the cells are added, so that their bounds on screen are
    // tilted and a plain upright box would give wrong answers.
    panel->SetLocalEulerAngles({0, 0, 30});
    panel->SetLocalScale({0.8f, 1.3f, 1});
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(MakeImage(("Cell" + std::to_string(i)).c_str(), panel, 150.0f + 110.0f * static_cast<float>(i),
                                  200, 100, 100));
    // A third level of nesting: Letter has to follow changes to its cell and to the panel alike.
    MakeImage("Letter", cells[1], 180, 210, 40, 40);
    auto clip = MakeImage("Clip", canvasObject, 500, 600, 200, 200);
    clip->AddComponent<RectMask2D>();
    // Overlaps the mask only in part: x 500 to 650 and y 600 to 750 remain hittable.
    auto clipped = MakeImage("Clipped", clip, 450, 550, 200, 200);
    auto loose = MakeImage("Loose", canvasObject, 800, 100, 150, 150);
    engine.Step(0);

    // Compares the long-lived event system with a new one at 51 by 51 points, 20 pixels apart. The
    // scene must not change during a scan, as the new system may keep bounds too once it has been
    // asked.
    auto expectSameHits = [&](const char* after) {
        EventSystem fresh(engine);
        for (float y = 0; y <= 1000; y += 20)
            for (float x = 0; x <= 1000; x += 20) {
                std::vector<std::string> want;
                for (auto& h : fresh.RaycastAll({x, y})) want.push_back(h.sceneObject->name());
                // A failed assertion leaves only this lambda, so the later changes are still tried
                // and report under their own label.
                ASSERT_EQ(HitNames({x, y}), want) << "at (" << x << ", " << y << ") after " << after;
            }
    };
    expectSameHits("the first look");
    // The second look at an unchanged scene is the one that can be answered entirely from kept
    // bounds.
    expectSameHits("nothing changed");
    cells[2]->rectTransform()->anchoredPosition.x += 37;  // written directly, as tweens and layouts do
    expectSameHits("a cell moved");
    // The cells' own fields stay as they were, so bounds checked only against the graphic's own
    // values would be stale here.
    panel->rectTransform()->anchoredPosition.y -= 55;
    expectSameHits("the panel moved under its cells");
    panel->SetLocalEulerAngles({0, 0, -15});
    expectSameHits("the panel turned");
    cells[0]->rectTransform()->sizeDelta = {30, 160};
    expectSameHits("a cell resized");
    cells[3]->SetActive(false);
    expectSameHits("a cell hidden");
    cells[3]->SetActive(true);
    // Changes neither place nor size; kept results must notice the flag as well.
    cells[1]->GetComponent<Image>()->raycastTarget = false;
    expectSameHits("a cell no longer a target");
    clip->rectTransform()->anchoredPosition.x -= 120;
    expectSameHits("the mask moved off its graphic");
    // A zero scale has no inverse, so a point can't be mapped back into the graphic; both systems
    // must agree on this case too.
    clipped->SetLocalScale({0, 1, 1});
    expectSameHits("a graphic flattened to nothing");
    // Keeps the world position while the parent chain changes, so the graphic's place in the hit
    // order has to be worked out anew.
    loose->SetParent(panel, true);
    expectSameHits("a graphic moved into the turned panel");
    engine.SetScreenSize(540, 960);
    // The canvas follows the new screen size in this Step.
    engine.Step(0);
    expectSameHits("the screen resized");
}

TEST_F(UiEventSystemTest, CanvasesStackBySortingOrderAndOverridingNestedCanvasesRiseAlone) {
    auto high = MakeCanvas("High", 2);
    MakeImage("OnHigh", high, 0, 0, 200, 200);
    auto low = MakeCanvas("Low", 1);  // later in the scene but lower in order
    MakeImage("OnLow", low, 0, 0, 200, 200);
    auto popup = SceneObject::Create("Popup", low);
    auto prt = popup->AddComponent<RectTransform>();
    // Stretches the popup over all of Low, so that its canvas has the same corners as its parent.
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 1};
    prt->sizeDelta = {0, 0};
    auto nested = popup->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    MakeImage("OnPopup", popup, 150, 150, 100, 100);
    engine.Step(0);

    // OnHigh wins by order 2 against 1, although Low was created later.
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"OnHigh", "OnLow"}));
    // Pixel 160 lies in all three images: the popup covers 150 to 250, the others 0 to 200. Its
    // own order 5 lifts it above High.
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"OnPopup", "OnHigh", "OnLow"}));
    // No Step follows this write, so the next hit test has to read the flag as it is now.
    nested->overrideSorting = false;  // back inside its parent's layer, above its earlier siblings only
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"OnHigh", "OnPopup", "OnLow"}));
}

TEST_F(UiEventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    MakeImage("A", canvasObject, 0, 0, 100, 100)->AddComponent<Recorder>();
    MakeImage("B", canvasObject, 200, 0, 100, 100)->AddComponent<Recorder>();

    // The release goes to A, which took the press, and B gets no event at all although the pointer
    // ended over it.
    Tap({50, 50}, {250, 50});  // off A: no click for either
    EXPECT_EQ(log, (std::vector<std::string>{"A.Enter", "A.Down", "A.Up", "A.Exit"}));
    log.clear();
    // The release is about 11.2 pixels from the press, more than the drag distance, but A has no
    // drag handler and so the click stands. Exit comes even though the pointer was released over
    // A.
    Tap({50, 50}, {60, 55});
    EXPECT_EQ(log, (std::vector<std::string>{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(UiEventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    auto outer = MakeImage("Outer", canvasObject, 0, 0, 400, 400);
    outer->AddComponent<Recorder>();
    auto button = MakeImage("Button", outer, 0, 0, 200, 200);
    int clicks = 0;
    button->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    // Lies on top of the button and is what the pointer hits, so both the press and the click have
    // to climb one level to find a handler.
    MakeImage("Label", button, 0, 0, 100, 100);  // no handler of its own

    Tap({50, 50}, {50, 50});
    EXPECT_EQ(clicks, 1);
    // Enter and exit go to every object the pointer entered, the outer one included; click stops at the button.
    EXPECT_EQ(log, (std::vector<std::string>{"Outer.Enter", "Outer.Exit"}));
}

TEST_F(UiEventSystemTest, DragStartsAtTenPixelsAndCancelsTheClickOfAnotherObject) {
    auto view = MakeImage("View", canvasObject, 0, 0, 500, 500);
    view->AddComponent<DragRecorder>();
    int clicks = 0;
    // The item takes clicks and its parent takes drags, so one press has two possible receivers
    // and the distance moved decides between them.
    MakeImage("Item", view, 0, 0, 100, 100)->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    Queue(InputEventType::PointerDown, {50, 50});
    Queue(InputEventType::PointerMove, {56, 58});  // 10 pixels exactly: 6-8-10
    Queue(InputEventType::PointerUp, {56, 58});
    engine.Step(0.016f);
    // Reaching exactly 10 pixels is enough. The move that starts the drag also delivers the first
    // Drag, at the same position.
    EXPECT_EQ(log, (std::vector<std::string>{"View.BeginDrag", "View.Drag 56", "View.EndDrag"}));
    EXPECT_EQ(clicks, 0);

    log.clear();
    Queue(InputEventType::PointerDown, {50, 50});
    // Offsets of 5 and 8 give about 9.4 pixels, so the view sees no drag event and the item gets
    // its click.
    Queue(InputEventType::PointerMove, {55, 58});  // under 10 pixels: still a tap
    Queue(InputEventType::PointerUp, {55, 58});
    engine.Step(0.016f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, DragAcrossSmallCellsEntersEachCellEvenWithSeveralMovesInOneFrame) {
    auto board = MakeImage("Board", canvasObject, 0, 0, 100, 20);
    // Taken out of the hit tests so that only the cells, 20 pixels wide and side by side, can be
    // entered.
    board->GetComponent<Image>()->raycastTarget = false;
    for (int i = 0; i < 5; ++i)
        MakeImage(("c" + std::to_string(i)).c_str(), board, 20.0f * static_cast<float>(i), 0, 20, 20)
            ->AddComponent<Recorder>();

    Queue(InputEventType::PointerDown, {10, 10});
    engine.Step(0.016f);
    // Four moves reach the system in one frame, one per cell. If only the last position were used,
    // c1, c2 and c3 would get no Enter or Exit.
    for (float x : {30.0f, 50.0f, 70.0f, 90.0f}) Queue(InputEventType::PointerMove, {x, 10});
    engine.Step(0.016f);
    Queue(InputEventType::PointerUp, {90, 10});
    engine.Step(0.016f);

    // The release goes to c0, which took the press, while the Exit goes to c4, where the pointer
    // is. As these differ, there is no click.
    std::vector<std::string> want = {"c0.Enter", "c0.Down",  "c0.Exit", "c1.Enter", "c1.Exit", "c2.Enter",
                                     "c2.Exit",  "c3.Enter", "c3.Exit", "c4.Enter", "c0.Up",   "c4.Exit"};
    EXPECT_EQ(log, want);
}

TEST_F(UiEventSystemTest, PressElsewhereMovesTheSelectionAndPointerOverReflectsTargets) {
    auto a = MakeImage("A", canvasObject, 0, 0, 100, 100);
    a->AddComponent<Button>();
    MakeImage("Plain", canvasObject, 200, 0, 100, 100);
    Tap({50, 50}, {50, 50});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), a);
    // Still true after the release: the answer reflects where the last pointer event landed.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    // Plain is a target without a Button, so pressing it clears the selection and selects nothing
    // new.
    Tap({250, 50}, {250, 50});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    // No image covers this pixel, so the last pointer position has no target.
    Tap({700, 700}, {700, 700});
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace
