// Every screen of the shop drawn on a plain and on a notched phone: nothing a player taps lies off the screen.
// With WS_SHOT_DIR set the screens are also written as pictures to look at.
#include <gtest/gtest.h>

#include "board/modes/BuyType.h"
#include "shop/BubbleUI.h"
#include "tests/shop/ShopFixture.h"
#include "tests/shop/ShopLook.h"

namespace {

class ShopLookTest : public ShopFixture, public ::testing::WithParamInterface<int> {
protected:
    ShopLookTest() : ShopFixture(rig::RigOptions{1080, GetParam()}) {}
    ShopLook look;
};

TEST_P(ShopLookTest, CoinStoreAndToast) {
    UIManager::Show("CoinUI", UIEffect::Nothing);
    Report(std::string(BuyType::Buy_360));
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/CoinUI", "CoinUI");
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopLookTest, ::testing::Values(1920, 2340));

}  // namespace
