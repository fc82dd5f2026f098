#pragma once

#include "Picture.h"

// The game's icon, size x size pixels: a few coloured tiles in the game's own colours on a
// transparent ground, drawn 4 tiles across. size is 16 to 1024.
Picture drawIcon(int size);
