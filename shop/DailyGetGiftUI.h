#pragma once

#include <vector>

#include "app/ui/BaseUI.h"
#include "shop/GiftItemInfo.h"

// The reveal of a sign-in gift that is not coins: the avatar, the emoji set or the categories a gift box unlocked.
// The gift is in the saved record before this screen opens; it only shows it.
class DailyGetGiftUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "DailyGetGiftUI";
    engine::ObjectRef giftView, emojiView, avatarView, categoriesImage0, categoriesImage1, categoriesImage2,
        emojiImage0, emojiImage1, emojiImage2, emojiImage3, avatarImage, getBtn_Gift, getBtn_Emoji, getBtn_Avatar;
    GiftItemInfo info;

    void OnCreated() override;
    void BackBtnOnclick() override;
    // Starts the reveal of its kind; `unlocked` are the category positions a gift box opened, in the order drawn.
    void RefreshUI(const GiftItemInfo& gift, const std::vector<int>& unlocked = {});
    void GetBtnOnlick();
};
