#pragma once

#include <string>

#include "gl/ShaderProgram.h"
#include "render/TextLabel.h"

// The two lines at the top of the window: the score from the left edge, the losses ending
// at the right edge, both 3 pixels in, glyphs 20 pixels wide.
constexpr float hudMargin = 3.0f;
constexpr float hudGlyphWidth = 20.0f;

std::string scoreText(int score);
std::string lossesText(int losses);

TextLabel scoreLabelFor(const ShaderProgram& textProgram, int score);
TextLabel lossesLabelFor(const ShaderProgram& textProgram, int losses, int windowWidth);
