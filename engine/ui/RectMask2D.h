#pragma once

#include "engine/core/Component.h"
#include "engine/ui/DrawRole.h"

namespace engine::ui {

// Clips the drawing and the hit tests of its descendants to its rectangle, with no graphic of its own.
class RectMask2D : public ComponentOf<RectMask2D> {
public:
    static constexpr DrawRole kDrawRole = DrawRole::RectMask;
    std::string TypeName() const override { return "RectMask2D"; }
};

}  // namespace engine::ui
