/*
 * Builds the texts and labels of the two counters, both lines going through counterText so that
 * they share one format.
 */
#include "render/Hud.h"

#include <sstream>

namespace {

std::string counterText(const char* caption, int value) {
    std::ostringstream text;
    text << caption << value;
    return text.str();
}

} // namespace

std::string scoreText(int score) {
    return counterText("Score - ", score);
}

std::string lossesText(int losses) {
    return counterText("Losses - ", losses);
}

TextLabel scoreLabelFor(const ShaderProgram& textProgram, int score) {
    return TextLabel(textProgram, scoreText(score), hudMargin, hudMargin, hudGlyphWidth);
}

TextLabel lossesLabelFor(const ShaderProgram& textProgram, int losses, int windowWidth) {
    // Kept in a variable because its length sets x before it is moved into the label. "Losses -
    // 12" has 11 glyphs, 220 pixels, so in a window 800 wide x is 800 - 220 - 3 = 577.
    std::string text = lossesText(losses);
    // Right-aligned: every further digit moves the label one glyph to the left.
    const float x = static_cast<float>(windowWidth) -
                    static_cast<float>(text.size()) * hudGlyphWidth - hudMargin;
    return TextLabel(textProgram, std::move(text), x, hudMargin, hudGlyphWidth);
}
