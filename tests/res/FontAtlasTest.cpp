/*
 * Checks the drawn glyphs of the committed font picture, reaching each one through the cell that
 * atlasCell gives for its character. That ties the picture to the layout: a glyph drawn in the
 * wrong cell shows up as missing, duplicated or misplaced ink. The helpers build on ink, which
 * looks at alpha alone; that is enough because a separate test requires each texel to be opaque
 * white or fully transparent. The picture is opened by relative path, so the tests must run from
 * the project root.
 */
#include "LoadedPicture.h"
#include "render/FontAtlasLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Counted from 0 at the top of the cell. With ten rows to a cell, rows 8 and 9 remain for
// descenders.
constexpr int baselineRow = 7; // the pixel row that letters and digits stand on

// The 63 characters that have a glyph: the dash, 26 letters in both cases and 10 digits.
// Characters that share the blank cell must stay out, or the ink and uniqueness tests would fail.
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
    // Turns a position inside a cell into one in the whole picture. With cells of 6 by 10, the
    // top-left pixel of the cell at column 9, row 2 is (54, 20).
    bool ink(AtlasCell cell, int x, int y) const {
        return atlas.pixel(cell.column * glyphColumns + x, cell.row * glyphRows + y).a != 0;
    }
    bool rowHasInk(AtlasCell cell, int y) const {
        for (int x = 0; x < glyphColumns; ++x) {
            if (ink(cell, x, y)) {
                return true;
            }
        }
        return false;
    }
    // Lists the cell's pixels row by row, 60 flags in a fixed order, so two masks are equal
    // exactly when the glyphs have the same shape.
    std::vector<bool> mask(AtlasCell cell) const {
        std::vector<bool> bits;
        for (int y = 0; y < glyphRows; ++y) {
            for (int x = 0; x < glyphColumns; ++x) {
                bits.push_back(ink(cell, x, y));
            }
        }
        return bits;
    }

    LoadedPicture atlas{"res/font.png"};
};

TEST_F(FontAtlasTest, IsTwentyEightByThreeCellsOfSixByTenPixels) {
    EXPECT_EQ(atlas.width(), 28 * 6);
    EXPECT_EQ(atlas.height(), 3 * 10);
}

TEST_F(FontAtlasTest, InkIsOpaqueWhiteAndEverythingElseFullyTransparent) {
    const Texel white{255, 255, 255, 255};
    for (int y = 0; y < atlas.height(); ++y) {
        for (int x = 0; x < atlas.width(); ++x) {
            const Texel texel = atlas.pixel(x, y);
            // A transparent texel may carry any colour; only the visible ones have to be white.
            EXPECT_TRUE(texel == white || texel.a == 0)
                << "pixel (" << x << ", " << y << ") is partly transparent or not white";
        }
    }
}

TEST_F(FontAtlasTest, BlankCellShownForSpacesIsFullyTransparent) {
    const AtlasCell blank = atlasCell(' ');
    for (int y = 0; y < glyphRows; ++y) {
        EXPECT_FALSE(rowHasInk(blank, y)) << "pixel row " << y;
    }
}

TEST_F(FontAtlasTest, EverySampledGlyphHasInkAndNoTwoLookAlike) {
    std::set<std::vector<bool>> seen;
    for (char character : sampledCharacters()) {
        SCOPED_TRACE(std::string(1, character));
        const std::vector<bool> bits = mask(atlasCell(character));
        EXPECT_NE(std::count(bits.begin(), bits.end(), true), 0);
        // insert reports false when an equal mask is already in the set. The trace names the later
        // character of the pair, not the one it resembles.
        EXPECT_TRUE(seen.insert(bits).second) << "looks like another glyph";
    }
}

TEST_F(FontAtlasTest, GlyphsKeepClearOfTheirNeighboursInALine) {
    // The pen advances by a whole cell, so the top row and the last column are the spacing.
    for (char character : sampledCharacters()) {
        SCOPED_TRACE(std::string(1, character));
        const AtlasCell cell = atlasCell(character);
        EXPECT_FALSE(rowHasInk(cell, 0));
        for (int y = 0; y < glyphRows; ++y) {
            EXPECT_FALSE(ink(cell, glyphColumns - 1, y)) << "pixel row " << y;
        }
    }
}

TEST_F(FontAtlasTest, LettersAndDigitsShareOneBaselineAndOnlyDescendersGoBelowIt) {
    const std::string descenders = "gjpqy";
    for (char character : sampledCharacters()) {
        // The dash floats above the baseline, so none of the checks below apply to it.
        if (character == '-') {
            continue;
        }
        SCOPED_TRACE(std::string(1, character));
        const AtlasCell cell = atlasCell(character);
        EXPECT_TRUE(rowHasInk(cell, baselineRow));
        const bool below = rowHasInk(cell, baselineRow + 1) || rowHasInk(cell, baselineRow + 2);
        // Works in both directions: a 'g' that stays above the line fails, and so does an 'a' that
        // dips below it.
        EXPECT_EQ(below, descenders.find(character) != std::string::npos);
        // Atlas row 0 holds the lower case, where heights differ, as between 'a' and 'b', so it is
        // exempt.
        if (cell.row != 0) {
            // Capitals and digits all reach the same height.
            EXPECT_TRUE(rowHasInk(cell, 1));
        }
    }
}

} // namespace
