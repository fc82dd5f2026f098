#pragma once

#include "game/PressRecord.h"

// GLFW's own declaration, which names the same type; the files that call GLFW include the
// window's header, which brings GLEW in before GLFW as GLEW requires.
struct GLFWwindow;

// The keyboard (and in a browser the page's touch controls), by the places of the keys of
// Bindings.h: every press and release goes into one record, as it comes, so that taps quicker
// than the frames each count.

// Starts following the keyboard for the window, into the window's record (Window::presses).
void watchKeys(GLFWwindow* handle);

// Once a frame, before the record is taken: brings in what came since the last frame. On the
// desktop GLFW's key callback has already done so while the events were polled.
void readKeys(PressRecord& record);
