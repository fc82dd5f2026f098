#pragma once

#include <string>

#include "app/Window.h"

// The frame loop of a game: measures each frame, hands it to update, and presents it where
// update drew it. A frame that changed nothing is neither drawn nor presented: the loop still
// runs once a refresh, reading the controls and running the rules.
class Game {
  public:
    Game(std::string title, int glMajor, int glMinor);
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    virtual void update(double dt) = 0; // dt: seconds since the previous frame

    // Runs frames until running is cleared or the window is asked to close.
    void run();

    // For update, as it would draw: whether the picture differs from the one last presented
    // (window.redrawDue). If so, this frame is presented and update draws the whole of it;
    // if not, the screen shows this frame already and nothing is drawn.
    bool frameToDraw();

    bool running;            // cleared by update to end the loop after this frame
    Window window;           // the GLFW window and its context
    double lastTime = 0.0;   // glfwGetTime at the previous frame; 0 so the first dt spans start-up
    bool presentDue = false; // this frame was drawn, and the loop presents it
};
