#pragma once

#include <string>

#include "app/ui/BaseUI.h"

enum class PopupGiftType { emoji = 0, avatar = 1 };

// What the gift notice tells: an avatar or an emoji set that only a sign-in day gives.
struct PopupGiftInfo {
    PopupGiftType type = PopupGiftType::emoji;
    std::string imageName;  // the avatar's picture, or the prefix of the set's four emoji pictures
    int getDay = 0;
};

// The gift notice of the shop. It has no Back-key entry: only its buttons and background close it.
class PopupGiftUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "PopupGiftUI";
    engine::ObjectRef bg, infoText, okBtn, emojiView, avatarView, emojiImage0, emojiImage1, emojiImage2, emojiImage3,
        avatarImage, backBtn;

    void OnCreated() override;
    void RefreshUI(const PopupGiftInfo& info);
    void BackBtnOnclick() override;
};
