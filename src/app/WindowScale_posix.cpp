#include "app/WindowScale.h"

// On Wayland the compositor scales the window and hands it a framebuffer of the output's
// pixels; on X11 the window is 800 x 600 pixels, as the game has always been there.
void hintWindowScale() {}
