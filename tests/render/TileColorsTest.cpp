/*
 * Sets up a board and a piece in ScriptedRules, asks tileColors for the colour of each tile, and
 * compares the result with pictures drawn as text. The returned vector holds the well first and
 * the two 4 by 4 previews at heldPreviewFirst and nextPreviewFirst; pictureOf cuts one such block
 * out and turns it into rows of characters. In those rows '.' is an empty cell, 1 the ghost, 2 to
 * 8 the piece colours, and a to g the same values 1 to 7 dimmed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/TileColors.h"
#include "render/TileLayout.h"
#include "support/ScriptedRules.h"
#include "support/WellPicture.h"

namespace {

// The colour pass computes in floats; only the dimming multiplies, so a hair is enough.
constexpr float exact = 1e-6f;

// One state of the game and the well it should show. Column and row place the top-left corner of
// the piece's 4 by 4 picture, so they may be negative: the J at column 3, row -3 has its tiles in
// picture rows 2 and 3, which are well rows -1 and 0, and only row 0 shows, as "....555...". A row
// counts as completed with the ghost included: "234567.234" on row 19 has its gap at column 6
// filled by the ghost and is shown as "bcdefgabcd".
struct ColourCase {
    const char* name;
    BoardRows board;
    Piece piece;
    int column;
    int row;
    BoardRows shown;
};

void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.name;
}

// Shapes used below, rotation 0 unless said:
//   3 J            rows 2-3: ".5.." ".555"
//   0 straight, 1  column 3 of all four rows
//   6 T            rows 1-2: "..8." ".888", row 3 empty
const ColourCase colourCases[] = {
    {"GhostOnTheFloorAndCellsAboveTheWellLeftOut",
     {},
     Piece(3, 0),
     3,
     -3,
     {{0, "....555..."}, {18, "....1....."}, {19, "....111..."}}},
    {"GhostOnTheStack",
     {{17, "...44....."}, {18, "...44....."}, {19, "2.22222222"}},
     Piece(3, 0),
     3,
     5,
     {{7, "....5....."},
      {8, "....555..."},
      {15, "....1....."},
      {16, "....111..."},
      {17, "...44....."},
      {18, "...44....."},
      {19, "2.22222222"}}},
    {"PieceAlreadyRestingCoversItsGhost",
     {{17, "...44....."}, {18, "...44....."}, {19, "2.22222222"}},
     Piece(3, 0),
     3,
     13,
     {{15, "....5....."},
      {16, "....555..."},
      {17, "...44....."},
      {18, "...44....."},
      {19, "2.22222222"}}},
    {"PieceWhollyAboveTheWellStillHasItsGhost",
     {},
     Piece(0, 1),
     3,
     -4,
     {{16, "......1..."}, {17, "......1..."}, {18, "......1..."}, {19, "......1..."}}},
    {"CompletedRowsDimLockedAndGhostCellsButNotThePiece",
     {{17, "33........"}, {18, "234567.234"}, {19, "234567.234"}},
     Piece(0, 1),
     3,
     15,
     {{15, "......2..."},
      {16, "......2..."},
      {17, "33....2..."},
      {18, "bcdefg2bcd"},
      {19, "bcdefgabcd"}}},
    {"EmptyLowestPictureRowNearTheFloor",
     {{19, "2222...222"}},
     Piece(6, 0),
     3,
     10,
     {{11, ".....8...."}, {12, "....888..."}, {18, ".....1...."}, {19, "bbbbaaabbb"}}},
};

class TileColorsTest : public testing::TestWithParam<ColourCase> {};

TEST_P(TileColorsTest, WellShowsLockedCellsGhostDimmedRowsAndPiece) {
    const ColourCase& c = GetParam();
    ScriptedRules rules;
    rules.board = boardWithRows(c.board);
    rules.currentPiece = c.piece;
    rules.pieceColumn = c.column;
    rules.pieceRow = c.row;

    const std::vector<Vec3> colours = tileColors(rules);

    // 10 * 20 well tiles plus 4 * 4 for each of the two previews: 200 + 16 + 16. An ASSERT, since
    // the picture below is read out of this vector.
    ASSERT_EQ(colours.size(), 232u);
    EXPECT_EQ(pictureOf(10, 20, colours, 0, exact), wellPicture(c.shown));
}

INSTANTIATE_TEST_SUITE_P(States, TileColorsTest, testing::ValuesIn(colourCases),
                         [](const testing::TestParamInfo<ColourCase>& param) {
                             // The case name becomes part of the test name, so it must be unique
                             // and made of letters and digits.
                             return std::string(param.param.name);
                         });

// A plain TEST, which takes no parameter; the parameterised runs are registered under
// States/TileColorsTest, so the two do not mix.
TEST(TileColorsTest, HoldsTheNineColoursOfTheCellValues) {
    const float expected[9][3] = {
        {1.0f, 1.0f, 1.0f}, {0.7f, 0.7f, 0.7f}, {0.3f, 1.0f, 1.0f},
        {0.3f, 1.0f, 0.3f}, {1.0f, 0.3f, 0.3f}, {0.3f, 0.3f, 1.0f},
        {1.0f, 0.6f, 0.3f}, {1.0f, 1.0f, 0.3f}, {0.6f, 0.3f, 0.6f},
    };
    ASSERT_EQ(colorTable.size(), 9u);
    for (std::size_t index = 0; index < 9; ++index) {
        // Compared without tolerance, unlike the pictures: an entry that is merely close to its
        // literal fails.
        EXPECT_EQ(colorTable[index].x, expected[index][0]) << "index " << index;
        EXPECT_EQ(colorTable[index].y, expected[index][1]) << "index " << index;
        EXPECT_EQ(colorTable[index].z, expected[index][2]) << "index " << index;
    }
}

TEST(TileColorsTest, ShowHeldAndNextPicturesWhiteWhereEmpty) {
    ScriptedRules rules;
    rules.heldPiece = Piece(9, 1); // held pieces keep their rotation
    rules.nextPiece = Piece(13, 0);

    const std::vector<Vec3> colours = tileColors(rules);

    // The held piece is drawn in rotation 1, whereas the next piece below is in rotation 0. Both
    // pictures keep their empty rows, so a shape shifted inside its 4 by 4 block fails too.
    EXPECT_EQ(pictureOf(4, 4, colours, heldPreviewFirst, exact),
              (std::vector<std::string>{"..55", "....", "..5.", "..5."}));
    EXPECT_EQ(pictureOf(4, 4, colours, nextPreviewFirst, exact),
              (std::vector<std::string>{"....", "....", ".7.7", ".7.7"}));
}

} // namespace
