#pragma once

#include "engine/core/Math.h"

namespace engine {

// A component with a tint that colour tweens can drive without knowing its type (images, texts). The component
// derives from both ComponentOf<...> and ColorTarget, so tweens find it in a subtree and follow its lifetime.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace engine
