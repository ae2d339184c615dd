/*
 * Checks the platform layer: the Android bridges, the proxy exceptions, temporary folders, the
 * calendar, and the device's id, secret and settings. Messages from the Android side go to an
 * object by name and reach its receiver component when the engine steps, so those tests call Step
 * before they look at what arrived. Tests that depend on environment variables set them through a
 * ScopedEnv that lives for one pass of the loop. The device tests first point DataFolder at a new
 * temporary folder, because the id and the secret are files kept there.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeClock.h"
#include "engine/platform/NoProxy.h"
#include "engine/platform/RecordingAndroidBridge.h"
#include "engine/platform/TempFolder.h"
#include "engine/store/DataFolder.h"
#include "tests/rig/LogCapture.h"
#include "tests/rig/ScopedEnv.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Joins method and argument into one string, so a single comparison of the list checks the
// content, the order and the number of messages.
class Receiver : public ComponentOf<Receiver>, public AndroidReceiver {
public:
    std::vector<std::string> got;
    void OnAndroidMessage(const std::string& method, const std::string& arg) override {
        got.push_back(method + "(" + arg + ")");
    }
};

TEST(PlatformTest, RecordingBridgeRecordsAnswersAndCallsBack) {
    Engine engine;
    SceneObject* manager = SceneObject::Create("GameManager");
    auto* receiver = manager->AddComponent<Receiver>();
    RecordingAndroidBridge bridge;
    // Answers are scripted by method name before the calls. A method without a script still gets
    // an answer, "" from CallString and false from CallBool, and is recorded like the others.
    bridge.SetStringAnswer("getVersionForZubra", "2.0.1");
    bridge.SetBoolAnswer("HasVideo", true);
    // Ties an outgoing method to a message that comes back. The script isn't used up: the second
    // showVideo further down brings a second reward.
    bridge.CallBackOn("showVideo", "GameManager", "RewardedCallBack", "reward");
    bridge.CallBackOn("BuyItem", "GameManager", "PurchaseSuccessCallBack", "coins_100");

    EXPECT_EQ(bridge.CallString("getVersionForZubra"), "2.0.1");
    EXPECT_EQ(bridge.CallString("GetOnlineData", "rate"), "");
    EXPECT_TRUE(bridge.CallBool("HasVideo"));
    EXPECT_FALSE(bridge.CallBool("Unscripted"));
    bridge.Call("showVideo", "");
    bridge.Call("SendGAEventVelueByZubra", "level_done", 2.5f);
    bridge.Call("UmenLevelStart", 7);

    // The list is in call order and includes the unscripted calls, which makes index 2 below the
    // HasVideo call.
    EXPECT_EQ(bridge.Methods(),
              (std::vector<std::string>{"getVersionForZubra", "GetOnlineData", "HasVideo", "Unscripted", "showVideo",
                                        "SendGAEventVelueByZubra", "UmenLevelStart"}));
    EXPECT_EQ(bridge.calls()[2].kind, RecordingAndroidBridge::CallKind::CallBool);
    // Arguments keep their types in the record: a string and a float here, an int for
    // UmenLevelStart. An empty string still counts as one argument.
    EXPECT_EQ(bridge.Last("SendGAEventVelueByZubra")->args, (AndroidArgs{std::string("level_done"), 2.5f}));
    EXPECT_EQ(bridge.Last("UmenLevelStart")->args, (AndroidArgs{7}));
    EXPECT_EQ(bridge.Last("showVideo")->args, (AndroidArgs{std::string()}));

    // The callback comes on the main thread in the next frame, not inside the call.
    EXPECT_TRUE(receiver->got.empty());
    engine.Step(0.02f);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"RewardedCallBack(reward)"});
    bridge.Call("BuyItem", "coins_100");
    bridge.Call("showVideo", "");
    // Two calls were made since the last frame, and both answers arrive in this one step, in the
    // order of the calls.
    engine.Step(0.02f);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"RewardedCallBack(reward)", "PurchaseSuccessCallBack(coins_100)",
                                                       "RewardedCallBack(reward)"}));
}

TEST(PlatformTest, InboundCallWithoutAnActiveReceiverIsDroppedWithAWarning) {
    Engine engine;
    SceneObject* manager = SceneObject::Create("GameManager");
    auto* receiver = manager->AddComponent<Receiver>();
    SceneObject::Create("Plain");
    // An inactive object can't be found by name, so its message gets the same warning as one for a
    // name that doesn't exist. "Plain" is found but has no AndroidReceiver among its components,
    // which gives the other wording.
    manager->SetActive(false);
    rig::LogCapture log;
    // Deliver is static and needs no bridge; this engine was made without one.
    AndroidBridge::Deliver("GameManager", "RewardedCallBack", "x");
    AndroidBridge::Deliver("Plain", "RewardedCallBack", "x");
    AndroidBridge::Deliver("Nobody", "RewardedCallBack", "x");
    engine.Step(0.02f);
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(
        log.Lines(LogKind::Warning),
        (std::vector<std::string>{"Android message RewardedCallBack for \"GameManager\": no active object of that name",
                                  "Android message RewardedCallBack for \"Plain\": the object has no receiver",
                                  "Android message RewardedCallBack for \"Nobody\": no active object of that name"}));
}

TEST(PlatformTest, DesktopBridgeLogsEachCallAndAnswersNeutrally) {
    EXPECT_EQ(AndroidBridge::Current(), nullptr);
    {
        // An engine made without an Android service leaves the current bridge null, so code that
        // uses Current() has to allow for that.
        Engine without;
        EXPECT_EQ(AndroidBridge::Current(), nullptr);
    }
    Engine engine{Services{.android = std::make_shared<DesktopAndroidBridge>("1.4.0")}};
    rig::LogCapture log;
    AndroidBridge::Current()->Call("showBanner");
    // Strings are logged in quotes and a whole float keeps its decimal, so 3.0f reads 3.0 and
    // can't be taken for an int.
    AndroidBridge::Current()->Call("SendGAEventVelueByZubra", "coins", 3.0f);
    EXPECT_EQ(AndroidBridge::Current()->CallString("getVersionForZubra"), "1.4.0");
    EXPECT_EQ(AndroidBridge::Current()->CallString("GetOnlineData", "key"), "");
    EXPECT_FALSE(AndroidBridge::Current()->CallBool("HasVideo"));
    EXPECT_EQ(
        log.Lines(LogKind::Info),
        (std::vector<std::string>{"Android call: showBanner()", "Android call: SendGAEventVelueByZubra(\"coins\", 3.0)",
                                  "Android call: getVersionForZubra()", "Android call: GetOnlineData(\"key\")",
                                  "Android call: HasVideo()"}));
}

// The user's own exceptions stay (libcurl's list replaces no_proxy), and loopback is always one of them.
TEST(PlatformTest, HostsReachedWithoutAProxyKeepTheEnvironmentsListAndAddLoopback) {
    const std::string loopback = "localhost,127.0.0.0/8,::1";
    // nullopt stands for an unset variable and "" for one that is set but empty; both must lead to
    // the loopback list alone.
    struct Case {
        std::optional<std::string> lower, upper;
        std::string hosts;
    };
    // The lower-case variable wins when both are set: "first.example" is kept and "second.example"
    // is dropped, not merged. A lone "*" already covers every host, so loopback isn't appended to
    // it.
    const Case cases[] = {
        {std::nullopt, std::nullopt, loopback},
        {"", "", loopback},
        {".corp.example,10.0.0.0/8", std::nullopt, ".corp.example,10.0.0.0/8," + loopback},
        {std::nullopt, "intranet.example", "intranet.example," + loopback},
        {"first.example", "second.example", "first.example," + loopback},
        {"*", std::nullopt, "*"},
    };
    for (const Case& c : cases) {
        rig::ScopedEnv env{{"no_proxy", c.lower}, {"NO_PROXY", c.upper}};
        EXPECT_EQ(NoProxy::Hosts(), c.hosts) << c.lower.value_or("(unset)") << " / " << c.upper.value_or("(unset)");
    }
}

// A TMPDIR that cannot hold files is passed over, never used as it stands nor failed on.
TEST(PlatformTest, TemporaryFoldersFallBackToTmpWhenTmpdirCannotHoldThem) {
    // Made before TMPDIR is changed. It later serves as the one usable TMPDIR, and it holds the
    // two unusable ones: a path that was never created and a path that is a regular file.
    const fs::path own = TempFolder::Make("tmpdir-");
    ASSERT_FALSE(own.empty());
    const fs::path gone = own / "gone";
    const fs::path file = own / "file";
    std::ofstream(file) << "x";
    struct Case {
        std::optional<std::string> tmpdir;
        fs::path root;
    };
    const Case cases[] = {
        {std::nullopt, "/tmp"}, {"", "/tmp"}, {gone.string(), "/tmp"}, {file.string(), "/tmp"}, {own.string(), own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpdir.value_or("(unset)"));
        rig::ScopedEnv env{{"TMPDIR", c.tmpdir}};
        EXPECT_EQ(TempFolder::Root(), c.root);
        // The same prefix twice must give two different folders, so Make can't build the name from
        // the prefix alone.
        const fs::path a = TempFolder::Make("made-"), b = TempFolder::Make("made-");
        ASSERT_FALSE(a.empty());
        EXPECT_NE(a, b);
        EXPECT_EQ(a.parent_path(), c.root);
        EXPECT_TRUE(fs::is_directory(a));
        // Exactly 0700: the owner has full access, and group and others have none. The mask leaves
        // out special bits such as setgid, which a folder may inherit from its parent.
        EXPECT_EQ(fs::status(a).permissions() & fs::perms::all, fs::perms::owner_all);
        // Removed in each pass, because the fallback cases put these folders in /tmp, where the
        // final remove_all of own doesn't reach.
        fs::remove_all(a);
        fs::remove_all(b);
    }
    fs::remove_all(own);
}

TEST(PlatformTest, CalendarBreakdownAcrossLeapDaysYearEndsAndZones) {
    // One instant with a zone offset and the calendar fields expected for it. Weekdays run from 1
    // for Monday to 7 for Sunday, and the day of the year starts at 1, so March 1st is 31+29+1 =
    // 61 in a leap year and 60 otherwise.
    struct Case {
        int64_t utc;
        int offsetSec;
        int y, mo, d, isoWeekday, dayOfYear, daysInMonth;
        const char* hms;
    } cases[] = {
        {1709164799, 0, 2024, 2, 28, 3, 59, 29, "23:59:59"},    // the day before a leap day
        {1709164800, 0, 2024, 2, 29, 4, 60, 29, "00:00:00"},    // the leap day
        {1735689599, 0, 2024, 12, 31, 2, 366, 31, "23:59:59"},  // last second of a leap year
        {1735689600, 0, 2025, 1, 1, 3, 1, 31, "00:00:00"},
        {1735689599, 3600, 2025, 1, 1, 3, 1, 31, "00:59:59"},        // already next year east of UTC
        {1735700400, -18000, 2024, 12, 31, 2, 366, 31, "22:00:00"},  // still last year west of UTC
        {1740787200, 0, 2025, 3, 1, 6, 60, 31, "00:00:00"},          // March 1st after a 28-day February
        {1738368000, 0, 2025, 2, 1, 6, 32, 28, "00:00:00"},
        {951868800, 0, 2000, 3, 1, 3, 61, 31, "00:00:00"},   // 2000 is a leap year
        {4107542400, 0, 2100, 3, 1, 1, 60, 31, "00:00:00"},  // 2100 is not
        {1719791999, 0, 2024, 6, 30, 7, 182, 30, "23:59:59"},
        {-1, 0, 1969, 12, 31, 3, 365, 31, "23:59:59"},
    };
    // The row of -1 needs division that rounds down: it is second 86399 of day -1, which gives
    // 23:59:59 on 31 December 1969. Division that truncates towards zero would land on day 0, in
    // 1970.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc);
        FakeClock clock(c.utc, c.offsetSec);
        CalendarTime t = clock.Local();
        EXPECT_EQ(t.year, c.y);
        EXPECT_EQ(t.month, c.mo);
        EXPECT_EQ(t.day, c.d);
        EXPECT_EQ(t.isoWeekday, c.isoWeekday);
        EXPECT_EQ(t.dayOfYear, c.dayOfYear);
        EXPECT_EQ(t.daysInMonth, c.daysInMonth);
        EXPECT_EQ(t.Hms(), c.hms);
        EXPECT_EQ(t.secondOfDay, t.hour * 3600 + t.minute * 60 + t.second);
        EXPECT_EQ(clock.UtcSeconds(), c.utc);
        // Local seconds are the UTC count shifted by the offset, so they serve for calendar
        // arithmetic and are not a true timestamp unless the offset is 0.
        EXPECT_EQ(clock.LocalSeconds(), c.utc + c.offsetSec);
    }
    FakeClock clock(1735689599, 3600);
    EXPECT_EQ(clock.Utc().Hms(), "23:59:59");
    EXPECT_EQ(clock.Utc().year, 2024);
    // 1735689599 s plus 1500 ms is 1735689600500 ms, so the clock keeps the half second. With the
    // hour's offset the local time is 01:00:00.5, and Hms drops the fraction.
    clock.Advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(clock.UtcMilliseconds(), 1735689600500);
    EXPECT_EQ(clock.Local().Hms(), "01:00:00");
}

// Gives each test a data folder of its own, so an id or secret made by one test is never found by
// the next.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path made = TempFolder::Make("device-");
        ASSERT_FALSE(made.empty());
        // One level below the folder just made and not created here, so Device has to create it
        // itself, and the first test can check the permissions it chooses. TearDown removes the
        // parent, which also covers the "other" folder used there.
        folder = made / "data";
        DataFolder::SetPath(folder);
    }
    void TearDown() override { fs::remove_all(folder.parent_path()); }
    fs::path folder;
};

TEST_F(DeviceTest, IdAndSecretAreMadeOnceAndKeptPrivately) {
    std::string id = Device::deviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Device::deviceId(), id);
    auto secret = Device::KeyStoreSecret();
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->size(), 32u);
    EXPECT_EQ(Device::KeyStoreSecret(), secret);
    // 0600: the owner may read and write, nobody else may do anything. The folder itself needs the
    // execute bit too, hence owner_all below.
    const auto privateFile = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(folder / "device_id").permissions() & fs::perms::all, privateFile);
    EXPECT_EQ(fs::status(folder / "keystore.key").permissions() & fs::perms::all, privateFile);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // Another install (another folder) gets another id.
    DataFolder::SetPath(folder.parent_path() / "other");
    EXPECT_NE(Device::deviceId(), id);
}

// A key file of the wrong length, 5 bytes here, must yield no secret and one logged error. Writing
// a new key over it would lose the old contents for good, so the file has to keep its text.
TEST_F(DeviceTest, UnusableKeyFileIsLeftAlone) {
    fs::create_directories(folder);
    std::ofstream(folder / "keystore.key") << "short";
    rig::LogCapture log;
    EXPECT_FALSE(Device::KeyStoreSecret());
    EXPECT_EQ(log.Lines(LogKind::Error).size(), 1u);
    std::ifstream in(folder / "keystore.key");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "short");
}

TEST_F(DeviceTest, ReachabilityScreenAndClockAreInjectable) {
    // Compares the numbers behind the enumerators, so reordering NetworkReachability breaks this
    // test even where the names still fit.
    EXPECT_EQ(static_cast<int>(Device::reachability()), 2);
    Device::SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(static_cast<int>(Device::reachability()), 0);
    Engine engine;
    // Device has no screen size of its own here: it reports the one set on the live engine.
    engine.SetScreenSize(720, 1600);
    EXPECT_EQ(Device::screenWidth(), 720);
    EXPECT_EQ(Device::screenHeight(), 1600);
    // 1735689600 is the first second of 2025 in UTC; one second less would give 2024.
    Device::SetClock(std::make_shared<FakeClock>(1735689600));
    EXPECT_EQ(Device::clock().Utc().year, 2025);
    EXPECT_EQ(Device::persistentDataPath(), folder);
}

}  // namespace
