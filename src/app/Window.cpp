#include "app/Window.h"

#include <iostream>
#include <stdexcept>
#include <utility>

GLFWwindow* currentWindow = nullptr;
NameRegistry<GLFWwindow*> windowRegistry;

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
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    handle = glfwCreateWindow(width, height, title.c_str(), monitor, nullptr);
    if (handle == nullptr) {
        throw std::runtime_error("Failed to open GLFW window.");
    }
    currentWindow = handle;
    glfwMakeContextCurrent(handle);
    glfwSwapInterval(1);
    std::cout << reinterpret_cast<const char*>(glGetString(GL_VERSION)) << std::endl;
}

void Window::initOpenGl() {
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        throw std::runtime_error(reinterpret_cast<const char*>(glewGetErrorString(status)));
    }
    glClearColor(0.39215687f, 0.58431375f, 0.92941177f, 0.0f);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
