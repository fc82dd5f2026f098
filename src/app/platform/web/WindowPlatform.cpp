#include "app/platform/WindowPlatform.h"

#include "app/platform/web/CanvasBox.h"

bool glewReady(GLenum status) {
    // emscripten's GLEW loads nothing: WebGL 2's calls are all there once the context is.
    return status == GLEW_OK;
}

void setPlatformGlState() {
    // WebGL 2 has neither GL_MULTISAMPLE nor glShadeModel: the four samples come from the
    // context's antialias, which GLFW asks for from the samples hint, and shading is smooth.
}

void framebufferPixels(GLFWwindow* handle, int* width, int* height) {
    sizeCanvasToBox(handle, width, height);
}
