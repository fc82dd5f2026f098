#pragma once

#include "Picture.h"

// One tile, size x size pixels, opaque and neutral grey so that the game's colour multiplies
// through true: a pure white face, a dark outer line that parts neighbouring tiles, and a
// one-pixel shade inside the lower and right edges for a little depth. size is at least 4.
Picture drawTile(int size);
