/*
 * Shows how many sign-in days an avatar or emoji set takes. OnCreated binds the views and wires
 * the ways to close, then RefreshUI fills the notice for one gift; the texts and pictures come
 * from that call.
 */
#include "shop/PopupGiftUI.h"

#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/ui/UIManager.h"
#include "engine/ui/Image.h"

void PopupGiftUI::OnCreated() {
    BaseUI::OnCreated();
    bg = Bind(sceneObject, "BackGround");
    infoText = Bind(sceneObject, "PopupGiftUI_InfoText");
    okBtn = Bind(sceneObject, "OKBtn");
    backBtn = Bind(sceneObject, "BackBtn");
    emojiView = Bind(sceneObject, "EmojiView");
    avatarView = Bind(sceneObject, "AvatarView");
    emojiImage0 = Bind(sceneObject, "EmojiView/EmojiImage0");
    emojiImage1 = Bind(sceneObject, "EmojiView/EmojiImage1");
    emojiImage2 = Bind(sceneObject, "EmojiView/EmojiImage2");
    emojiImage3 = Bind(sceneObject, "EmojiView/EmojiImage3");
    avatarImage = Bind(sceneObject, "AvatarView/AvatarImage/AvatarIn");
    // The background, the OK button and the back button all end in the same close, so its sound
    // and effect are set in one place.
    OnTap(bg, [this] { BackBtnOnclick(); });
    OnClick(okBtn, [this] { BackBtnOnclick(); });
    OnClick(backBtn, [this] { BackBtnOnclick(); });
}

void PopupGiftUI::RefreshUI(const PopupGiftInfo& info) {
    auto& resources = ResourcesManager::Instance();
    const std::string day = std::to_string(info.getDay);
    if (info.type == PopupGiftType::avatar) {
        // Both views are switched each time, since the notice may last have shown the other kind.
        SetActive(emojiView, false);
        SetActive(avatarView, true);
        auto sprite = resources.GetAvatar(info.imageName);
        if (auto img = ImageOf(avatarImage); img && sprite) img->sprite = sprite;
        SetText(infoText, "Sign in for " + day + " days to get this avatar");
    } else if (info.type == PopupGiftType::emoji) {
        SetActive(emojiView, true);
        SetActive(avatarView, false);
        // The order matters: position i receives picture i of the set, so the prefix "emoji_D0_"
        // loads "emoji_D0_0" to "emoji_D0_3".
        const engine::ObjectRef* images[] = {&emojiImage0, &emojiImage1, &emojiImage2, &emojiImage3};
        for (int i = 0; i < 4; ++i) {
            auto sprite = resources.GetEmoji(info.imageName + std::to_string(i));
            if (auto img = ImageOf(*images[i]); img && sprite) img->sprite = sprite;
        }
        SetText(infoText, "Sign in for " + day + " days to get this emoji");
    }
}

void PopupGiftUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("PopupGiftUI", UIEffect::RightOut);
}
