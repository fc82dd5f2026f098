#include "LoadedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int cellWidth = 6;
constexpr int cellHeight = 10;
constexpr int baselineRow = 7; // the pixel row that letters and digits stand on

struct Cell {
    int column;
    int row;
};

// The cells the game samples, by its own mapping of characters to the atlas.
Cell cellOf(char character) {
    if (character >= 'a' && character <= 'z') {
        return {character - 'a', 0};
    }
    if (character >= 'A' && character <= 'Z') {
        return {character - 'A', 1};
    }
    if (character >= '0' && character <= '9') {
        return {character - '0', 2};
    }
    if (character == '-') {
        return {17, 2};
    }
    return {27, 0};
}

std::string sampledCharacters() {
    std::string characters = "-";
    for (char c = 'a'; c <= 'z'; ++c) {
        characters += c;
        characters += static_cast<char>(c - 'a' + 'A');
    }
    for (char c = '0'; c <= '9'; ++c) {
        characters += c;
    }
    return characters;
}

class FontAtlasTest : public ::testing::Test {
  protected:
    bool ink(Cell cell, int x, int y) const {
        return atlas.pixel(cell.column * cellWidth + x, cell.row * cellHeight + y).a != 0;
    }
    bool rowHasInk(Cell cell, int y) const {
        for (int x = 0; x < cellWidth; ++x) {
            if (ink(cell, x, y)) {
                return true;
            }
        }
        return false;
    }
    std::vector<bool> mask(Cell cell) const {
        std::vector<bool> bits;
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                bits.push_back(ink(cell, x, y));
            }
        }
        return bits;
    }

    LoadedPicture atlas{"res/font.png"};
};

TEST_F(FontAtlasTest, IsTwentyEightByThreeCellsOfSixByTenPixels) {
    EXPECT_EQ(atlas.width(), 28 * cellWidth);
    EXPECT_EQ(atlas.height(), 3 * cellHeight);
}

TEST_F(FontAtlasTest, InkIsOpaqueWhiteAndEverythingElseFullyTransparent) {
    const Texel white{255, 255, 255, 255};
    for (int y = 0; y < atlas.height(); ++y) {
        for (int x = 0; x < atlas.width(); ++x) {
            const Texel texel = atlas.pixel(x, y);
            EXPECT_TRUE(texel == white || texel.a == 0)
                << "pixel (" << x << ", " << y << ") is partly transparent or not white";
        }
    }
}

TEST_F(FontAtlasTest, BlankCellShownForSpacesIsFullyTransparent) {
    const Cell blank = cellOf(' ');
    for (int y = 0; y < cellHeight; ++y) {
        EXPECT_FALSE(rowHasInk(blank, y)) << "pixel row " << y;
    }
}

TEST_F(FontAtlasTest, EverySampledGlyphHasInkAndNoTwoLookAlike) {
    std::set<std::vector<bool>> seen;
    for (char character : sampledCharacters()) {
        SCOPED_TRACE(std::string(1, character));
        const std::vector<bool> bits = mask(cellOf(character));
        EXPECT_NE(std::count(bits.begin(), bits.end(), true), 0);
        EXPECT_TRUE(seen.insert(bits).second) << "looks like another glyph";
    }
}

TEST_F(FontAtlasTest, GlyphsKeepClearOfTheirNeighboursInALine) {
    // The pen advances by a whole cell, so the top row and the last column are the spacing.
    for (char character : sampledCharacters()) {
        SCOPED_TRACE(std::string(1, character));
        const Cell cell = cellOf(character);
        EXPECT_FALSE(rowHasInk(cell, 0));
        for (int y = 0; y < cellHeight; ++y) {
            EXPECT_FALSE(ink(cell, cellWidth - 1, y)) << "pixel row " << y;
        }
    }
}

TEST_F(FontAtlasTest, LettersAndDigitsShareOneBaselineAndOnlyDescendersGoBelowIt) {
    const std::string descenders = "gjpqy";
    for (char character : sampledCharacters()) {
        if (character == '-') {
            continue;
        }
        SCOPED_TRACE(std::string(1, character));
        const Cell cell = cellOf(character);
        EXPECT_TRUE(rowHasInk(cell, baselineRow));
        const bool below = rowHasInk(cell, baselineRow + 1) || rowHasInk(cell, baselineRow + 2);
        EXPECT_EQ(below, descenders.find(character) != std::string::npos);
        if (cell.row != 0) {
            // Capitals and digits all reach the same height.
            EXPECT_TRUE(rowHasInk(cell, 1));
        }
    }
}

} // namespace
