#pragma once

#include <GLFW/glfw3.h>

// In a browser the page decides the canvas's box (the largest 4 : 3 one that fits beside its
// text), and changes it as the window or the phone's orientation does; the canvas has one pixel
// for each device pixel of that box.

// Gives the window's canvas its pixels for the box it has now, and reports their number.
void sizeCanvasToBox(GLFWwindow* handle, int* width, int* height);

// Between two frames: when the box has changed since, the canvas gets its new pixels and the
// window fits its scene to them, as it does when a desktop framebuffer changes.
void followCanvasBox();

// The canvas may have lost its picture: the window draws it again, as when a desktop window's
// contents are lost.
void redrawCanvas();
