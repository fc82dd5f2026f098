#include "game/ShapeTable.h"

#include <stdexcept>

// The pictures as players see them: the four rotations of a shape side by side, six characters
// apart; '.' is empty, a digit is a filled cell of that colour. Where each rotation sits inside
// its box is part of the game (turning the straight piece twice moves it three columns), so the
// table is kept cell for cell rather than computed by turning rotation 0.
// clang-format off
static constexpr const char* shapePictures[shapeCount][4] = {
    // 0: straight four
    {"....  ...2  ....  2...",
     "....  ...2  ....  2...",
     "....  ...2  ....  2...",
     "2222  ...2  2222  2..."},
    // 1: S
    {"....  ....  ....  ....",
     "....  ..3.  ....  .3..",
     "..33  ..33  .33.  .33.",
     ".33.  ...3  33..  ..3."},
    // 2: Z
    {"....  ....  ....  ....",
     "....  ...4  ....  ..4.",
     ".44.  ..44  44..  .44.",
     "..44  ..4.  .44.  .4.."},
    // 3: J
    {"....  ....  ....  ....",
     "....  ..55  ....  ...5",
     ".5..  ..5.  .555  ...5",
     ".555  ..5.  ...5  ..55"},
    // 4: L
    {"....  ....  ....  ....",
     "....  ..6.  ....  ..66",
     "...6  ..6.  .666  ...6",
     ".666  ..66  .6..  ...6"},
    // 5: square
    {"....  ....  ....  ....",
     "....  ....  ....  ....",
     "..77  ..77  ..77  ..77",
     "..77  ..77  ..77  ..77"},
    // 6: T
    {"....  ....  ....  ....",
     "..8.  ..8.  ....  ..8.",
     ".888  ..88  .888  .88.",
     "....  ..8.  ..8.  ..8."},
    // 7: J with its upright cell lifted a row
    {"....  ....  ....  ....",
     ".5..  .5.5  .555  ...5",
     "....  .5..  ....  ...5",
     ".555  .5..  ...5  .5.5"},
    // 8: L with its upright cell lifted a row
    {"....  ....  ....  ....",
     "...6  .6..  .666  .6.6",
     "....  .6..  ....  ...6",
     ".666  .6.6  .6..  ...6"},
    // 9: J split after its upright pair
    {"....  ..55  ....  ...5",
     "....  ....  ....  ...5",
     "5...  ..5.  55.5  ....",
     "5.55  ..5.  ...5  ..55"},
    // 10: L split after its upright pair
    {"....  ..6.  ....  ..66",
     "....  ..6.  ....  ....",
     "...6  ....  6.66  ...6",
     "66.6  ..66  6...  ...6"},
    // 11: square with its top-left cell moved left
    {"....  ....  ....  ....",
     "....  ...7  ....  ..77",
     ".7.7  ..7.  .77.  ...7",
     "..77  ..77  .7.7  ..7."},
    // 12: square with its top-left cell moved up
    {"....  ....  ....  ....",
     "..7.  ....  ..77  ....",
     "...7  .7.7  ..7.  ..77",
     "..77  .77.  ...7  .7.7"},
    // 13: square split into two upright pairs
    {"....  ....  ....  ....",
     "....  ..77  ....  ..77",
     ".7.7  ....  .7.7  ....",
     ".7.7  ..77  .7.7  ..77"},
    // 14: S with its halves a row apart
    {"....  ....  ....  ....",
     "..33  .3..  .33.  3...",
     "....  .3.3  ....  3.3.",
     ".33.  ...3  33..  ..3."},
    // 15: Z with its halves a row apart
    {"....  ....  ....  ....",
     ".44.  ...4  44..  ..4.",
     "....  .4.4  ....  4.4.",
     "..44  .4..  .44.  4..."},
};
// clang-format on

// Evaluated by the compiler: a stray character in a picture stops the build.
static constexpr ShapeTable parsePictures() {
    ShapeTable table{};
    for (int shape = 0; shape < shapeCount; ++shape) {
        for (int row = 0; row < 4; ++row) {
            const char* line = shapePictures[shape][row];
            for (int rotation = 0; rotation < 4; ++rotation) {
                for (int column = 0; column < 4; ++column) {
                    const char c = line[rotation * 6 + column];
                    if (c != '.' && (c < '2' || c > '8')) {
                        throw std::logic_error("bad cell in a shape picture");
                    }
                    table[shape][rotation][row][column] = c == '.' ? 0 : c - '0';
                }
            }
        }
    }
    return table;
}

constexpr ShapeTable shapeTable = parsePictures();

constexpr std::array<int, shapeCount> spawnRows = {-3, -3, -3, -3, -3, -3, -2, -3,
                                                   -3, -3, -3, -3, -3, -3, -3, -3};
