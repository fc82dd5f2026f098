#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "game/ShapeTable.h"

// The scene walks the table as one block: shape s, rotation r, row y, column x is element
// ((s * 4 + r) * 4 + y) * 4 + x.
static_assert(sizeof(ShapeTable) == sizeof(int[16][4][4][4]));

// Filled cells of a picture, (picture row, picture column) to colour, moved so that the
// topmost and the leftmost cells stand in row 0 and column 0.
using Cells = std::map<std::pair<int, int>, int>;

static Cells normalized(const Cells& cells) {
    int top = 4;
    int left = 4;
    for (const auto& [at, colour] : cells) {
        top = std::min(top, at.first);
        left = std::min(left, at.second);
    }
    Cells moved;
    for (const auto& [at, colour] : cells) {
        moved[{at.first - top, at.second - left}] = colour;
    }
    return moved;
}

static Cells filledCells(const ShapePicture& picture, int columnShift = 0) {
    Cells cells;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (picture[y][x] != 0) {
                cells[{y, x + columnShift}] = picture[y][x];
            }
        }
    }
    return cells;
}

// A quarter turn clockwise with rows counted downward: what stood to the right goes below.
static Cells turnedClockwise(const Cells& cells) {
    Cells turned;
    for (const auto& [at, colour] : cells) {
        turned[{at.second, 3 - at.first}] = colour;
    }
    return turned;
}

TEST(ShapeTable, EveryPictureHasFourCellsInItsShapesColour) {
    const int colourOfShape[shapeCount] = {2, 3, 4, 5, 6, 7, 8, 5, 6, 5, 6, 7, 7, 7, 3, 4};
    for (int shape = 0; shape < shapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            const Cells cells = filledCells(shapeTable[shape][rotation]);
            EXPECT_EQ(cells.size(), 4U) << "shape " << shape << " rotation " << rotation;
            for (const auto& [at, colour] : cells) {
                EXPECT_EQ(colour, colourOfShape[shape])
                    << "shape " << shape << " rotation " << rotation;
            }
        }
    }
}

TEST(ShapeTable, AnEnteringPieceShowsOnlyItsLowestCellsInRowZero) {
    for (int shape = 0; shape < shapeCount; ++shape) {
        int lowest = -100;
        for (const auto& [at, colour] : filledCells(shapeTable[shape][0])) {
            lowest = std::max(lowest, spawnRows[shape] + at.first);
        }
        EXPECT_EQ(lowest, 0) << "shape " << shape;
    }
}

TEST(ShapeTable, EachRotationIsThePreviousOneTurnedClockwise) {
    for (int shape = 0; shape < shapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            const Cells turned = turnedClockwise(filledCells(shapeTable[shape][rotation]));
            const Cells next = filledCells(shapeTable[shape][(rotation + 1) % 4]);
            EXPECT_EQ(normalized(turned), normalized(next))
                << "shape " << shape << " rotation " << rotation;
        }
    }
}

// Where a rotation sits in its box decides where the piece goes when it turns.
TEST(ShapeTable, RotationsSitInTheirBoxesAsPlayed) {
    struct Case {
        int shape;
        int from;
        int to;
        int columnShift; // the picture "to" is the picture "from" moved this many columns
    };
    const Case cases[] = {
        {5, 0, 1, 0},  {5, 0, 2, 0},  {5, 0, 3, 0}, // the square never moves
        {13, 0, 2, 0}, {13, 1, 3, 0},               // the split square has two pictures
        {0, 0, 2, 0},  {0, 1, 3, -3},               // the straight piece swings three columns
        {1, 0, 2, -1}, {2, 0, 2, -1}, {14, 0, 2, -1}, {15, 0, 2, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filledCells(shapeTable[c.shape][c.to]),
                  filledCells(shapeTable[c.shape][c.from], c.columnShift))
            << "shape " << c.shape << " rotation " << c.from << " to " << c.to;
    }
}
