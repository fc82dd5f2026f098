#pragma once

#include <string>

#include "app/Window.h"

// The frame loop of a game: measures each frame, hands it to update, presents it.
class Game {
  public:
    Game(std::string title, int glMajor, int glMinor);
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    virtual void update(double dt) = 0; // dt: seconds since the previous frame

    // Runs frames until running is cleared or the window is asked to close.
    void run();

    bool running;          // cleared by update to end the loop after this frame
    Window window;         // the GLFW window and its context
    double lastTime = 0.0; // glfwGetTime at the previous frame; 0 so the first dt spans start-up
};
