#pragma once

#include "Picture.h"

constexpr int atlasColumns = 28;
constexpr int atlasRows = 3;

// Where a glyph sits in the atlas, counted in cells from the top-left corner.
struct AtlasCell {
    int column; // 0..27
    int row;    // 0 small letters, 1 capitals, 2 digits and '-'
};

// The cell the game samples for a character; throws std::invalid_argument for a character the
// game shows as the blank cell (row 0, column 27), since no glyph may be drawn there.
AtlasCell atlasCell(char character);

// The font atlas, 168 x 30: white opaque ink on a fully transparent ground. Throws
// std::logic_error if the glyph table is malformed.
Picture drawFontAtlas();
