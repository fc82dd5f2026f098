#pragma once

#include "Picture.h"

// The font atlas in the layout the game samples (render/FontAtlasLayout.h): white opaque ink on
// a fully transparent ground. Throws std::invalid_argument for a glyph of a character the game
// shows as the blank cell, and std::logic_error if the glyph table is otherwise malformed.
Picture drawFontAtlas();
