#pragma once

#include "results/BaseShareUI.h"

// The card with fixed artwork, shared from the failure screen.
class ShareMainUI : public BaseShareUI {
public:
    static constexpr const char* kTemplateName = "ShareMainUI";
    static constexpr float kReadHeight = 1920;
    void RefreshUI();
};
