// Every screen of the shop drawn on a plain and on a notched phone: nothing a player taps lies off the screen or
// under the notch, no label is cut, and the parts of a row stand clear of each other.
// With WS_SHOT_DIR set the screens are also written as pictures to look at.
#include <gtest/gtest.h>

#include "app/ui/BaseItem.h"
#include "engine/ui/ScrollRect.h"
#include "shop/BubbleUI.h"
#include "shop/BuyType.h"
#include "shop/ShopUI.h"
#include "tests/shop/ShopFixture.h"
#include "tests/shop/ShopLook.h"

namespace {

class ShopLookTest : public ShopLookFirst, public ShopFixture, public ::testing::WithParamInterface<int> {
protected:
    ShopLookTest() : ShopFixture(LookOptions(1080, GetParam())) {}

    void ScrollToEnd(const std::string& view) {
        engine::SceneObject* v = rig.Find(view);
        ASSERT_NE(v, nullptr) << view;
        v->GetComponent<engine::ui::ScrollRect>()->SetVerticalNormalizedPosition(0);
        rig.Steps(2);
    }
};

TEST_P(ShopLookTest, CoinStoreAndToast) {
    UIManager::Show("CoinUI", UIEffect::Nothing);
    Report(std::string(BuyType::Buy_360));
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/CoinUI", "CoinUI");
    const std::string rows = "Canvas/NormalRoot/CoinUI/ShopUI_CoinView/ScrollView/Viewport/Content/";
    for (const char* row : {"Coin_Item6", "Coin_Item7", "Coin_Item9"})
        look.ExpectIconBesideLabel(rig, rows + row + "/Coin_Buy", "CoinIcon", "MoneyText");
}

// Remove-ads bought and the page liked: the store without its remove-ads rows, scrolled to its end.
TEST_P(ShopLookTest, CoinStoreAfterRemoveAdsScrolledToTheEnd) {
    data.gamePlayer.removeads = true;
    data.fBFreeCoin(1);
    UIManager::Show("CoinUI", UIEffect::Nothing);
    rig.Steps(3);
    look.Check(rig, "Canvas/NormalRoot/CoinUI", "CoinUI_NoAds");
    ScrollToEnd("Canvas/NormalRoot/CoinUI/ShopUI_CoinView/ScrollView");
    look.Check(rig, "Canvas/NormalRoot/CoinUI", "CoinUI_NoAds_End");
}

TEST_P(ShopLookTest, TheThreeToasts) {
    const std::pair<BubbleUIType, const char*> faces[] = {{BubbleUIType::Default, "Not enough coins"},
                                                          {BubbleUIType::CoinCallBack, "+3120"},
                                                          {BubbleUIType::EmojiCallBack, ""}};
    int k = 0;
    for (const auto& [type, info] : faces) {
        BubbleUI::Toast(type, info);
        rig.Steps(3);
        look.Check(rig, "Canvas/NormalRoot/MainUI_Second", "Toast" + std::to_string(k++));
    }
    // The faces with a picture keep it clear of their words.
    BubbleUI::Toast(BubbleUIType::CoinCallBack, "+3120");
    rig.Steps(2);
    BaseUI* bubble = UIManager::GetUIInstance("BubbleUI");
    ASSERT_TRUE(bubble && bubble->sceneObject.Get());
    engine::SceneObject* toast = bubble->sceneObject.Get();
    ASSERT_TRUE(toast->Find("Type1") && toast->Find("Type2"));
    look.ExpectIconBesideLabel(*toast->Find("Type1"), "CoinImage", "CoinImage/CoinText");
    BubbleUI::Toast(BubbleUIType::EmojiCallBack, "");
    rig.Steps(2);
    look.ExpectIconBesideLabel(*toast->Find("Type2"), "Done", "DoneText");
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

// The home's own shop page, both tabs, and the same shop shown over another screen and back in the home.
TEST_P(ShopLookTest, TheHomesShopPageAndTheShopOverAnotherScreen) {
    data.gamePlayer.emojiHaveList = {0, 2};
    auto shop = Screen<ShopUI>("ShopUI");
    ASSERT_NE(shop, nullptr);
    shop->SetData(ShopType::EMOJI);
    const std::string home = "Canvas/NormalRoot/MainUI_Second";
    ASSERT_TRUE(rig.TapObject(home + "/BottomPanel/MainUI_MenuBg/ShopBtn"));
    rig.RunFor(1);
    engine::SceneObject* menu = rig.Find(home + "/BottomPanel");
    ASSERT_NE(menu, nullptr);
    // The lists of the home's page end on the bottom menu; shown over another screen they reach the screen's foot.
    auto listFoot = [&](const char* view) {
        engine::SceneObject* v = rig.Find(home + "/TopPanel/ChildPanel/ShopView/ShopUI/" + view);
        return v ? look::WorldBox(*v).y0 : -1;
    };
    EXPECT_NEAR(listFoot("ShopUI_EmojiView"), look::WorldBox(*menu).y1, 1);
    look.Check(rig, home, "Home_ShopPage");
    shop->SetData(ShopType::AVATOR);
    rig.RunFor(1);
    EXPECT_NEAR(listFoot("ShopUI_AvatorView"), look::WorldBox(*menu).y1, 1);
    look.Check(rig, home, "Home_ShopPage_Avatar");
    UIManager::Show("SettingUI", UIEffect::Nothing);
    UIManager::Show("ShopUI", UIEffect::Nothing);
    shop->SetData(ShopType::EMOJI);
    rig.RunFor(1);
    look.Check(rig, "Canvas/NormalRoot/ShopUI", "ShopOverSettings");
    engine::SceneObject* over = rig.Find("Canvas/NormalRoot/ShopUI/ShopUI_EmojiView");
    ASSERT_NE(over, nullptr);
    EXPECT_NEAR(look::WorldBox(*over).y0, 0, 1);
    shop->BackBtnOnlick();
    UIManager::Hide("SettingUI", UIEffect::Nothing);
    rig.RunFor(1);
    EXPECT_NEAR(listFoot("ShopUI_EmojiView"), look::WorldBox(*menu).y1, 1);
    look.Check(rig, home, "Home_ShopPage_Back");
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopLookTest, ::testing::Values(1920, 2340));

}  // namespace
