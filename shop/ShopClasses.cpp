/*
 * Ties the shop's screen and item classes to the name strings they are looked up by: full screens
 * go through RegisterUI and the cells placed inside them through RegisterItem. A class has to be
 * registered here before it can be made by its name.
 */
#include "shop/ShopClasses.h"

#include "app/ui/ClassRegistry.h"
#include "shop/BubbleUI.h"
#include "shop/CoinUI.h"
#include "shop/DailyGetGiftUI.h"
#include "shop/DailyGiftUI.h"
#include "shop/FreeCoinUI.h"
#include "shop/GiftItem.h"
#include "shop/PopupGiftUI.h"
#include "shop/ShopAvatorItem.h"
#include "shop/ShopUI.h"
#include "shop/UnlockCategoriesUI.h"

void RegisterShopClasses() {
    ClassRegistry::RegisterUI<CoinUI>("CoinUI");
    ClassRegistry::RegisterUI<BubbleUI>("BubbleUI");
    ClassRegistry::RegisterUI<FreeCoinUI>("FreeCoinUI");
    ClassRegistry::RegisterUI<UnlockCategoriesUI>("UnlockCategoriesUI");
    ClassRegistry::RegisterUI<PopupGiftUI>("PopupGiftUI");
    ClassRegistry::RegisterUI<ShopUI>("ShopUI");
    ClassRegistry::RegisterUI<DailyGiftUI>("DailyGiftUI");
    ClassRegistry::RegisterUI<DailyGetGiftUI>("DailyGetGiftUI");
    ClassRegistry::RegisterItem<GiftItem>("GiftItem");
    ClassRegistry::RegisterItem<ShopAvatorItem>("ShopAvatorItem");
}
