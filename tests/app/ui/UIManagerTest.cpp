/*
 * Checks how screens, items and managers are created, shown, hidden and animated through
 * UIManager. Probe classes write each hook they receive into one shared list, so a test can
 * compare the exact order of calls. The fixture registers those classes and their templates and
 * empties the list before each test body. The tests then call UIManager by name and let the rig
 * advance time, which is what moves effects and ticks forward. Effect tests pick their moments
 * relative to a slide's end, so changed slide durations would need changed waits here.
 */
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "app/services/ResourcesManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/BaseItem.h"
#include "app/ui/BaseManager.h"
#include "app/ui/BaseUI.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "tests/app/AppFixture.h"

namespace {

// Shared by all probes and global, so it outlives a test. Entries carry no screen name: ProbeUI
// and OtherUI write identical words.
std::vector<std::string> g_calls;

// Stands in for a real screen and records its hooks. Active and Hide write their entry before
// calling the base, so anything the base triggers in turn is listed after them.
class ProbeUI : public BaseUI {
public:
    void OnCreated() override {
        BaseUI::OnCreated();
        g_calls.push_back("OnCreated");
    }
    void AdaptResolution() override { g_calls.push_back("AdaptResolution"); }
    void OnStarted() override { g_calls.push_back("OnStarted"); }
    void Active() override {
        g_calls.push_back("Active");
        BaseUI::Active();
    }
    void Hide() override {
        g_calls.push_back("Hide");
        BaseUI::Hide();
    }
    void OnShowEffectComplete() override {
        g_calls.push_back("OnShowEffectComplete");
        BaseUI::OnShowEffectComplete();
    }
};

class ProbeItem : public BaseItem {
public:
    void Refresh(const std::any& data) override { g_calls.push_back("Refresh"); }
};

// Counts calls per instance instead of using the shared list, so the counts also show whether one
// manager or several were made.
class ProbeManager : public BaseManager {
public:
    int inits = 0, ticks = 0, created = 0;
    void OnCreated() override {
        BaseManager::OnCreated();
        ++created;
    }
    void init() override { ++inits; }
    void OnTick() override { ++ticks; }
};

class UIManagerTest : public AppFixture {
protected:
    // The same class goes in under two names, which gives two separate screens for tests about
    // order and switching. The list is cleared last so that nothing recorded during setup counts.
    UIManagerTest() {
        StartMain();
        ClassRegistry::RegisterUI<ProbeUI>("ProbeUI");
        ClassRegistry::RegisterUI<ProbeUI>("OtherUI");
        ClassRegistry::RegisterItem<ProbeItem>("ProbeItem");
        ClassRegistry::RegisterManager<ProbeManager>("ProbeManager");
        for (const char* name : {"ProbeUI", "OtherUI", "ProbeItem"}) Template(name);
        g_calls.clear();
    }
    // A template of that name under "NormalRoot", inactive as scene templates are.
    void Template(const std::string& name) {
        auto tmpl = engine::SceneObject::Create(name, UIManager::LayerRoot(UIType::Normal));
        auto rect = tmpl->AddComponent<engine::RectTransform>();
        // A position other than zero, so a test can tell a kept placement from a reset one.
        rect->anchoredPosition = {10, 20};
        tmpl->SetActive(false);
        UIManager::allPrefabs().Set(name, engine::ObjectRef(tmpl));
    }
};

TEST_F(UIManagerTest, ShowingTwiceCreatesOnceAndMovesTheScreenToTheFrontEachTime) {
    auto ui = UIManager::Show("ProbeUI");
    ASSERT_NE(ui, nullptr);
    UIManager::Show("OtherUI");
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "OtherUI");
    EXPECT_EQ(UIManager::Show("ProbeUI"), ui);
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "ProbeUI");
    // The first show of each screen gives four entries. The third show, of the existing ProbeUI,
    // adds only OnStarted and Active, since creation and resolution hooks run once per instance.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnCreated", "AdaptResolution", "OnStarted", "Active", "OnCreated",
                                                 "AdaptResolution", "OnStarted", "Active", "OnStarted", "Active"}));
    // The template's placement survives the move under its layer root.
    EXPECT_EQ(ui->sceneObject->rectTransform()->anchoredPosition, (engine::Vec2{10, 20}));
    EXPECT_EQ(ui->sceneObject->parent(), UIManager::LayerRoot(UIType::Normal));
}

