#pragma once

#include <functional>
#include <string>

#include "app/ui/BaseItem.h"
#include "shop/ShopRules.h"

// One avatar offer: its price, its built-in picture name (or the account picture's address), how it is got and
// its state in the shop.
struct ShopAvatorInfo {
    int32_t price = 0;
    std::string url;
    std::string name;
    ShopAvatorType type = ShopAvatorType::Unacquired;
    ShopAvatorNatureType natureType = ShopAvatorNatureType::Buy;
    int32_t getDay = 0;
};

// A cell of the shop's avatar page.
class ShopAvatorItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "ShopAvatorItem";
    engine::ObjectRef avatarIn, blueImage, checkBoxImage, buyBtn, moneyText, itemBtn, infoBtn;
    std::function<void(BaseItem*)> onShopAvatorItemOnlick, onBuyAvatorBtnOnlick;
    ShopAvatorInfo info;

    void OnCreated() override;
    void SetItemData(const ShopAvatorInfo& data);
    void SetShopAvatorItemType(ShopAvatorType type);
};
