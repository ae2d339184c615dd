#pragma once

#include "engine/core/Component.h"
#include "engine/ui/DrawRole.h"

namespace engine::ui {

// Clips the drawing and the hit tests of everything below it to its rectangle. The object's own graphic is
// drawn only with showMaskGraphic, but it takes hits either way.
class Mask : public ComponentOf<Mask> {
public:
    static constexpr DrawRole kDrawRole = DrawRole::Mask;
    std::string TypeName() const override { return "Mask"; }
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
