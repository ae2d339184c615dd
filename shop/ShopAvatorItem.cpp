/*
 * Fills one avatar cell of the shop and reports its taps. SetItemData stores the offer, picks its
 * picture and has ShopRules work out the state; SetShopAvatorItemType then shows the marks and
 * buttons for it. The cell buys and selects nothing itself: it passes itself to the two callbacks.
 */
#include "shop/ShopAvatorItem.h"

#include "app/data/GameData.h"
#include "app/services/ResourcesManager.h"
#include "app/widgets/AsyncImageDownload.h"
#include "engine/ui/Image.h"

void ShopAvatorItem::OnCreated() {
    BaseItem::OnCreated();
    avatarIn = Bind(sceneObject, "ShopAvatorItem_AvatarBg/AvatarIn");
    blueImage = Bind(sceneObject, "ShopAvatorItem_BgImage");
    checkBoxImage = Bind(sceneObject, "CheckBoxImage");
    buyBtn = Bind(sceneObject, "ShopAvatorItem_BuyBtn");
    moneyText = Bind(buyBtn, "MoneyText");
    // The cell as a whole is the select button.
    itemBtn = sceneObject;
    infoBtn = Bind(sceneObject, "ShopAvatorItem_InfoBtn");
    OnClick(buyBtn, [this] {
        if (onBuyAvatorBtnOnlick) onBuyAvatorBtnOnlick(this);
    });
    // Buy and info share one callback, so the receiver has to tell them apart by the cell's info,
    // such as natureType.
    OnClick(infoBtn, [this] {
        if (onBuyAvatorBtnOnlick) onBuyAvatorBtnOnlick(this);
    });
    OnClick(itemBtn, [this] {
        if (onShopAvatorItemOnlick) onShopAvatorItemOnlick(this);
    });
}

void ShopAvatorItem::SetItemData(const ShopAvatorInfo& data) {
    info = data;
    engine::SceneObject* picture = avatarIn.Get();
    auto image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr;
    if (!info.url.empty()) {
        if (image)
            if (auto download = AsyncImageDownload::Instance()) download->SetAsyncImage(info.url, image);
    } else {
        auto sprite = ResourcesManager::Instance().GetAvatar(info.name);
        if (!sprite) return;
        if (image) image->sprite = sprite;
    }
    SetText(moneyText, std::to_string(info.price));
    // This has to come before the state is set, because natureType decides between the info and
    // the buy button.
    if (info.price == ShopRules::kGiftOnlyPrice) {
        info.natureType = ShopAvatorNatureType::Daily;
        info.getDay = ShopRules::GiftDayOfAvatar(info.name);
    }
    SetShopAvatorItemType(ShopRules::AvatarState(GameData::Instance().gamePlayer, info.name, info.price));
}

void ShopAvatorItem::SetShopAvatorItemType(ShopAvatorType type) {
    info.type = type;
    SetActive(buyBtn, false);
    SetActive(infoBtn, false);
    SetActive(blueImage, type == ShopAvatorType::Selected);
    SetActive(checkBoxImage, type == ShopAvatorType::Unselected);
    // Only an avatar not yet acquired gets a button: info for a sign-in gift, buy for the rest.
    if (type == ShopAvatorType::Unacquired) {
        if (info.natureType == ShopAvatorNatureType::Daily)
            SetActive(infoBtn, true);
        else
            SetActive(buyBtn, true);
    }
}
