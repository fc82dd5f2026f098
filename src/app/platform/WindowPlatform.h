#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>

// What the window and its context need beyond what every platform shares: a desktop's OpenGL
// and window system, or a browser's canvas and WebGL 2.

// Whether glewInit's answer leaves every GL entry point the game calls loaded.
bool glewReady(GLenum status);

// The state that only this platform's GL keeps (multisampling, shading), set once.
void setPlatformGlState();

// Gives the window's framebuffer its pixels, one per device pixel, and reports their number.
void framebufferPixels(GLFWwindow* handle, int* width, int* height);
