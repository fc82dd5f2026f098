#pragma once

#include <GLFW/glfw3.h>

// Calls the window's refresh callback, as GLFW does where the window system says the window's
// contents were lost; a game that draws only a changed picture then draws its frame again.
// False where the window has no such callback. GLFW hands back the callback it had when given
// another, so the game's own is the one called.
inline bool askForRedraw(GLFWwindow* window) {
    const GLFWwindowrefreshfun redraw = glfwSetWindowRefreshCallback(window, nullptr);
    glfwSetWindowRefreshCallback(window, redraw);
    if (redraw == nullptr) {
        return false;
    }
    redraw(window);
    return true;
}
