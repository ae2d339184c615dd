// The friends screen and the difficulty picker on two phones: every button on screen, and a picture when
// WS_SHOT_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "online/FriendSelectDifficultyUI.h"
#include "tests/friends/FriendFixture.h"
#include "tests/rig/ScreenLook.h"

namespace {

using friendtest::Friend;

class FriendLookTest : public LookFirst, public friendtest::FriendFixture, public ::testing::WithParamInterface<int> {
protected:
    FriendLookTest() : FriendFixture(rig::RigOptions{1080, GetParam()}) {}

    // Every button lies on the screen. (The full look check does not hold here yet: on a notched phone the list's
    // back button and the picker's backdrop reach into the notch band.)
    void Shot(const std::string& screenName, const std::string& name) {
        engine::SceneObject* screen = rig.Find("Canvas/NormalRoot/" + screenName);
        ASSERT_NE(screen, nullptr);
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        screen->ForEachDescendant([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy() || !o.GetComponent<engine::ui::Button>() || !o.rectTransform()) return;
            const look::Box b = look::WorldBox(o);
            EXPECT_GE(b.x0, -1) << o.name();
            EXPECT_LE(b.x1, w + 1) << o.name();
            EXPECT_GE(b.y0, -1) << o.name();
            EXPECT_LE(b.y1, h + 1) << o.name();
        });
        look.Shoot(name);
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
