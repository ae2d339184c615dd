#pragma once

#include "engine/core/Event.h"

// What the result screens need of screens and controllers that live in other parts of the game (the rate
// dialog, the home controller): those derive from these alongside their own base, and the result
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

// "MainManager": the home controller.
class HomeController {
public:
    virtual ~HomeController() = default;
    // Whether something new waits in the shop.
    virtual bool ShowShopRedPoint() const = 0;
};
