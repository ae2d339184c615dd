/*
 * Draws one avatar offer and passes its clicks to the callbacks its owner sets. SetItemData fills
 * in picture, price and kind, then asks ShopRules for the state the player record gives.
 * SetShopAvatorItemType turns that state into visible parts, and the owner calls it again when
 * ownership or choice changes.
 */
#include "shop/ShopAvatorItem.h"

#include "app/GameData.h"
#include "app/ResourcesManager.h"
#include "app/widgets/AsyncImageDownload.h"
#include "engine/ui/Image.h"
#include "shop/UiBits.h"

void ShopAvatorItem::OnCreated() {
    BaseItem::OnCreated();
    avatarIn = uibits::Find(sceneObject, "ShopAvatorItem_AvatarBg/AvatarIn");
    blueImage = uibits::Find(sceneObject, "ShopAvatorItem_BgImage");
    checkBoxImage = uibits::Find(sceneObject, "CheckBoxImage");
    buyBtn = uibits::Find(sceneObject, "ShopAvatorItem_BuyBtn");
    moneyText = uibits::Find(buyBtn, "MoneyText");
    itemBtn = sceneObject;
    infoBtn = uibits::Find(sceneObject, "ShopAvatorItem_InfoBtn");
    // The callback is looked up at click time, so it can be set after the cell is created. The buy
    // and info buttons share one callback, whose receiver tells them apart by natureType.
    uibits::OnClick(buyBtn, [this] {
        if (onBuyAvatorBtnOnlick) onBuyAvatorBtnOnlick(this);
    });
    uibits::OnClick(infoBtn, [this] {
        if (onBuyAvatorBtnOnlick) onBuyAvatorBtnOnlick(this);
    });
    uibits::OnClick(itemBtn, [this] {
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
    uibits::SetText(moneyText, std::to_string(info.price));
    // The kind must be settled before the state is set below, since an unowned avatar shows the
    // info button for Daily and the buy button otherwise.
    if (info.price == ShopRules::kGiftOnlyPrice) {
        info.natureType = ShopAvatorNatureType::Daily;
        info.getDay = ShopRules::GiftDayOfAvatar(info.name);
    }
    SetShopAvatorItemType(ShopRules::AvatarState(GameData::Instance().gamePlayer, info.name, info.price));
}

void ShopAvatorItem::SetShopAvatorItemType(ShopAvatorType type) {
    info.type = type;
    // Both buttons go off first, so a cell that has just been bought loses the one it had.
    uibits::SetActive(buyBtn, false);
    uibits::SetActive(infoBtn, false);
    uibits::SetActive(blueImage, type == ShopAvatorType::Selected);
    uibits::SetActive(checkBoxImage, type == ShopAvatorType::Unselected);
    if (type == ShopAvatorType::Unacquired) {
        if (info.natureType == ShopAvatorNatureType::Daily)
            uibits::SetActive(infoBtn, true);
        else
            uibits::SetActive(buyBtn, true);
    }
}