TEST_F(UIManagerTest, FailuresAreLoggedAndLeaveNothingRegistered) {
    EXPECT_EQ(UIManager::Show("NoSuchUI"), nullptr);
    EXPECT_TRUE(rig.log().Contains("UIData Reflection faild"));

    // The class is known here but has no template, so this failure comes from the prefab step and
    // not from the class lookup above.
    ClassRegistry::RegisterUI<ProbeUI>("NoTemplateUI");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(UIManager::Show("NoTemplateUI"), nullptr);
    EXPECT_EQ(rig.log().Count("prefab is not exist:Prefabs/NoTemplateUI"), 1);  // loaded once, then remembered
    EXPECT_EQ(rig.log().Count("prefab is null ,NoTemplateUI"), 2);
    EXPECT_EQ(rig.log().Count("UIPrefab Instantiate faild"), 2);
    EXPECT_EQ(UIManager::GetUIInstance("NoTemplateUI"), nullptr);

    EXPECT_EQ(UIManager::Show("ProbeItem"), nullptr);  // an item class is not a screen
    EXPECT_EQ(UIManager::CreateManager("NoSuchManager"), nullptr);
    EXPECT_TRUE(rig.log().Contains("manager Reflection faild"));

    // Hiding a screen that was never shown must only warn, even when an effect is asked for and
    // there is nothing to animate.
    UIManager::Hide("NeverShownUI", UIEffect::RightOut);
    auto warnings = rig.log().Lines(engine::LogKind::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Hide faild \xEF\xBC\x8Cui is null"), 1);
}

TEST_F(UIManagerTest, AFailedShowTakesTheLoadingOverlayDownAgain) {
    ASSERT_NE(UIManager::Show("LoadingUI"), nullptr);
    ASSERT_TRUE(UIManager::GetUIInstance("LoadingUI")->isActive());
    EXPECT_EQ(UIManager::GetUIInstance("LoadingUI")->sceneObject->parent(), UIManager::LayerRoot(UIType::PopUp));
    // The overlay is already up when this show fails. No slide will ever run to take it down, so
    // the failing call has to do it.
    EXPECT_EQ(UIManager::Show("NoSuchUI", UIEffect::RightIn), nullptr);
    EXPECT_FALSE(UIManager::GetUIInstance("LoadingUI")->isActive());
}

TEST_F(UIManagerTest, ShowEffectEndsTheLoadingOverlayAndNothingLeavesItUp) {
    UIManager::Show("LoadingUI");
    // Here Nothing is the effect of that name. A show with it leaves the overlay up even after a
    // full second, whereas the RightIn slide below takes it down when it ends.
    UIManager::Show("ProbeUI", UIEffect::Nothing);
    rig.RunFor(1);
    EXPECT_TRUE(UIManager::GetUIInstance("LoadingUI")->isActive());
    UIManager::Show("OtherUI", UIEffect::RightIn);
    rig.RunFor(0.35);
    EXPECT_FALSE(UIManager::GetUIInstance("LoadingUI")->isActive());
    EXPECT_FLOAT_EQ(UIManager::GetUIInstance("OtherUI")->sceneObject->localPosition().x, 0);
}

TEST_F(UIManagerTest, ReopeningDuringTheSlideOutKeepsTheScreenOpen) {
    auto ui = UIManager::Show("ProbeUI");
    UIManager::Hide("ProbeUI", UIEffect::RightOut);
    rig.RunFor(0.2);
    UIManager::Show("ProbeUI", UIEffect::Nothing);
    // Runs well past the moment the interrupted slide-out would have ended. A leftover end
    // callback would hide the reopened screen and add a Hide entry.
    rig.RunFor(1);
    EXPECT_TRUE(ui->isActive());
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Hide"), 0);
}

TEST_F(UIManagerTest, HidingDuringTheSlideInCompletesTheShowAtOnce) {
    UIManager::Show("LoadingUI");
    auto ui = UIManager::Show("ProbeUI", UIEffect::RightIn);
    rig.RunFor(0.1);
    // Drops the creation entries, so the comparison below sees just what Hide causes: the pending
    // show is completed first, then the screen is hidden, with no time passing.
    g_calls.clear();
    UIManager::Hide("ProbeUI", UIEffect::Nothing);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnShowEffectComplete", "Hide"}));
    EXPECT_FALSE(UIManager::GetUIInstance("LoadingUI")->isActive());
    // Lets the slide's original end time go by, to prove that completion is not reported a second
    // time.
    rig.RunFor(1);
    EXPECT_FALSE(ui->isActive());
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "OnShowEffectComplete"), 1);
}

