// The friends button's loading overlay blocks every tap on the home until the friend list is shown; every way of
// not getting a list takes it down as well: a request that cannot be sent, a refusal, and no answer in time.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "app/ui/BaseUI.h"
#include "app/ui/UIManager.h"
#include "local_service/LocalServiceProcess.h"
#include "online/friends/FriendAutoBattleManager.h"
#include "online/friends/FriendListUI.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/state/PVPGlobal.h"
#include "tests/online/friends/FriendClient.h"

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";

bool OverlayUp() {
    BaseUI* loading = UIManager::GetUIInstance("LoadingUI");
    return loading && loading->isActive();
}

// Whether the process has come to a stop (a signal's stop takes effect a moment after kill returns).
bool Stopped(pid_t pid) {
    for (int i = 0; i < 2000; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool ListShown() {
    BaseUI* list = UIManager::GetUIInstance("FriendListUI");
    return list && list->isActive();
}

TEST(FriendListOverlayTest, EveryWayOfGettingNoListTakesTheOverlayDown) {
    localservice::LocalServiceProcess::Options options;
    options.appKey = kAppKey;
    localservice::LocalServiceProcess service(options);
    ASSERT_TRUE(service.Start());
    ASSERT_NE(service.AddFacebookAccount("token-ann", "Ann"), 0u);
    friendtest::FriendClient ann(onlinetest::SettingsFor(service.BaseUri(), kAppKey, ""));
    FriendAutoBattleManager& friends = ann.controller();
    // What the home's friends button does for a player signed in with the friend login.
    auto press = [&] {
        UIManager::Show("LoadingUI", UIEffect::Nothing);
        friends.OpenFriendListUI();
    };

    // Not signed in yet: the request cannot go out.
    press();
    ann.rig().Steps(2);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(ann.rig().log().ContainsPart("no friend list: the request could not be sent"));

    ASSERT_TRUE(ann.LoginWithFacebook("token-ann"));
    // The service refuses: the refusal reaches the game before the service's own answer is read.
    press();
    ASSERT_TRUE(OverlayUp());
    pvpsdk::PVPGlobal::handlerRegister().socialGetFriendListHandler.Raise(13001, nullptr);
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(friends.FriendListPending());
    // The answer that still comes opens nothing.
    ASSERT_TRUE(ann.Pump([&] { return ann.rig().log().ContainsPart("a friend list nobody asked for is not shown"); }));
    EXPECT_FALSE(ListShown());

    // No answer at all (the service is held still): the overlay stays the wait, then goes.
    ASSERT_EQ(kill(service.pid(), SIGSTOP), 0);
    ASSERT_TRUE(Stopped(service.pid()));
    press();
    ann.rig().RunFor(FriendAutoBattleManager::kFriendListWaitSeconds - 0.5);
    EXPECT_TRUE(OverlayUp());
    ann.rig().RunFor(1.0);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(ann.rig().log().ContainsPart("no friend list: no answer in 10 s"));
    ann.rig().log().Clear();
    ASSERT_EQ(kill(service.pid(), SIGCONT), 0);
    ASSERT_TRUE(ann.Pump([&] { return ann.rig().log().ContainsPart("a friend list nobody asked for is not shown"); }));
    EXPECT_FALSE(ListShown());

    // And a list that comes in time is shown, the overlay gone with it.
    press();
    ASSERT_TRUE(ann.Pump([] { return ListShown(); }));
    ann.rig().RunFor(1.0);
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(friends.FriendListPending());
}

}  // namespace
