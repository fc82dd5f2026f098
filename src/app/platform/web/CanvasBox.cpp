#include "app/platform/web/CanvasBox.h"

#include <emscripten.h>

namespace {

GLFWwindow* boxedWindow = nullptr;

// Whether the canvas's pixels differ from its box's device pixels; if so they become those.
// clang-format off
EM_JS(int, takeBoxPixels, (int* pixelWidth, int* pixelHeight), {
    const canvas = Module['canvas'];
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    HEAP32[pixelWidth >> 2] = width;
    HEAP32[pixelHeight >> 2] = height;
    if (canvas.width === width && canvas.height === height) {
        return 0;
    }
    canvas.width = width;
    canvas.height = height;
    return 1;
});
// clang-format on

} // namespace

void sizeCanvasToBox(GLFWwindow* handle, int* width, int* height) {
    boxedWindow = handle;
    takeBoxPixels(width, height);
}

void followCanvasBox() {
    int width = 0;
    int height = 0;
    if (boxedWindow == nullptr || takeBoxPixels(&width, &height) == 0) {
        return;
    }
    // GLFW hands back the callback it had when given another, so the window's own fitting is
    // called and written nowhere else.
    const GLFWframebuffersizefun fit = glfwSetFramebufferSizeCallback(boxedWindow, nullptr);
    glfwSetFramebufferSizeCallback(boxedWindow, fit);
    if (fit != nullptr) {
        fit(boxedWindow, width, height);
    }
}

void redrawCanvas() {
    if (boxedWindow == nullptr) {
        return;
    }
    const GLFWwindowrefreshfun redraw = glfwSetWindowRefreshCallback(boxedWindow, nullptr);
    glfwSetWindowRefreshCallback(boxedWindow, redraw);
    if (redraw != nullptr) {
        redraw(boxedWindow);
    }
}
