#pragma once

#include "app/PadActions.h"

// Every connected gamepad, read through GLFW's gamepad API once a frame. GLFW finds pads
// plugged in or pulled out while the events are polled, so each frame reads the slots anew.
class Gamepads {
  public:
    // Adds the mappings of SDL_GAMECONTROLLERCONFIG to GLFW's own; what is not a mapping is
    // reported once on standard error and ignored. GLFW must be initialised.
    Gamepads();

    void read(); // once a frame, as the frame's controls are read
    ActionSet held() const { return actions.held(); }

  private:
    PadActions actions;
};
