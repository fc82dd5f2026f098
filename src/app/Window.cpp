#include "app/Window.h"

#include <iostream>
#include <stdexcept>
#include <utility>

#include "app/SceneViewport.h"
#include "app/platform/KeyReading.h"
#include "app/platform/WindowPlatform.h"

GLFWwindow* currentWindow = nullptr;
NameRegistry<GLFWwindow*> windowRegistry;

namespace {

// On a HiDPI output the framebuffer has more pixels than the window has screen units, and it
// changes when the window moves to an output of another scale (on Wayland only once the first
// frames are shown) or when a tiling window manager gives it a size of its own, so the viewport
// follows every change. A framebuffer of a new size holds no picture yet.
void fitViewport(GLFWwindow* handle, int framebufferWidth, int framebufferHeight) {
    auto* window = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    const ViewportRect scene =
        sceneViewport(framebufferWidth, framebufferHeight, window->width, window->height);
    glViewport(scene.x, scene.y, scene.width, scene.height);
    window->redrawDue = true;
}

// The window system threw away what the window showed: another window lay over it (an X server
// without a compositor keeps nothing of a covered window), or it was minimised and shown again.
void redrawLostContents(GLFWwindow* handle) {
    static_cast<Window*>(glfwGetWindowUserPointer(handle))->redrawDue = true;
}

} // namespace

Window::Window(std::string title_, int glMajor_, int glMinor_)
    : width(800), height(600), fullscreen(false), title(std::move(title_)), glMajor(glMajor_),
      glMinor(glMinor_), handle(nullptr) {
    openWindow();
    windowRegistry.registerName(handle);
    initOpenGl();
}

Window::~Window() {
    // At the end of the program GLFW is already terminated here, which destroyed the window;
    // glfwDestroyWindow on the stale handle then does nothing.
    if (windowRegistry.release(handle)) {
        if (currentWindow == handle) {
            currentWindow = nullptr;
        }
        glfwDestroyWindow(handle);
    }
}

void Window::openWindow() {
    if (glfwInit() == GLFW_FALSE) {
        throw std::runtime_error("Failed to initialize GLFW.");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, glMajor);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, glMinor);
    glfwWindowHint(GLFW_RESIZABLE, 0);
    glfwWindowHint(GLFW_SAMPLES, 4);
#ifdef _WIN32
    // Windows measures a DPI-aware program's window in pixels: at 150 % or 200 % the window is
    // made 1.5 or 2 times as large, and its framebuffer with it, which the scene fills. On
    // Wayland the compositor scales the window; on X11 it is 800 x 600 pixels.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    handle = glfwCreateWindow(width, height, title.c_str(), monitor, nullptr);
    if (handle == nullptr) {
        throw std::runtime_error("Failed to open GLFW window.");
    }
    glfwSetWindowUserPointer(handle, this);
    watchKeys(handle);
    currentWindow = handle;
    glfwMakeContextCurrent(handle);
    glfwSwapInterval(1);
    std::cout << reinterpret_cast<const char*>(glGetString(GL_VERSION)) << std::endl;
}

void Window::initOpenGl() {
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (!glewReady(status)) {
        throw std::runtime_error(reinterpret_cast<const char*>(glewGetErrorString(status)));
    }
    glClearColor(0.39215687f, 0.58431375f, 0.92941177f, 0.0f);
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    framebufferPixels(handle, &framebufferWidth, &framebufferHeight);
    fitViewport(handle, framebufferWidth, framebufferHeight);
    glfwSetFramebufferSizeCallback(handle, fitViewport);
    glfwSetWindowRefreshCallback(handle, redrawLostContents);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    setPlatformGlState();
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
