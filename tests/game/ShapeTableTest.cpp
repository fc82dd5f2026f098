/*
 * Checks the shape table and the spawn rows against a second, readable source: a text drawing of
 * the shapes in their rotations. cataloguePictures parses the drawing into one picture per shape
 * and rotation, and the first test compares these with shapeTable cell by cell. The other tests
 * read shapeTable and spawnRows directly; filledCells reduces a picture to a map of its filled
 * cells, which is then searched for its lowest row, or turned, shifted to the corner and compared
 * with the next rotation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/ShapeTable.h"

// The scene walks the table as one block: shape s, rotation r, row y, column x is element
// ((s * 4 + r) * 4 + y) * 4 + x.
static_assert(sizeof(ShapeTable) == sizeof(int[16][4][4][4]));

// Filled cells of a picture, (picture row, picture column) to colour, moved so that the
// topmost and the leftmost cells stand in row 0 and column 0.
using Cells = std::map<std::pair<int, int>, int>;

// Both minima start at 4, one past the largest picture index, so the first cell lowers them. Cells
// (2, 1) and (3, 1) become (0, 0) and (1, 0); an empty map comes back empty.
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

// Leaves out the zeros, so two results are equal when the same positions hold the same colours.
static Cells filledCells(const ShapePicture& picture) {
    Cells cells;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (picture[y][x] != 0) {
                cells[{y, x}] = picture[y][x];
            }
        }
    }
    return cells;
}

// A quarter turn clockwise with rows counted downward: what stood to the right goes below.
static Cells turnedClockwise(const Cells& cells) {
    // Row and column stay within 0 to 3: the top left cell (0, 0) goes to (0, 3), and the top
    // right cell (0, 3) to (3, 3).
    Cells turned;
    for (const auto& [at, colour] : cells) {
        turned[{at.second, 3 - at.first}] = colour;
    }
    return turned;
}

// The catalogue as the game's pieces are drawn: under each "shape" heading its four rotations
// side by side, rotation 0 first; a dot is an empty cell, a digit the cell's colour index.
const char* const catalogue = R"(
shape 0          shape 1          shape 2          shape 3
....  ...2  ....  2...   ....  ....  ....  ....   ....  ....  ....  ....   ....  ....  ....  ....
....  ...2  ....  2...   ....  ..3.  ....  .3..   ....  ...4  ....  ..4.   ....  ..55  ....  ...5
....  ...2  ....  2...   ..33  ..33  .33.  .33.   .44.  ..44  44..  .44.   .5..  ..5.  .555  ...5
2222  ...2  2222  2...   .33.  ...3  33..  ..3.   ..44  ..4.  .44.  .4..   .555  ..5.  ...5  ..55
shape 4                  shape 5                  shape 6
....  ....  ....  ....   ....  ....  ....  ....   ....  ....  ....  ....
....  ..6.  ....  ..66   ....  ....  ....  ....   ..8.  ..8.  ....  ..8.
...6  ..6.  .666  ...6   ..77  ..77  ..77  ..77   .888  ..88  .888  .88.
.666  ..66  .6..  ...6   ..77  ..77  ..77  ..77   ....  ..8.  ..8.  ..8.
shape 7                  shape 8                  shape 9                  shape 10
....  ....  ....  ....   ....  ....  ....  ....   ....  ..55  ....  ...5   ....  ..6.  ....  ..66
.5..  .5.5  .555  ...5   ...6  .6..  .666  .6.6   ....  ....  ....  ...5   ....  ..6.  ....  ....
....  .5..  ....  ...5   ....  .6..  ....  ...6   5...  ..5.  55.5  ....   ...6  ....  6.66  ...6
.555  .5..  ...5  .5.5   .666  .6.6  .6..  ...6   5.55  ..5.  ...5  ..55   66.6  ..66  6...  ...6
shape 11                 shape 12                 shape 13
....  ....  ....  ....   ....  ....  ....  ....   ....  ....  ....  ....
....  ...7  ....  ..77   ..7.  ....  ..77  ....   ....  ..77  ....  ..77
.7.7  ..7.  .77.  ...7   ...7  .7.7  ..7.  ..77   .7.7  ....  .7.7  ....
..77  ..77  .7.7  ..7.   ..77  .77.  ...7  .7.7   .7.7  ..77  .7.7  ..77
shape 14                 shape 15
....  ....  ....  ....   ....  ....  ....  ....
..33  .3..  .33.  3...   .44.  ...4  44..  ..4.
....  .3.3  ....  3.3.   ....  .4.4  ....  4.4.
.33.  ...3  33..  ..3.   ..44  .4..  .44.  4...)";

// The pictures of the catalogue above, by shape and rotation.
static std::map<std::pair<int, int>, ShapePicture> cataloguePictures() {
    std::map<std::pair<int, int>, ShapePicture> pictures;
    std::istringstream lines(catalogue);
    std::vector<int> shapes;
    int pictureRow = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // A heading starts a new block: its numbers tell which shapes the columns below belong to,
        // and the picture rows count from 0 again.
        if (line.rfind("shape", 0) == 0) {
            shapes.clear();
            for (std::string word; words >> word;) {
                int shape = 0;
                if (words >> shape) {
                    shapes.push_back(shape);
                }
            }
            pictureRow = 0;
            continue;
        }
        std::size_t picture = 0;
        for (std::string cells; words >> cells; ++picture) {
            // Four words in a row belong to one shape: the ninth word, index 8, is rotation 0 of
            // the third shape in the heading. The first row creates the picture filled with zeros;
            // later rows find the same entry.
            ShapePicture& drawn = pictures[{shapes.at(picture / 4), static_cast<int>(picture % 4)}];
            for (std::size_t x = 0; x < 4; ++x) {
                // A digit becomes its value, '7' - '0' = 7. The checked at() throws on a word
                // shorter than four characters or a fifth picture row, so a misdrawn catalogue
                // fails the test.
                drawn.at(static_cast<std::size_t>(pictureRow)).at(x) =
                    cells.at(x) == '.' ? 0 : cells.at(x) - '0';
            }
        }
        // Lines without words leave the row alone. The raw string begins with a line break, so the
        // first line read is such an empty one.
        pictureRow += picture > 0 ? 1 : 0;
    }
    return pictures;
}

TEST(ShapeTableTest, EveryPictureIsTheCataloguesCellForCell) {
    const auto pictures = cataloguePictures();
    // 16 shapes with 4 rotations each. Without this check a catalogue that parsed to nothing would
    // pass the loop below.
    ASSERT_EQ(pictures.size(), 64U);
    for (const auto& [at, picture] : pictures) {
        const auto& [shape, rotation] = at;
        EXPECT_EQ(
            shapeTable.at(static_cast<std::size_t>(shape)).at(static_cast<std::size_t>(rotation)),
            picture)
            << "shape " << shape << " rotation " << rotation;
    }
}

TEST(ShapeTableTest, SpawnRowsAreMinusThreeButMinusTwoForTheT) {
    const std::array<int, shapeCount> expected = {-3, -3, -3, -3, -3, -3, -2, -3,
                                                  -3, -3, -3, -3, -3, -3, -3, -3};
    EXPECT_EQ(spawnRows, expected);
}

TEST(ShapeTableTest, AnEnteringPieceShowsOnlyItsLowestCellsInRowZero) {
    for (int shape = 0; shape < shapeCount; ++shape) {
        // Lower than any sum of spawn row and picture row, so a shape without filled cells fails
        // too. For shape 6 the lowest filled picture row is 2 and -2 + 2 = 0; for the others it is
        // 3 and -3 + 3 = 0.
        int lowest = -100;
        for (const auto& [at, colour] : filledCells(shapeTable[shape][0])) {
            lowest = std::max(lowest, spawnRows[shape] + at.first);
        }
        EXPECT_EQ(lowest, 0) << "shape " << shape;
    }
}

TEST(ShapeTableTest, EachRotationIsThePreviousOneTurnedClockwise) {
    for (int shape = 0; shape < shapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            const Cells turned = turnedClockwise(filledCells(shapeTable[shape][rotation]));
            const Cells next = filledCells(shapeTable[shape][(rotation + 1) % 4]);
            // Compared without their place in the 4 by 4 box, since the table shifts pieces
            // between rotations: shape 0 turned from row 3 lands in column 0, while the table
            // draws its rotation 1 in column 3. Colours must still match.
            EXPECT_EQ(normalized(turned), normalized(next))
                << "shape " << shape << " rotation " << rotation;
        }
    }
}
