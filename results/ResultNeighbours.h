#pragma once

#include "engine/core/Event.h"

// What the result screens need of screens and controllers that live in other parts of the game (the rate
// dialog, the shop, the home controller): those derive from these alongside their own base, and the result
// screens reach them through a cast of the screen or controller found by name, so a missing one answers null
// and nothing runs.

// "RateUI": the rate-us dialog. The opener adds its handlers after every show; the dialog drops them when it hides.
class RateDialog {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "RateUI";
    virtual ~RateDialog() = default;
    engine::Event<> onRateBtnOnlick;
    engine::Event<> onLaterBtnOnlick;
    engine::Event<> onNeverBtnOnlick;
};

// "ShopUI": the emoji and avatar shop; `type` is the page (0 emoji, 1 avatars). Its red-dot event is raised
// whenever what the dot means may have changed.
class ShopPage {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "ShopUI";
    virtual ~ShopPage() = default;
    virtual void SetData(int type) = 0;
    static inline engine::Event<> onRedPointNeedRefresh;
};

// "MainManager": the home controller.
class HomeController {
public:
    virtual ~HomeController() = default;
    // Whether something new waits in the shop.
    virtual bool ShowShopRedPoint() const = 0;
};
