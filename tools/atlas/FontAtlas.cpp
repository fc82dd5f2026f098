/*
 * Paints the glyph table into one atlas picture, checking the table as it goes. drawFontAtlas
 * hands each strip to drawStrip, which finds every character's cell through atlasCell and copies
 * its marks there. The set of drawn cells is shared by all strips, so a repeat is caught across
 * them too. Any malformed glyph throws, and no partly drawn atlas is returned.
 */
#include "FontAtlas.h"

#include "FontGlyphs.h"
#include "render/FontAtlasLayout.h"

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr Rgba ink{255, 255, 255, 255};

void drawStrip(Picture& atlas, const GlyphStrip& strip, std::set<std::pair<int, int>>& drawn) {
    // At six columns a glyph, three glyphs need 3 * 7 - 1 = 20 characters, as no space follows the
    // last.
    const std::size_t count = std::strlen(strip.characters);
    // Glyphs are glyphColumns wide with one space between neighbours.
    const std::size_t rowLength = count * (glyphColumns + 1) - 1;
    for (std::size_t k = 0; k < count; ++k) {
        const char character = strip.characters[k];
        const AtlasCell cell = atlasCell(character);
        if (cell == blankCell) {
            // The game shows that cell for every character without a glyph.
            throw std::invalid_argument(std::string("No atlas cell for character: ") + character);
        }
        // Two different characters that map to the same cell also fail here, before one could
        // paint over the other.
        if (!drawn.insert({cell.column, cell.row}).second) {
            throw std::logic_error(std::string("Glyph drawn twice: ") + character);
        }
        for (int y = 0; y < glyphRows; ++y) {
            const char* row = strip.rows[static_cast<std::size_t>(y)];
            // Must come before the pixel reads below, which index the row without a bounds check.
            if (std::strlen(row) != rowLength) {
                throw std::logic_error(std::string("Glyph row of the wrong length near: ") +
                                       character);
            }
            for (int x = 0; x < glyphColumns; ++x) {
                const char pixel = row[k * (glyphColumns + 1) + static_cast<std::size_t>(x)];
                if (pixel == '#') {
                    atlas.setPixel(cell.column * glyphColumns + x, cell.row * glyphRows + y, ink);
                } else if (pixel != '.') {
                    throw std::logic_error(std::string("Stray mark in glyph: ") + character);
                }
            }
            // The last glyph has no space after it, so there the test would read the string's end.
            if (k + 1 < count && row[k * (glyphColumns + 1) + glyphColumns] != ' ') {
                throw std::logic_error(std::string("Glyphs run together after: ") + character);
            }
        }
    }
}

} // namespace

Picture drawFontAtlas() {
    Picture atlas(atlasColumns * glyphColumns, atlasRows * glyphRows);
    std::set<std::pair<int, int>> drawn;
    for (const GlyphStrip& strip : fontGlyphs()) {
        drawStrip(atlas, strip, drawn);
    }
    return atlas;
}
