#include "app/WindowScale.h"

#include <GLFW/glfw3.h>

// Windows measures a DPI-aware program's window in pixels: at 150 % or 200 % the window is made
// 1.5 or 2 times as large, and its framebuffer with it, which the scene fills.
void hintWindowScale() {
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
}
