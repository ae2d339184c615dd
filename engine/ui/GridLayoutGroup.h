#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Places the active children of its object in cells of cellSize with spacing between them, line by line from
// startCorner, the block aligned by childAlignment inside the padded rectangle. Children get upper-left anchors.
class GridLayoutGroup : public ComponentOf<GridLayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    static constexpr bool kTakesPartInLayout = true;
    static constexpr bool kPlacesChildren = true;  // a child moved by other code is put back by the next pass
    std::string TypeName() const override { return "GridLayoutGroup"; }

    RectOffset padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Positions the children now.
    void SetLayout();
    // The size the children need with the padding (what a content size fitter gives it).
    Vec2 PreferredSize() const;
    // Children that take part: active, with a rectangle.
    std::vector<RectTransform*> LayoutChildren() const;

private:
    LayoutComponentCounter m_layoutCounter;
};

}  // namespace engine::ui
