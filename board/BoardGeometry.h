#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// A cell by its row (from the top) and column (from the left).
struct CellPos {
    int32_t row = 0;
    int32_t column = 0;
    friend bool operator==(CellPos a, CellPos b) = default;
};

// The eight selection rays in the order the nearest cell is looked for; ties go to the earlier ray. "Up" in
// `upGridList` is growing row number, that is downwards on the screen.
enum class RayKind : int32_t { Right, Left, Up, Down, RightUp, RightDown, LeftUp, LeftDown };
using Rays = std::array<std::vector<CellPos>, 8>;

// The capsule behind a selection, in the local space of the cells.
struct CapsulePlacement {
    engine::Vec2 position;
    float angleDegrees = 0;
    engine::Vec2 size;
};

// The pointer-space geometry of a board: row and column pitch and the outer edges, in the local space of the
// layer root the pointer is read in. Everything here is plain arithmetic, so two devices agree on it.
struct BoardGeometry {
    float unitY = 0;
    float unitX = 0;
    float maxY = 0;
    float minY = 0;
    float maxX = 0;
    float minX = 0;

    // What the board's cells tell of it: local centres and sizes of cells in "WordGrid" (the first cell, the one
    // right of it, the one below it and the last), and the position and x scale of its parent "Grids".
    struct Cells {
        engine::Vec2 first, firstSize;
        engine::Vec2 right, below;
        engine::Vec2 last, lastSize;
        engine::Vec2 gridsPosition{0, 0};
        float gridsScale = 1;
    };
    static BoardGeometry FromCells(const Cells& cells);

    // The row and column under a point; none off the board (the top and left edges belong to it, the right edge
    // does not, the bottom edge does) or when the pitch is not positive.
    std::optional<CellPos> CellAt(float x, float y) const;
};

// "Grid" + two-digit row + two-digit column ("Grid0107"); numbers above 99 are written in full.
std::string GridName(int32_t row, int32_t column);
// Row and column read back from a cell name; none when the name is not of that form.
std::optional<CellPos> ParseGridName(const std::string& name);

// The eight rays from a start cell, each starting with it and holding at most `ranksCount` cells; positions
// for which `exists` is false (off the board) are skipped.
Rays RaysFrom(CellPos start, int32_t ranksCount, const std::function<bool(CellPos)>& exists);

// The cells from the start to the ray cell nearest the cell under the pointer (distances between local
// positions; only a strictly nearer cell replaces the best so far); empty when the rays are empty.
std::vector<CellPos> SelectRun(const Rays& rays, CellPos pointerCell,
                               const std::function<engine::Vec2(CellPos)>& positionOf);

// The capsule between the first and last selected cells: centred between them, turned by the angle from +x
// (360 minus it unless the run points upward), (h - 20 + distance) wide and h - 20 high.
CapsulePlacement CapsuleFor(engine::Vec2 first, engine::Vec2 last, float cellHeight);

float Distance(engine::Vec2 a, engine::Vec2 b);

// The word a selection counts for: its reverse when that is a target (so a run read backwards wins), else the
// letters as selected.
std::string SelectionWord(const std::string& selected, const std::function<bool(const std::string&)>& isTarget);
