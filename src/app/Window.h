#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <string>

#include "game/PressRecord.h"
#include "gl/NameRegistry.h"

// The program's one GLFW window with its OpenGL context, current from construction on.
class Window {
  public:
    Window(std::string title, int glMajor, int glMinor);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width;           // screen units; the scene fills the largest rectangle of this
    int height;          // shape in the framebuffer, whatever its size and pixels per unit
    bool fullscreen;     // always false: the game plays in a window
    std::string title;   // shown in the title bar
    int glMajor;         // the requested context version, major
    int glMinor;         // and minor
    GLFWwindow* handle;  // never null in a built Window; it also names the context
    PressRecord presses; // every source's presses and releases, taken once a frame
    // What the window shows is not the scene as it is now: the framebuffer is new, its size or
    // scale changed, the window system lost its contents, or the scene was rebuilt since. Only
    // then is a frame drawn and presented.
    bool redrawDue = true;

  private:
    void openWindow();
    void initOpenGl();
};

// The window created last; null before any exists and again once it is destroyed.
extern GLFWwindow* currentWindow;
// Holders of each native window handle; the window is destroyed when its count reaches 0.
extern NameRegistry<GLFWwindow*> windowRegistry;
