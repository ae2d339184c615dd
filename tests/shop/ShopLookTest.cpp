// Every screen of the shop drawn on a plain and on a notched phone: nothing a player taps lies off the screen.
// With WS_SHOT_DIR set the screens are also written as pictures to look at.
#include <gtest/gtest.h>

#include "app/BaseItem.h"
#include "board/modes/BuyType.h"
#include "shop/BubbleUI.h"
#include "shop/ShopUI.h"
#include "tests/shop/ShopFixture.h"
#include "tests/shop/ShopLook.h"

namespace {

class ShopLookTest : public ShopLookFirst, public ShopFixture, public ::testing::WithParamInterface<int> {
protected:
    ShopLookTest() : ShopFixture(rig::RigOptions{1080, GetParam()}) {}
};

TEST_P(ShopLookTest, CoinStoreAndToast) {
    UIManager::Show("CoinUI", UIEffect::Nothing);
    Report(std::string(BuyType::Buy_360));
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/CoinUI", "CoinUI");
}

// What the shop opens over itself: the get-more dialog for a price out of reach, and the sign-in hint of a gift avatar.
TEST_P(ShopLookTest, GetMoreDialogAndSignInHintOverTheShop) {
    auto shop = Screen<ShopUI>("ShopUI");
    ASSERT_NE(shop, nullptr);
    UIManager::Show("ShopUI", UIEffect::Nothing);
    shop->SetData(ShopType::AVATOR);
    FinishLoads();
    data.gamePlayer.coin = 10;
    shop->EmojiCoinFunding(800, 11);
    rig.RunFor(1);
    look.Check(rig, "Canvas/NormalRoot/PopupsUI", "ShopGetMore");
    UIManager::Hide("PopupsUI", UIEffect::Nothing);
    auto gift = shop->avatorItemDic.find("Avator_25");
    ASSERT_NE(gift, shop->avatorItemDic.end());
    shop->OnBuyAvatorBtnOnlick(gift->second.Get()->GetComponent<ItemHolder>()->item());
    rig.RunFor(1);
    look.Check(rig, "Canvas/NormalRoot/PopupGiftUI", "ShopGiftHint");
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopLookTest, ::testing::Values(1920, 2340));

}  // namespace
