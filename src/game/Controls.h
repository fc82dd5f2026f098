#pragma once

#include "game/Actions.h"

// Every control of one frame, read once at its start from the keys, the pads and any other
// source. A key pressed and let go between two frames is pressed but not held: it acts once,
// and a press in the very next frame acts again.
struct Controls {
    ActionSet pressed; // down at some moment since the last frame: held now, or tapped
    ActionSet held;    // down now
};
