#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Switches the controls below it on and off together: while `interactable` is off, no button, toggle or input
// field under it answers a press. Its graphics still take hits, so a press on them goes nowhere else.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    std::string TypeName() const override { return "CanvasGroup"; }
    bool interactable = true;
};

}  // namespace engine::ui
