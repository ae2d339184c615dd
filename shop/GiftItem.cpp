/*
 * Fills one gift cell from a GiftItemInfo. OnCreated looks up the parts once, and SetData can then
 * be called repeatedly, as it hides each optional view before showing those that fit the status
 * and type.
 */
#include "shop/GiftItem.h"

#include "app/ResourcesManager.h"
#include "engine/ui/Image.h"
#include "shop/UiBits.h"

namespace {

// A missing sprite leaves the image as it was instead of blanking it.
void SetSprite(const engine::ObjectRef& ref, const engine::ui::SpritePtr& sprite) {
    engine::SceneObject* obj = ref.Get();
    auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
    if (image && sprite) image->sprite = sprite;
}

}  // namespace

void GiftItem::OnCreated() {
    BaseItem::OnCreated();
    giftName = uibits::Find(sceneObject, "GiftItem_Name");
    selectView = uibits::Find(sceneObject, "GiftItem_SelectView");
    avatarView = uibits::Find(sceneObject, "AvatarView");
    avatarImage = uibits::Find(avatarView, "AvatarImage");
    coinView = uibits::Find(sceneObject, "CoinView");
    coinText = uibits::Find(coinView, "CoinText");
    giftView = uibits::Find(sceneObject, "GiftView");
    emojiView = uibits::Find(sceneObject, "EmojiView");
    emojiImage = uibits::Find(emojiView, "EmojiImage");
    expiredView = uibits::Find(sceneObject, "GiftItem_ExpiredView");
}

void GiftItem::SetData(const GiftItemInfo& info) {
    // Without this reset, a cell reused for another gift would still show the view of its former
    // type.
    for (const auto& part : {expiredView, selectView, avatarView, coinView, giftView, emojiView})
        uibits::SetActive(part, false);
    uibits::SetActive(selectView, info.status == GiftItemStatus::selected);
    uibits::SetActive(expiredView, info.status == GiftItemStatus::received);
    // The type decides how `data` is read: as the coin text, as an avatar's key, or as the front
    // part of an emoji's key.
    switch (info.type) {
        case GiftType::coin:
            uibits::SetActive(coinView, true);
            uibits::SetText(coinText, info.data);
            break;
        case GiftType::avatar:
            uibits::SetActive(avatarView, true);
            SetSprite(avatarImage, ResourcesManager::Instance().GetAvatar(info.data));
            break;
        case GiftType::gift:
            uibits::SetActive(giftView, true);
            break;
        case GiftType::emoji:
            uibits::SetActive(emojiView, true);
            // Adding "0" picks one emoji to stand for the set.
            SetSprite(emojiImage, ResourcesManager::Instance().GetEmoji(info.data + "0"));
            break;
    }
    uibits::SetText(giftName, info.name);
}
