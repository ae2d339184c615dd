/*
 * Turns the active children into a grid: SetLayout collects them, derives how many cells go on
 * each axis, measures the block they fill and writes a size and anchored position into each child.
 * PreferredSize works from the child count and the constraint alone and does not read the current
 * rectangle. Both use the same child list, so an inactive child leaves no hole in the grid. No
 * result is cached, so a changed field takes effect at the next call.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

namespace {

// Division rounded up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// Child placement along one axis measured from the parent's left (axis 0) or top (axis 1) edge.
void SetChildAlongAxis(RectTransform& rt, int axis, float pos, float size) {
    // With both anchors on the parent's upper-left corner, sizeDelta is the size itself and
    // anchoredPosition is measured from that corner.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {0, 1};
    if (axis == 0) {
        rt.sizeDelta.x = size;
        // The anchored position is that of the pivot: pos 20, size 100 and pivot 0.5 give 20 + 50
        // = 70.
        rt.anchoredPosition.x = pos + size * rt.pivot.x;
    } else {
        rt.sizeDelta.y = size;
        // y grows upwards while pos runs down from the top, hence the signs: pos 20, size 100 and
        // pivot 0.5 give -20 - 50 = -70.
        rt.anchoredPosition.y = -pos - size * (1 - rt.pivot.y);
    }
}

}  // namespace

std::vector<RectTransform*> GridLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    SceneObject* o = sceneObject();
    if (!o) return out;
    for (size_t i = 0; i < o->childCount(); ++i) {
        SceneObject* ch = o->GetChild(i);
        if (ch->activeSelf() && !ch->IsDestroyed() && ch->rectTransform()) out.push_back(ch->rectTransform());
    }
    return out;
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = std::max(1, CeilDiv(n, cols));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = std::max(1, CeilDiv(n, rows));
    } else {
        // Without a constraint the grid is made nearly square: 5 children give 3 columns and 2
        // rows.
        cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        rows = std::max(1, CeilDiv(n, cols));
    }
    // Each cell brings one spacing, so the last one is taken off: 3 columns of 100 with spacing 10
    // need 330 - 10 = 320 plus the padding.
    return {static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(cols) - spacing.x,
            static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y};
}

void GridLayoutGroup::SetLayout() {
    SceneObject* o = sceneObject();
    if (!o || !o->rectTransform()) return;
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Rect r = o->rectTransform()->rect();

    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        // The added spacing makes up for the gap the last cell does not need: width 320, cell 100
        // and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps rounding from losing a column
        // that fits exactly.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (r.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (r.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                           (cellSize.y + spacing.y))));
    }

    // Corner values split into a right bit and a lower bit: LowerLeft is 2, so cornerX is 0 and
    // cornerY is 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellCountX;
        // Counts shrink to the cells in use, so that alignment moves the real block: 2 children
        // with room for 5 columns count as 2.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, perMainAxis));
    }

    float requiredX = static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
    float requiredY = static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
    int align = static_cast<int>(childAlignment);
    // The remainder 0, 1 or 2 becomes 0, 0.5 or 1 of the free width. When the block is wider than
    // the room, the free width is negative and a centred block sticks out on both sides.
    float startX = static_cast<float>(padding.left) + (r.width - requiredX - static_cast<float>(padding.horizontal())) *
                                                          static_cast<float>(align % 3) * 0.5f;
    float startY = static_cast<float>(padding.top) + (r.height - requiredY - static_cast<float>(padding.vertical())) *
                                                         static_cast<float>(align / 3) * 0.5f;

    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors inside the used block: with 3 columns, cell 0 becomes 2, so a short last row
        // fills from the right.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                          startX + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                          startY + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

}  // namespace engine::ui
