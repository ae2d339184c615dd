/*
 * Drives the booted game frame by frame and checks what its loop does with time, the Back key,
 * focus changes and calls from the Android side. The tests hang listeners on the managers'
 * callback lists or read the calls recorded by the rig's Android double, then advance the rig and
 * compare. A Back press is handled in the frame after it, so a step has to follow. Start-up sends
 * calls of its own, so the recorded ones are cleared before those a test counts.
 */
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/services/TimeManager.h"
#include "app/services/Timer.h"
#include "app/ui/BaseUI.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "tests/app/AppFixture.h"

namespace {

class FrameLoopTest : public AppFixture {};

TEST_F(FrameLoopTest, OnceASecondTickDropsTheOvershootAndRunsBeforeThePerFrameList) {
    StartMain();
    auto clock = TimeManager::Instance();
    ASSERT_NE(clock, nullptr);
    std::vector<std::string> order;
    clock->OnSeconds.Add([&] { order.push_back("second"); });
    clock->OnUpdate.Add([&] { order.push_back("frame"); });
    // Start-up has already run a frame, so the countdown is set to a known value first.
    clock->timer = 1;
    struct Case {
        float dt;
        std::vector<std::string> expected;
        float timerAfter;
    };
    // Each row goes on from the timer the one before it left. 1 - 2.5 is below zero: one tick, not
    // two, and the timer is back at a full 1, with the 1.5 over dropped. Then 0.5 leaves 0.5
    // without a tick, another 0.5 reaches exactly 0 and ticks, and a frame of no length changes
    // nothing but still runs the per-frame list.
    for (const Case& c : {Case{2.5f, {"second", "frame"}, 1.0f}, Case{0.5f, {"frame"}, 0.5f},
                          Case{0.5f, {"second", "frame"}, 1.0f}, Case{0.0f, {"frame"}, 1.0f}}) {
        order.clear();
        rig.Step(c.dt);
        EXPECT_EQ(order, c.expected) << "dt " << c.dt;
        EXPECT_FLOAT_EQ(clock->timer, c.timerAfter) << "dt " << c.dt;
    }
}

// A screen that records which back operation the key ran.
class BackProbeUI : public BaseUI {
public:
    // Shared by all probes, because UIManager makes the instances through the registered factory.
    // It outlives each of them and has to be cleared before every key press.
    static inline std::vector<std::string> calls;
    void BackBtnOnclick() override { calls.push_back(name + ":BackBtnOnclick"); }
    // Not the same method as the one above: the two spellings are separate virtuals of BaseUI, and
    // the screens differ in which one the key runs. Merging them would hide a wrong entry in the
    // table.
    void BackBtnOnlick() override { calls.push_back(name + ":BackBtnOnlick"); }
    void SettingBtnOnclick() override { calls.push_back(name + ":SettingBtnOnclick"); }
};

TEST_F(FrameLoopTest, BackKeyTable) {
    StartMain();
    struct Case {
        const char* screen;
        const char* expected;  // empty: nothing runs
    };
    const Case cases[] = {
        {"SettingUI", "SettingUI:BackBtnOnclick"},
        {"PopupsUI", "PopupsUI:BackBtnOnclick"},
        {"InformationUI", "InformationUI:BackBtnOnlick"},
        {"ShopUI", "ShopUI:BackBtnOnlick"},
        {"StandAloneBattleUI", "StandAloneBattleUI:SettingBtnOnclick"},
        {"FriendSelectDifficultyUI", "FriendSelectDifficultyUI:BackBtnOnclick"},
        {"SettlementFailedUI", "SettlementFailedUI:BackBtnOnclick"},
        {"NotInTheTable", ""},
    };
    for (const Case& c : cases) {
        // The home made its real shop page at start-up; the probe takes its place.
        if (UIManager::GetUIInstance(c.screen)) UIManager::Destroy(c.screen);
        // The name is captured as a string of its own and given to the probe, whose recorded calls
        // begin with it. The factory has to be registered before Show asks for the screen.
        ClassRegistry::RegisterUI(c.screen, [name = std::string(c.screen)] {
            auto ui = std::make_unique<BackProbeUI>();
            ui->name = name;
            return ui;
        });
        // Each screen gets a bare template under "NormalRoot", inactive as templates are.
        auto tmpl = engine::SceneObject::Create(c.screen);
        tmpl->SetActive(false);
        UIManager::allPrefabs().Set(c.screen, engine::ObjectRef(tmpl));
        ASSERT_NE(UIManager::Show(c.screen), nullptr) << c.screen;
        // Earlier probes are not hidden, so this makes sure that the key will meet the newest one.
        ASSERT_EQ(UIManager::GetCurrentShowUI(), c.screen);
        BackProbeUI::calls.clear();
        rig.PressBack();
        rig.Step();
        std::vector<std::string> expected;
        // An empty expectation means an empty list of calls, not a list holding an empty string.
        if (*c.expected) expected.push_back(c.expected);
        EXPECT_EQ(BackProbeUI::calls, expected) << c.screen;
    }
}

TEST_F(FrameLoopTest, BackOnTheHomeScreenGoesToTheAndroidSideOnly) {
    StartMain();
    ASSERT_NE(UIManager::Show("MainUI_Second", UIEffect::Nothing), nullptr);
    rig.RunFor(1.0);
    ASSERT_EQ(UIManager::GetCurrentShowUI(), "MainUI_Second");
    // The home has had a second to open by now; the calls it sent meanwhile must not count as
    // answers to the key.
    rig.android().Clear();
    rig.PressBack();
    rig.Step();
    // Nothing of the home runs: no settings open over it, no button's analytics go out.
    EXPECT_EQ(rig.android().Methods(), std::vector<std::string>{"onBackPressed"});
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "MainUI_Second");
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/SettingUI"));
}

