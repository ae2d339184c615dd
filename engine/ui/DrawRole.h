#pragma once

namespace engine::ui {

// What a component type is to drawing, declared by the type as `kDrawRole` and read by the draw list from the
// component's hooks (Component::kDrawRoleShift) with no cast.
enum class DrawRole : unsigned char { Other, Graphic, Canvas, Mask, RectMask };

}  // namespace engine::ui
