#include "app/platform/WindowPlatform.h"

#include <emscripten.h>

namespace {

// The canvas keeps the window's size on the page, in CSS pixels, and gets one pixel of its own
// for each pixel of the device (1600 x 1200 at a ratio of 2), so the scene is as sharp as on a
// HiDPI desktop.
// clang-format off
EM_JS(void, sizeCanvas, (int width, int height, int* pixelWidth, int* pixelHeight), {
    const canvas = Module['canvas'];
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    HEAP32[pixelWidth >> 2] = canvas.width;
    HEAP32[pixelHeight >> 2] = canvas.height;
});
// clang-format on

} // namespace

bool glewReady(GLenum status) {
    // emscripten's GLEW loads nothing: WebGL 2's calls are all there once the context is.
    return status == GLEW_OK;
}

void setPlatformGlState() {
    // WebGL 2 has neither GL_MULTISAMPLE nor glShadeModel: the four samples come from the
    // context's antialias, which GLFW asks for from the samples hint, and shading is smooth.
}

void framebufferPixels(GLFWwindow* handle, int* width, int* height) {
    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(handle, &windowWidth, &windowHeight);
    sizeCanvas(windowWidth, windowHeight, width, height);
}
