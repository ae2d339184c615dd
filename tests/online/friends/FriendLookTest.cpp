// The friends screen and the difficulty picker on two phones: every button on screen and clear of the notch, no
// label cut, and a picture when WS_SHOT_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "online/friends/FriendSelectDifficultyUI.h"
#include "tests/online/friends/FriendFixture.h"
#include "tests/rig/ScreenLook.h"

namespace {

using friendtest::Friend;

class FriendLookTest : public LookFirst, public friendtest::FriendFixture, public ::testing::WithParamInterface<int> {
protected:
    FriendLookTest() : FriendFixture(LookOptions(1080, GetParam())) {}

    void Shot(const std::string& screenName, const std::string& name) {
        look.Check(rig, "Canvas/NormalRoot/" + screenName, name);
    }
};

TEST_P(FriendLookTest, FriendsAndPicker) {
    Arrive({});
    Shot("FriendListUI", "friends_empty");
    List()->BackBtnOnclick();
    rig.RunFor(1.0);

    data.AddFriendRecord(2, "Marlowe");
    data.friendDic.Find(2)->friendScore = 4;
    data.friendDic.Find(2)->myScore = 1;
    Arrive({Friend(1, "Ann", 12, true), Friend(2, "Marlowe", 0, true), Friend(3, "Bartholomew Ng", 31, false)});
    Shot("FriendListUI", "friends");
    Rows()[0]->PlayBtnOnlick();
    rig.RunFor(1.0);
    dynamic_cast<FriendSelectDifficultyUI*>(UIManager::GetUIInstance("FriendSelectDifficultyUI"))
        ->OnDifficultyBtnOnlick(3);
    Shot("FriendSelectDifficultyUI", "friends_picker");
}

INSTANTIATE_TEST_SUITE_P(Phones, FriendLookTest, ::testing::Values(1920, 2340));

}  // namespace
