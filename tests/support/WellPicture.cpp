/*
 * Translates between tile colours and the characters tests write for them. colourOfCell holds the
 * mapping, and cellOfColour inverts it by trying each character's colour in turn. Both pictureOf
 * forms read colours through cellOfColour, top row first, so their result compares directly with
 * what wellPicture builds from the expected rows.
 */
#include "support/WellPicture.h"

#include <cmath>
#include <stdexcept>

#include "game/Board.h"
#include "render/TileColors.h"

namespace {

// Each character here must be one colourOfCell accepts, or the search throws. Where the tolerance
// lets several match, the earliest wins, not the nearest.
constexpr const char* cellCharacters = ".12345678abcdefgh";
constexpr float dimmed = 0.6f;

} // namespace

Vec3 colourOfCell(char cell) {
    if (cell == '.') {
        return colorTable[0];
    }
    if (cell >= '1' && cell <= '8') {
        return colorTable[cell - '0'];
    }
    if (cell >= 'a' && cell <= 'h') {
        // 'c' gives entry 'c' - 'a' + 1 = 3, the dimmed form of '3'.
        const Vec3 full = colorTable[cell - 'a' + 1];
        return {full.x * dimmed, full.y * dimmed, full.z * dimmed};
    }
    throw std::invalid_argument(std::string("not a cell character: ") + cell);
}

char cellOfColour(const Vec3& colour, float tolerance) {
    for (const char* cell = cellCharacters; *cell != '\0'; ++cell) {
        const Vec3 candidate = colourOfCell(*cell);
        if (std::fabs(colour.x - candidate.x) <= tolerance &&
            std::fabs(colour.y - candidate.y) <= tolerance &&
            std::fabs(colour.z - candidate.z) <= tolerance) {
            return *cell;
        }
    }
    return '?';
}

std::vector<std::string> wellPicture(const BoardRows& rows) {
    std::vector<std::string> picture(boardRows, std::string(boardColumns, '.'));
    for (const auto& [row, text] : rows) {
        // The row is checked before its cast, which would turn a negative one into a huge index.
        if (row < 0 || row >= boardRows || text.size() != static_cast<std::size_t>(boardColumns)) {
            throw std::invalid_argument("not a row of the well: " + text);
        }
        picture[static_cast<std::size_t>(row)] = text;
    }
    return picture;
}

std::vector<std::string> pictureOf(int columns, int rows,
                                   const std::function<Vec3(int, int)>& colourAt, float tolerance) {
    std::vector<std::string> picture;
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            line += cellOfColour(colourAt(column, row), tolerance);
        }
        picture.push_back(line);
    }
    return picture;
}

std::vector<std::string> pictureOf(int columns, int rows, const std::vector<Vec3>& colours,
                                   std::size_t first, float tolerance) {
    return pictureOf(
        columns, rows,
        [&](int column, int row) {
            // With 10 columns and first = 200, row 2, column 3 reads entry 223; at() throws if the
            // list is too short.
            return colours.at(first +
                              static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                              static_cast<std::size_t>(column));
        },
        tolerance);
}
