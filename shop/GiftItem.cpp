/*
 * Draws one cell of the sign-in track from a GiftItemInfo. OnCreated binds the parts, and SetData
 * then shows the one view that fits the gift's kind, plus the mark for its status.
 */
#include "shop/GiftItem.h"

#include "app/services/ResourcesManager.h"
#include "engine/ui/Image.h"

namespace {

void SetSprite(const engine::ObjectRef& ref, const engine::ui::SpritePtr& sprite) {
    engine::SceneObject* obj = ref.Get();
    auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
    // Without a sprite the image keeps the picture it had.
    if (image && sprite) image->sprite = sprite;
}

}  // namespace

void GiftItem::OnCreated() {
    BaseItem::OnCreated();
    giftName = Bind(sceneObject, "GiftItem_Name");
    selectView = Bind(sceneObject, "GiftItem_SelectView");
    avatarView = Bind(sceneObject, "AvatarView");
    avatarImage = Bind(avatarView, "AvatarImage");
    coinView = Bind(sceneObject, "CoinView");
    coinText = Bind(coinView, "CoinText");
    giftView = Bind(sceneObject, "GiftView");
    emojiView = Bind(sceneObject, "EmojiView");
    emojiImage = Bind(emojiView, "EmojiImage");
    expiredView = Bind(sceneObject, "GiftItem_ExpiredView");
}

void GiftItem::SetData(const GiftItemInfo& info) {
    // Everything is hidden first, so a cell that is filled again keeps no view or mark from its
    // former gift.
    for (const auto& part : {expiredView, selectView, avatarView, coinView, giftView, emojiView})
        SetActive(part, false);
    SetActive(selectView, info.status == GiftItemStatus::selected);
    SetActive(expiredView, info.status == GiftItemStatus::received);
    switch (info.type) {
        case GiftType::coin:
            SetActive(coinView, true);
            SetText(coinText, info.data);
            break;
        case GiftType::avatar:
            SetActive(avatarView, true);
            SetSprite(avatarImage, ResourcesManager::Instance().GetAvatar(info.data));
            break;
        case GiftType::gift:
            SetActive(giftView, true);
            break;
        case GiftType::emoji:
            SetActive(emojiView, true);
            // The data is only a prefix, and the set's first picture stands for the whole set:
            // "emoji_8_" loads "emoji_8_0".
            SetSprite(emojiImage, ResourcesManager::Instance().GetEmoji(info.data + "0"));
            break;
    }
    SetText(giftName, info.name);
}