// Showing a screen again with no effect while its own slide runs leaves it where it belongs, whichever slide it was.
TEST_F(UIManagerTest, ShowingAgainMidSlidePutsTheScreenBackInPlace) {
    // An effect to start and the seconds to wait before interrupting it, short enough to land
    // mid-slide.
    struct Case {
        UIEffect first;
        double after;
    };
    for (const Case& c : {Case{UIEffect::RightOut, 0.2}, Case{UIEffect::RightIn, 0.1}, Case{UIEffect::LeftIn, 0.1},
                          Case{UIEffect::LargeToSmall, 0.2}}) {
        // Every round uses the same screen instance, so an offset or scale left behind by one case
        // would carry over into the next.
        auto ui = UIManager::Show("ProbeUI");
        if (c.first == UIEffect::RightOut || c.first == UIEffect::LargeToSmall)
            UIManager::Hide("ProbeUI", c.first);
        else
            UIManager::Show("ProbeUI", c.first);
        rig.RunFor(c.after);
        UIManager::Show("ProbeUI", UIEffect::Nothing);
        rig.RunFor(1);
        EXPECT_TRUE(ui->isActive()) << static_cast<int>(c.first);
        EXPECT_FLOAT_EQ(ui->sceneObject->localPosition().x, 0) << static_cast<int>(c.first);
        EXPECT_FLOAT_EQ(ui->sceneObject->localScale().x, 1) << static_cast<int>(c.first);
        EXPECT_FLOAT_EQ(ui->sceneObject->localScale().y, 1) << static_cast<int>(c.first);
    }
}

// An effect started over a running one replaces it: the old one's end neither hides the screen nor frees the new
// one's handle, so the new one can still be ended and does not take down an overlay opened after it.
TEST_F(UIManagerTest, ANewEffectReplacesTheRunningOne) {
    auto ui = UIManager::Show("ProbeUI");
    UIManager::AddEffectToUI(ui, UIEffect::RightIn);
    rig.RunFor(0.1);
    UIManager::AddEffectToUI(ui, UIEffect::RightIn);
    rig.RunFor(0.25);  // past the first slide's end, before the second's
    // The first slide is now 0.35 s old and the second 0.25 s. The handle must still belong to the
    // second, or the Hide below could not end it.
    ASSERT_TRUE(ui->showEffect.IsActive());
    UIManager::Hide("ProbeUI", UIEffect::Nothing);
    // Opened only after the Hide, because ending a show effect takes the overlay down. If it
    // vanishes in the next second, a stray slide end did it.
    UIManager::Show("LoadingUI");
    rig.RunFor(1);
    EXPECT_TRUE(UIManager::GetUIInstance("LoadingUI")->isActive());
    EXPECT_FALSE(ui->isActive());
}

TEST_F(UIManagerTest, SlideOutHidesAtItsEnd) {
    auto ui = UIManager::Show("ProbeUI");
    UIManager::Hide("ProbeUI", UIEffect::RightOut);
    // Together the two waits bracket the slide's length: still visible at 0.3 s, hidden by 0.45 s.
    rig.RunFor(0.3);
    EXPECT_TRUE(ui->isActive());
    rig.RunFor(0.15);
    EXPECT_FALSE(ui->isActive());
    EXPECT_FLOAT_EQ(ui->sceneObject->localPosition().x, 0);  // Hide puts it back
}

TEST_F(UIManagerTest, CreateManagerHooksTheTickOnceButRunsInitEveryTime) {
    BaseManager* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto m = UIManager::CreateManager("ProbeManager");
        if (!first) first = m;
        EXPECT_EQ(m, first);
    }
    auto probe = static_cast<ProbeManager*>(first);
    EXPECT_EQ(probe->created, 1);
    EXPECT_EQ(probe->inits, 3);
    rig.Steps(2);
    // Two steps give two ticks. Had each of the three calls hooked the tick, the count would be 6.
    EXPECT_EQ(probe->ticks, 2);
}

TEST_F(UIManagerTest, ItemsAreNewEachTimeAndRefreshOnlyWithData) {
    auto parent = UIManager::LayerRoot(UIType::Fixed);
    auto a = UIManager::CreateItem("ProbeItem", parent, std::any{});
    auto b = UIManager::CreateItem("ProbeItem", parent, std::any(42));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Just one entry for two items: the empty std::any skips Refresh, the one holding 42 triggers
    // it.
    EXPECT_EQ(g_calls, std::vector<std::string>{"Refresh"});
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(a->sceneObject->parent(), parent);
}

TEST(UIManagerBangs, TallScreensAreComparedAsFloats) {
    struct Case {
        int w, h;
        bool bangs;
    };
    // 2340/1080 is about 2.167 and counts as tall, while 2322/1080 is exactly 2.15 and does not.
    // Integer division would turn both into 2 and lose the difference.
    for (Case c : {Case{1080, 2340, true}, Case{1080, 2322, false}, Case{1080, 1920, false}, Case{1440, 3200, true}})
        EXPECT_EQ(UIManager::IsBangs(c.w, c.h), c.bangs) << c.w << "x" << c.h;
}

}  // namespace
