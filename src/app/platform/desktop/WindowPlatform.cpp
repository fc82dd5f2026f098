#include "app/platform/WindowPlatform.h"

namespace {

// The newest GL calls the game makes; with them loaded, so is everything older it uses.
bool glEntryPointsLoaded() {
    return glCreateProgram != nullptr && glGenVertexArrays != nullptr &&
           glDrawElementsInstanced != nullptr && glVertexAttribDivisor != nullptr;
}

// Whether the context keeps the fixed-function state; a core profile drops it (and does smooth
// shading anyway). Before 3.2 there is no profile to ask for.
bool hasFixedFunctionState() {
    if (GLEW_ARB_compatibility) {
        return true;
    }
    if (!GLEW_VERSION_3_2) {
        return !GLEW_VERSION_3_1;
    }
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    return (profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0;
}

} // namespace

bool glewReady(GLenum status) {
    // GLEW as Debian builds it sets up GLX after loading the GL entry points, and fails with
    // this code where there is no GLX display (an EGL context on Wayland); the entry points
    // are all there, and the game needs nothing of GLX.
    return status == GLEW_OK || (status == GLEW_ERROR_NO_GLX_DISPLAY && glEntryPointsLoaded());
}

void setPlatformGlState() {
    glEnable(GL_MULTISAMPLE);
    if (hasFixedFunctionState()) {
        glShadeModel(GL_SMOOTH);
    }
}

void framebufferPixels(GLFWwindow* handle, int* width, int* height) {
    // The window system sizes the framebuffer: on a HiDPI output it has more pixels than the
    // window has screen units.
    glfwGetFramebufferSize(handle, width, height);
}
