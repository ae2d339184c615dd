#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises onClick when tapped while active and interactable.
class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    std::string TypeName() const override { return "Button"; }

    Button() = default;
    // A copy starts with no listeners: they were bound to the original.
    Button(const Button& other) : ComponentOf(other) {}

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A tap from code.
    void Press();
};

}  // namespace engine::ui
