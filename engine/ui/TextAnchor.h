#pragma once

namespace engine::ui {

// Where a text sits in its rectangle, or a block of cells in a grid: nine places, read row by row from the top.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine::ui
