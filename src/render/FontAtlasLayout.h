#pragma once

// The font atlas res/font.png: atlasColumns x atlasRows cells of glyphColumns x glyphRows
// pixels over the whole image. Labels sample it and tools/atlas draws it from these alone.
constexpr int atlasColumns = 28;
constexpr int atlasRows = 3;
constexpr int glyphColumns = 6; // pixels across one cell
constexpr int glyphRows = 10;   // pixels down one cell

// A cell of the atlas, counted from its top-left corner.
struct AtlasCell {
    int column;
    int row; // 0 small letters, 1 capitals, 2 digits and '-'

    constexpr bool operator==(AtlasCell other) const {
        return column == other.column && row == other.row;
    }
};

// Shown for every character without a glyph, the space included; nothing is drawn there.
constexpr AtlasCell blankCell{atlasColumns - 1, 0};

// The cell a label shows for a character (a byte of 128 or more is just another character
// without a glyph).
constexpr AtlasCell atlasCell(char character) {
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
    return blankCell;
}
