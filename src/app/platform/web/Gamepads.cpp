#include "app/platform/Gamepads.h"

// emscripten's GLFW has no gamepad API, so in a browser the game is played with the keys alone:
// no pad is ever connected, and no action is ever down through one.
Gamepads::Gamepads() = default;

void Gamepads::read() {}
