#pragma once

#include <GLFW/glfw3.h>

#include "game/Controls.h"

// The keyboard, by the places of the keys of Bindings.h: a key pressed and released again
// between two reads is pressed, and not held, at the next read, once.

// Starts following the keyboard for the window.
void watchKeys(GLFWwindow* handle);

// The keys' controls since the last read; once a frame.
Controls readKeys(GLFWwindow* handle);
