#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <string>

#include "gl/NameRegistry.h"

// The program's one GLFW window with its OpenGL context, current from construction on.
class Window {
  public:
    Window(std::string title, int glMajor, int glMinor);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width;          // screen units; a HiDPI framebuffer has more pixels, and the
    int height;         // viewport covers all of them
    bool fullscreen;    // always false: the game plays in a window
    std::string title;
    int glMajor;        // requested context version
    int glMinor;
    GLFWwindow* handle; // never null in a built Window; it also names the context

  private:
    void openWindow();
    void initOpenGl();
};

// The window created last; null before any exists and again once it is destroyed.
extern GLFWwindow* currentWindow;
// Holders of each native window handle; the window is destroyed when its count reaches 0.
extern NameRegistry<GLFWwindow*> windowRegistry;
