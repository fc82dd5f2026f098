#pragma once

#include "app/PadActions.h"

// Every connected gamepad, read through GLFW's gamepad API once a frame. GLFW finds pads
// plugged in or pulled out while the events are polled, so each frame reads the slots anew.
class Gamepads {
  public:
    // Adds the mappings of SDL_GAMECONTROLLERCONFIG to GLFW's own; what is not a mapping is
    // reported once on standard error and ignored. GLFW must be initialised.
    Gamepads();

    void read(); // once a frame, before the rules read the actions
    bool down(Action action) const { return actions.down(action); }

  private:
    PadActions actions;
};
