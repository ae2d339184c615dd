#pragma once

#include <string>

#include "app/ui/BaseUI.h"

enum class BubbleUIType { Default = 0, EmojiCallBack = 1, CoinCallBack = 2 };

// The short toast that announces a gain or a one-line notice. It stands at full size for 0.5 s, shrinks away
// over 1 s and hides itself; a toast asked for while one runs takes the new face and text and keeps the timing.
class BubbleUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "BubbleUI";
    engine::ObjectRef infoText, coinText;
    // No show-and-shrink is running.
    bool isComplete = true;

    BubbleUI();
    // Shows the toast over everything and gives it its face.
    static void Toast(BubbleUIType type, const std::string& info);

    void OnCreated() override;
    void Active() override;
    void Hide() override;
    // Default: the info in capitals; EmojiCallBack: the completed-purchase picture; CoinCallBack: the info as it
    // stands ("+120").
    void SetType(BubbleUIType type, const std::string& info);
};
