#pragma once

#include "app/ui/BaseItem.h"
#include "shop/GiftItemInfo.h"

// One cell of the sign-in track: the gift (coins, an avatar, an emoji set or a gift box), its label, and whether it
// is today's, taken already or still to come.
class GiftItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "GiftItem";
    engine::ObjectRef giftName, selectView, avatarView, avatarImage, coinView, coinText, giftView, emojiView,
        emojiImage, expiredView;

    void OnCreated() override;
    void SetData(const GiftItemInfo& info);
};
