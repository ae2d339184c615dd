#include <gtest/gtest.h>

#include "board/BoardGeometry.h"

namespace {

// The cells of a 10-row, 8-across board as the single-player screen lays them out: 135 units, the top row at
// (across - 1) x 135 / 2 + 150.
constexpr int kRows = 10;
constexpr int kAcross = 8;
constexpr float kCell = 135;
engine::Vec2 CellCentre(CellPos c) {
    return {kCell * static_cast<float>(c.column) - (kAcross - 1) * kCell / 2,
            kCell * static_cast<float>((kAcross - 1) - c.row) - (kAcross - 1) * kCell / 2 + 150};
}
bool OnBoard(CellPos c) { return c.row >= 0 && c.row < kRows && c.column >= 0 && c.column < kAcross; }

BoardGeometry TallBoard(engine::Vec2 gridsPosition = {0, 0}, float scale = 1) {
    const engine::Vec2 size{kCell, kCell};
    return BoardGeometry::FromCells({.first = CellCentre({0, 0}),
                                     .firstSize = size,
                                     .right = CellCentre({0, 1}),
                                     .below = CellCentre({1, 0}),
                                     .last = CellCentre({kRows - 1, kAcross - 1}),
                                     .lastSize = size,
                                     .gridsPosition = gridsPosition,
                                     .gridsScale = scale});
}

TEST(BoardGeometryTest, EdgesAndPitchOfATallBoard) {
    const BoardGeometry g = TallBoard();
    EXPECT_FLOAT_EQ(g.unitY, 135);
    EXPECT_FLOAT_EQ(g.unitX, 135);
    EXPECT_FLOAT_EQ(g.maxY, 690);
    EXPECT_FLOAT_EQ(g.minX, -540);
    EXPECT_FLOAT_EQ(g.minY, -660);
    EXPECT_FLOAT_EQ(g.maxX, 540);

    // Moved and scaled: the edges are the board's own, scaled, then moved.
    const BoardGeometry moved = TallBoard({10, -100}, 0.5f);
    EXPECT_FLOAT_EQ(moved.unitY, 67.5f);
    EXPECT_FLOAT_EQ(moved.maxY, 245);
    EXPECT_FLOAT_EQ(moved.minX, -260);
    EXPECT_FLOAT_EQ(moved.minY, -430);
    EXPECT_FLOAT_EQ(moved.maxX, 280);
}

TEST(BoardGeometryTest, CellUnderThePointer) {
    const BoardGeometry g = TallBoard();
    struct Case {
        float x, y;
        std::optional<CellPos> cell;
    };
    const Case cases[] = {
        {-540, 690, CellPos{0, 0}},  // top and left edges belong to the board
        {-1, 0, CellPos{5, 3}},      // truncated toward zero
        {539.9f, -659, CellPos{9, 7}},
        {539.9f, -660, CellPos{10, 7}},  // the bottom edge: a row the index does not
                                         // hold
        {540, 0, std::nullopt},          // the right edge does not
        {0, 690.1f, std::nullopt},
        {-540.1f, 0, std::nullopt},
        {0, -660.1f, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(g.CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;

    BoardGeometry flat = g;
    flat.unitY = 0;  // a board of one row has no row pitch
    EXPECT_EQ(flat.CellAt(0, 0), std::nullopt);
}

TEST(BoardGeometryTest, GridNames) {
    EXPECT_EQ(GridName(0, 0), "Grid0000");
    EXPECT_EQ(GridName(1, 7), "Grid0107");
    EXPECT_EQ(GridName(12, 9), "Grid1209");
    EXPECT_EQ(ParseGridName("Grid1209"), (CellPos{12, 9}));
    EXPECT_EQ(ParseGridName("Grid12a9"), std::nullopt);
    EXPECT_EQ(ParseGridName("LetterItem"), std::nullopt);
}

TEST(BoardGeometryTest, RaysStopAtTheEdgesAndReachTheLongerSide) {
    Rays rays = RaysFrom({0, 0}, 10, OnBoard);
    EXPECT_EQ(rays[static_cast<size_t>(RayKind::Right)].size(), 8u);
    EXPECT_EQ(rays[static_cast<size_t>(RayKind::Up)].size(), 10u);
    EXPECT_EQ(rays[static_cast<size_t>(RayKind::Left)], (std::vector<CellPos>{{0, 0}}));
    EXPECT_EQ(rays[static_cast<size_t>(RayKind::RightDown)].back(), (CellPos{7, 7}));
    // A wide board of 8 rows and 10 across: with the longer side as the ray length a row can be selected in full.
    auto wide = [](CellPos c) { return c.row >= 0 && c.row < 8 && c.column >= 0 && c.column < 10; };
    EXPECT_EQ(RaysFrom({0, 0}, 10, wide)[static_cast<size_t>(RayKind::Right)].size(), 10u);
    EXPECT_EQ(RaysFrom({0, 0}, 8, wide)[static_cast<size_t>(RayKind::Right)].size(), 8u);
}

TEST(BoardGeometryTest, SelectionSnapsToTheNearestRayCell) {
    const CellPos start{4, 4};
    const Rays rays = RaysFrom(start, 10, OnBoard);
    struct Case {
        CellPos pointer;
        std::vector<CellPos> run;
    };
    const Case cases[] = {
        {{4, 7}, {{4, 4}, {4, 5}, {4, 6}, {4, 7}}},  // right
        {{4, 2}, {{4, 4}, {4, 3}, {4, 2}}},          // left
        {{6, 4}, {{4, 4}, {5, 4}, {6, 4}}},          // down the screen
        {{2, 4}, {{4, 4}, {3, 4}, {2, 4}}},          // up the screen
        {{2, 6}, {{4, 4}, {3, 5}, {2, 6}}},          // up-right
        {{6, 6}, {{4, 4}, {5, 5}, {6, 6}}},          // down-right
        {{2, 2}, {{4, 4}, {3, 3}, {2, 2}}},          // up-left
        {{6, 2}, {{4, 4}, {5, 3}, {6, 2}}},          // down-left
        {{4, 4}, {{4, 4}}},                          // on the start: the right ray at distance 0
        // Off every ray: (6,6) and (7,7) are both 135 away, the earlier cell of the ray stands.
        {{6, 7}, {{4, 4}, {5, 5}, {6, 6}}},
        // (6,4) down the screen and (5,5), (6,6) down-right are all 135 away: the earlier ray wins.
        {{6, 5}, {{4, 4}, {5, 4}, {6, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectRun(rays, c.pointer, CellCentre), c.run) << c.pointer.row << "," << c.pointer.column;
    EXPECT_TRUE(SelectRun(Rays{}, {0, 0}, CellCentre).empty());
}

TEST(BoardGeometryTest, CapsuleBetweenFirstAndLastCell) {
    struct Case {
        engine::Vec2 last;
        float angle;
    };
    const Case cases[] = {{{270, 0}, 360},    {{0, 270}, 90},     {{-270, 0}, 180},
                          {{270, -270}, 315}, {{-270, 270}, 135}, {{0, 0}, 360}};
    for (const Case& c : cases) {
        CapsulePlacement p = CapsuleFor({0, 0}, c.last, 135);
        EXPECT_NEAR(p.angleDegrees, c.angle, 1e-3) << c.last.x << "," << c.last.y;
        EXPECT_FLOAT_EQ(p.position.x, c.last.x / 2);
        EXPECT_FLOAT_EQ(p.size.x, 115 + Distance({0, 0}, c.last));
        EXPECT_FLOAT_EQ(p.size.y, 115);
    }
}

TEST(BoardGeometryTest, SelectionReadsEitherWay) {
    auto targets = [](const std::string& w) { return w == "CAT" || w == "TOP" || w == "POT"; };
    EXPECT_EQ(SelectionWord("CAT", targets), "CAT");
    EXPECT_EQ(SelectionWord("TAC", targets), "CAT");
    // Both a word and its reverse are targets: the selection counts for the one read backwards.
    EXPECT_EQ(SelectionWord("TOP", targets), "POT");
    EXPECT_EQ(SelectionWord("DOG", targets), "DOG");
}

}  // namespace
