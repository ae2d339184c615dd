#pragma once

#include <string>

#include "engine/core/Component.h"

// Widens the gap between the letters of the text on its object: letter k (from 0) is drawn k * _textSpacing
// local units to the right of its place. The offset holds only while the component is active.
class TextSpacing : public engine::ComponentOf<TextSpacing> {
public:
    std::string TypeName() const override { return "TextSpacing"; }

    float _textSpacing = 1;

    // Sets the spacing and hands it to the text at once when the component is active.
    void SetSpacing(float spacing);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Apply(float spacing);
};
