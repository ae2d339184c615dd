// Objects, components and the systems under them work in the engine of the object's own scene, whichever engine
// is the live one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/rig/LogCapture.h"

using namespace engine;

namespace {

// Kept outside the component because the tests read it after the component has been destroyed.
struct Seen {
    int ticks = 0;
    bool freed = false;
    Engine* engineWhenFreed = nullptr;
    std::string sceneWhenFreed;
};

// Reports its ticks and its end to a Seen owned by the test. With no watcher, as in the test of
// the loose object, it records nothing.
class Watched : public ComponentOf<Watched> {
public:
    explicit Watched(Seen* watcher = nullptr) : seen(watcher) {}
    // The questions are asked inside the destructor on purpose: engine(), sceneObject() and the
    // scene's name must still answer while the object is being freed, so the links may be cut only
    // after its components are gone.
    ~Watched() override {
        if (!seen) return;
        seen->freed = true;
        seen->engineWhenFreed = engine();
        if (sceneObject() && sceneObject()->scene()) seen->sceneWhenFreed = sceneObject()->scene()->name();
    }
    void OnTick() override {
        if (seen) ++seen->ticks;
    }
    Seen* seen;
};

// Takes a pointer to the caller's flag, so that flag has to outlive the routine. The flag stays
// false until the scheduler resumes the routine in a later frame.
Routine SetAfterAFrame(bool* done) {
    co_await NextFrame{};
    *done = true;
}

TEST(ObjectEngineTest, AnObjectTicksTweensRunsRoutinesAndIsFreedInItsOwnEngineNotTheLiveOne) {
    rig::LogCapture log;  // the second engine's warning
    Engine own;
    SceneObject* root = own.CreatePersistentObject("Root");
    Engine live;  // now the live one
    ASSERT_EQ(Engine::Current(), &live);
    ui::Install(own);
    ui::Install(live);

    Seen seen;
    SceneObject* child = SceneObject::Create("Child", root);
    auto* watched = child->AddComponent<Watched>(&seen);
    EXPECT_EQ(child->engine(), &own);
    EXPECT_EQ(watched->engine(), &own);

    // Both engines step, yet the count is 1: a tick driven by the live engine as well would make
    // it 2.
    own.Step(0.1f);
    live.Step(0.1f);
    EXPECT_EQ(seen.ticks, 1);
    EXPECT_FALSE(own.layoutDirty());

    // A change of the tree marks the layout of its own engine.
    child->SetLocalPosition({3, 0, 0});
    SceneObject::Create("Sibling", root);
    EXPECT_TRUE(own.layoutDirty());
    EXPECT_FALSE(live.layoutDirty());

    // The tween runs for one second, so live.Step(1) would finish it if it had been registered
    // there. x therefore has to stay 3 after that step and reach 10 only with own.Step(1).
    TweenHandle tween = TweenLocalX(child, 10, 1);
    bool routineDone = false;
    StartRoutine(watched, SetAfterAFrame(&routineDone));
    EXPECT_EQ(own.tweens().Count(), 1u);
    EXPECT_EQ(live.tweens().Count(), 0u);
    EXPECT_EQ(live.routines().Count(), 0u);
    live.Step(1);
    EXPECT_FALSE(routineDone);
    EXPECT_FLOAT_EQ(child->localPosition().x, 3);
    own.Step(1);
    EXPECT_TRUE(routineDone);
    EXPECT_FLOAT_EQ(child->localPosition().x, 10);
    EXPECT_FALSE(tween.IsActive());

    // Destroyed, it waits for the end of its own engine's frame.
    SceneObject::Destroy(child);
    live.Step(0.1f);
    EXPECT_FALSE(seen.freed);
    own.Step(0.1f);
    EXPECT_TRUE(seen.freed);
    EXPECT_EQ(seen.engineWhenFreed, &own);
}

TEST(ObjectEngineTest, PointerRoutingAndScreenSizeAreThoseOfTheCanvasEngine) {
    rig::LogCapture log;
    Engine own;
    ui::Install(own);
    own.SetScreenSize(540, 960);
    SceneObject* canvas = own.CreatePersistentObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    SceneObject* button = SceneObject::Create("Button", canvas);
    button->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    button->AddComponent<ui::Image>();
    own.Step(0);

    Engine live;
    ui::Install(live);
    live.SetScreenSize(1080, 2340);
    // The layout runs after the second engine has become the live one. Taking the live screen of
    // 1080x2340 by mistake would put the centre at (540, 1170) instead of 540/2 = 270 and 960/2 =
    // 480.
    ui::RunLayoutPass(own);
    EXPECT_EQ(ui::ScreenSizeOf(*canvas->GetComponent<ui::Canvas>()), (Vec2{540, 960}));
    // The root canvas covers its own engine's screen: the button sits at that screen's centre.
    EXPECT_FLOAT_EQ(button->position().x, 270);
    EXPECT_FLOAT_EQ(button->position().y, 480);

    ui::EventSystem* routing = ui::EventSystemOf(own);
    ASSERT_NE(routing, nullptr);
    EXPECT_NE(routing, ui::EventSystemOf(live));
    EXPECT_EQ(ui::EventSystem::current(), ui::EventSystemOf(live));
    // The point is the button's centre on its own screen. The same point hits nothing in the live
    // engine, since the canvas and button belong to the other one.
    auto hits = routing->RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].sceneObject, button);
    EXPECT_TRUE(ui::EventSystemOf(live)->RaycastAll({270, 480}).empty());
}

TEST(ObjectEngineTest, AnObjectOfAReplacedSceneStillNamesItsSceneAndEngineUntilItIsFreed) {
    // Declared before the engine so that it is destroyed after it: a Watched freed along with the
    // engine would still write to a living Seen.
    Seen seen;
    Engine engine;
    engine.RegisterScene("First", [&seen](Scene&) { SceneObject::Create("Old")->AddComponent<Watched>(&seen); });
    engine.RegisterScene("Second", [](Scene&) { SceneObject::Create("New"); });
    engine.LoadScene("First");
    engine.Step(0.1f);
    // Loading the second scene doesn't free the objects of the first at once; that takes the next
    // Step. By then "Second" has been loaded, yet the object must still report "First".
    engine.LoadScene("Second");
    EXPECT_FALSE(seen.freed);
    engine.Step(0.1f);
    ASSERT_TRUE(seen.freed);
    EXPECT_EQ(seen.engineWhenFreed, &engine);
    EXPECT_EQ(seen.sceneWhenFreed, "First");
}

TEST(ObjectEngineTest, AnObjectInNoSceneHasNoEngineAndStartsNoTweenOrRoutine) {
    rig::LogCapture log;
    Engine engine;
    // Built directly and not through Create, so no scene adopts it even though an engine is live.
    // Both starts must then refuse and log a warning, not fall back to the live engine.
    SceneObject loose("Loose");
    auto* host = loose.AddComponent<Watched>();
    EXPECT_EQ(loose.engine(), nullptr);
    EXPECT_EQ(host->engine(), nullptr);
    bool done = false;
    EXPECT_FALSE(StartRoutine(host, SetAfterAFrame(&done)));
    EXPECT_FALSE(TweenLocalX(&loose, 1, 1).IsActive());
    EXPECT_EQ(engine.routines().Count(), 0u);
    EXPECT_EQ(engine.tweens().Count(), 0u);
    EXPECT_TRUE(log.ContainsPart("StartRoutine: the host is in no scene"));
    EXPECT_TRUE(log.ContainsPart("TweenLocalX of an object in no scene"));
}

}  // namespace
