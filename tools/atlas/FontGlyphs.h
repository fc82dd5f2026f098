#pragma once

#include "render/FontAtlasLayout.h"

#include <array>
#include <vector>

// A run of glyphs drawn side by side so the source shows them as they look: each string is one
// pixel row across the whole run, six characters a glyph ('#' ink, '.' clear) and one space
// between glyphs (glyphColumns and glyphRows are the atlas cell's size).
struct GlyphStrip {
    const char* characters;                  // the glyphs of the run, left to right
    std::array<const char*, glyphRows> rows; // pixel rows, top first
};

// Every glyph the game can show. Capitals and digits stand on pixel row 7, the small letters
// share it and rise to row 3; descenders use rows 8 and 9. Row 0 and the last pixel column stay
// clear so neighbouring glyphs in a line never touch.
const std::vector<GlyphStrip>& fontGlyphs();
