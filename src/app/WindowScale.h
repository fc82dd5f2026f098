#pragma once

// Asks GLFW, before the window is made, for a window of 800 x 600 screen units at the display's
// scale where the platform measures windows in pixels.
void hintWindowScale();