TEST_F(FrameLoopTest, BackWithAnEntryButNoLiveScreenDoesNothingAndTimersStillTick) {
    StartMain();
    int ticks = 0;
    Timer::Add(0, 0.001f, [&] { ++ticks; });
    // True says only that the table has an entry of this name, not that a screen was there to
    // answer.
    EXPECT_TRUE(GameManager::RunBackAction("SettingUI"));  // in the table, never shown
    rig.PressBack();                                       // nothing visible under "NormalRoot"
    rig.Step();
    rig.Step();
    // One tick for each of the two frames, the one that handled the key included.
    EXPECT_EQ(ticks, 2);
}

TEST_F(FrameLoopTest, RewardClickSendsTheFirstClickEventsOnlyOnce) {
    StartMain();
    auto manager = GameManager::Instance();
    std::vector<std::string> raised;
    manager->onRewardOnClickCallBack.Add([&](const std::string& m) { raised.push_back(m); });
    rig.android().Clear();
    manager->RewardOnClickCallBack("a");
    auto first = rig.android().Methods();
    rig.android().Clear();
    manager->RewardOnClickCallBack("b");
    auto second = rig.android().Methods();
    // The first click sends two pairs of events, the second click only one pair, while the
    // callback list is raised both times.
    EXPECT_EQ(first, (std::vector<std::string>{"SendGAEventByZubra", "SendAdjustEventByZubra", "SendGAEventByZubra",
                                               "SendAdjustEventByZubra"}));
    EXPECT_EQ(second, (std::vector<std::string>{"SendGAEventByZubra", "SendAdjustEventByZubra"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FrameLoopTest, AndroidEntriesArriveByNameOnTheGameManagerObject) {
    StartMain();
    std::vector<std::string> bought;
    GameManager::Instance()->onPurchaseSuccessCallBack.Add([&](const std::string& sku) { bought.push_back(sku); });
    // Object and method are found by their names as text, so renaming either breaks the call
    // without a compile error. The product id has to arrive unchanged.
    engine::AndroidBridge::Deliver("GameManager", "PurchaseSuccessCallBack", "k2_tvuc5531964.unlockall.499");
    rig.Step();
    EXPECT_EQ(bought, std::vector<std::string>{"k2_tvuc5531964.unlockall.499"});
}

// The game starts focused: the first stretch counts as a stay like every later one.
TEST_F(FrameLoopTest, EveryStretchOfFocusSendsOneStayEventTheFirstIncluded) {
    StartMain();
    EXPECT_NE(GameManager::Instance()->totleTime, 0);
    rig.android().Clear();
    rig.engine().SetFocus(false);
    EXPECT_EQ(rig.android().CountOf("SendGAEventVelueByZubra"), 1);
    EXPECT_EQ(GameManager::Instance()->totleTime, 0);
    rig.engine().SetFocus(true);
    rig.engine().SetFocus(false);
    // The count runs on from the first loss of focus, so 2 means one more event. No frame is
    // stepped here: the event goes out within SetFocus itself, which also sets the time back to 0.
    EXPECT_EQ(rig.android().CountOf("SendGAEventVelueByZubra"), 2);
    EXPECT_EQ(GameManager::Instance()->totleTime, 0);
}

}  // namespace
