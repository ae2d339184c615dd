/*
 * Does the arithmetic between pointer positions, cells and selections, without touching scene
 * objects or keeping state. FromCells derives pitch and edges from measured cells, and CellAt
 * turns a point into a cell with them. RaysFrom lists the cells in line with a start, SelectRun
 * cuts out the run nearest the pointer, and CapsuleFor and SelectionWord give that run its shape
 * and its word. Rows grow downwards while y grows upwards, so rows are counted from maxY.
 */
#include "board/BoardGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

std::string TwoDigits(int32_t n) { return n <= 9 && n >= 0 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

BoardGeometry BoardGeometry::FromCells(const Cells& cells) {
    const auto& [first, firstSize, right, below, last, lastSize, gridsPosition, gridsScale] = cells;
    BoardGeometry g;
    const float k = gridsScale;
    // The lower cell has the smaller y, so this order makes the pitch positive; CellAt refuses
    // every point when it is not.
    g.unitY = (first.y - below.y) * k;
    g.unitX = (right.x - first.x) * k;
    // A point p of the scaled "Grids" object lies at P + k x p in the layer root; scaling P as well would shift
    // every edge whenever the board is both moved (the notch) and scaled.
    g.maxY = gridsPosition.y + (first.y + firstSize.y / 2) * k;
    g.minX = gridsPosition.x + (first.x - firstSize.x / 2) * k;
    g.minY = gridsPosition.y + (last.y - lastSize.y / 2) * k;
    g.maxX = gridsPosition.x + (last.x + lastSize.x / 2) * k;
    return g;
}

std::optional<CellPos> BoardGeometry::CellAt(float x, float y) const {
    if (y > maxY || x >= maxX || x < minX || y < minY) return std::nullopt;
    // Written as a negated test so that a NaN pitch is refused along with zero and negative ones.
    if (!(unitY > 0) || !(unitX > 0)) return std::nullopt;
    // With maxY 500 and a pitch of 100, y = 250 gives 2.5, which is cut to row 2.
    const float row = (maxY - y) / unitY;
    const float column = (x - minX) / unitX;
    // Converting a float beyond the int32_t range is undefined, so such values are turned away
    // first.
    if (row >= 2147483647.0f || column >= 2147483647.0f) return std::nullopt;
    return CellPos{static_cast<int32_t>(row), static_cast<int32_t>(column)};
}

std::string GridName(int32_t row, int32_t column) { return "Grid" + TwoDigits(row) + TwoDigits(column); }

std::optional<CellPos> ParseGridName(const std::string& name) {
    // A name with a number above 99, such as "Grid10007", has nine characters and is not read
    // back.
    if (name.size() != 8 || name.compare(0, 4, "Grid") != 0) return std::nullopt;
    for (size_t i = 4; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    return CellPos{(name[4] - '0') * 10 + (name[5] - '0'), (name[6] - '0') * 10 + (name[7] - '0')};
}

Rays RaysFrom(CellPos start, int32_t ranksCount, const std::function<bool(CellPos)>& exists) {
    Rays rays;
    // Steps in RayKind order: right, left, rows growing, rows shrinking, then the four diagonals.
    static constexpr std::array<CellPos, 8> kSteps{
        {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
    // Distance grows with n, so each ray runs outwards from the start, and SelectRun can cut it at
    // an index.
    for (int32_t n = 0; n < ranksCount; ++n) {
        for (size_t r = 0; r < kSteps.size(); ++r) {
            const CellPos cell{start.row + kSteps[r].row * n, start.column + kSteps[r].column * n};
            if (exists(cell)) rays[r].push_back(cell);
        }
    }
    return rays;
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

std::vector<CellPos> SelectRun(const Rays& rays, CellPos pointerCell,
                               const std::function<engine::Vec2(CellPos)>& positionOf) {
    const engine::Vec2 target = positionOf(pointerCell);
    float best = 100000;
    size_t bestRay = 0;
    size_t bestIndex = 0;
    bool found = false;
    for (size_t r = 0; r < rays.size(); ++r) {
        for (size_t i = 0; i < rays[r].size(); ++i) {
            const float d = Distance(positionOf(rays[r][i]), target);
            // With the pointer on the start cell all eight rays tie at distance 0; the first one
            // wins and the run is that single cell.
            if (d < best) {
                best = d;
                bestRay = r;
                bestIndex = i;
                found = true;
            }
        }
    }
    if (!found) return {};
    return {rays[bestRay].begin(), rays[bestRay].begin() + static_cast<std::ptrdiff_t>(bestIndex) + 1};
}

CapsulePlacement CapsuleFor(engine::Vec2 first, engine::Vec2 last, float cellHeight) {
    CapsulePlacement c;
    c.position = {(first.x + last.x) / 2, (first.y + last.y) / 2};
    const engine::Vec2 d = last - first;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The unsigned angle between +x and the run; 0 for a single cell.
    float angle = 0;
    // The length test avoids dividing by zero for a single cell, and the clamp keeps rounding from
    // pushing acos out of its domain.
    if (length > 1e-15f) angle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 57.29578f;
    // acos gives 0 to 180 and loses the sign of y: a run by (100, -100) measures 45 and becomes
    // 315.
    c.angleDegrees = d.y > 0 ? angle : 360 - angle;
    // With a cell height of 100, a single cell gets 80 x 80 and a run of length 300 gets 380 x 80.
    c.size = {cellHeight - 20 + length, cellHeight - 20};
    return c;
}

std::string SelectionWord(const std::string& selected, const std::function<bool(const std::string&)>& isTarget) {
    std::string reversed(selected.rbegin(), selected.rend());
    // A drag over "TAC" counts as "CAT" if that is a target. Otherwise the letters come back
    // untested, so the result alone does not prove a hit.
    return isTarget(reversed) ? reversed : selected;
}
