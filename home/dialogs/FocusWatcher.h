#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

// Tells a screen (a plain object, not a component) when the app loses or gains focus while its object is
// active: a rewarded video played by the Android side takes the focus away and gives it back.
class FocusWatcher : public engine::ComponentOf<FocusWatcher> {
public:
    std::string TypeName() const override { return "FocusWatcher"; }
    std::function<void(bool hasFocus)> onFocus;
    void OnFocus(bool hasFocus) override {
        if (onFocus) onFocus(hasFocus);
    }
};
