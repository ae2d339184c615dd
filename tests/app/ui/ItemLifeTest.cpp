#include <string>
#include <vector>

#include "app/items/AvatarItem.h"
#include "app/services/TimeManager.h"
#include "app/ui/BaseItem.h"
#include "app/ui/BaseUI.h"
#include "app/ui/UIManager.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/app/AppFixture.h"

namespace {

// Each frame: whether the badge still lives, and, while it does, a read of the badge itself.
engine::Routine WatchBadge(engine::Ref<AvatarItem> badge, std::vector<bool>& seen, std::string& lastName) {
    for (;;) {
        AvatarItem* item = badge.Get();
        seen.push_back(item != nullptr);
        if (!item) co_return;
        lastName = item->name;
        co_await engine::NextFrame{};
    }
}

class ItemLifeTest : public AppFixture {
protected:
    AvatarItem* MakeBadge() {
        StartMain();
        return UIManager::CreateItem<AvatarItem>(UIManager::LayerRoot(UIType::Normal));
    }
};

// The badge is destroyed while a routine holding its Ref runs: the Ref reads as null at once, before the frame's
// end frees the badge, and the routine stops without reading it again (AddressSanitizer would name such a read).
TEST_F(ItemLifeTest, ARoutineHoldingAnItemsRefSeesItGoneAndReadsNothingFreed) {
    AvatarItem* badge = MakeBadge();
    ASSERT_NE(badge, nullptr);
    const engine::Ref<AvatarItem> ref(badge);
    std::vector<bool> seen;
    std::string lastName;
    engine::StartRoutine(TimeManager::Instance(), WatchBadge(ref, seen, lastName));
    rig.Steps(3);
    ASSERT_EQ(seen, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(lastName, "AvatarItem");

    engine::SceneObject::Destroy(badge->sceneObject.Get());
    EXPECT_FALSE(ref) << "gone from the moment its object is destroyed";
    rig.Steps(3);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_FALSE(ref);
}

// A step timed on an item does not run once the item has gone, nor does one timed on a destroyed screen touch it.
TEST_F(ItemLifeTest, StepsTimedOnAnItemOrAScreenEndWithIt) {
    AvatarItem* badge = MakeBadge();
    ASSERT_NE(badge, nullptr);
    int ran = 0;
    badge->After(0.5, [&ran] { ++ran; });
    badge->After(0.5, [badge, &ran] { ran += badge->name.empty() ? 10 : 100; });
    engine::SceneObject::Destroy(badge->sceneObject.Get());
    rig.RunFor(1.0);
    EXPECT_EQ(ran, 0);

    // The tap gate a screen closes for a second reopens on the screen only while it lives.
    BaseUI* settings = UIManager::Show("SettingUI", UIEffect::Nothing);
    ASSERT_NE(settings, nullptr);
    const engine::Ref<BaseUI> screen(settings);
    settings->ResponseWaiting(1);
    UIManager::Destroy("SettingUI");
    EXPECT_FALSE(screen);
    rig.RunFor(1.5);
    EXPECT_EQ(UIManager::GetUIInstance("SettingUI"), nullptr);
}

}  // namespace
