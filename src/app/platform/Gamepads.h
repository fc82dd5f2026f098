#pragma once

#include "app/PadActions.h"

// Every connected gamepad, read once a frame: on the desktop through GLFW's gamepad API, in a
// browser through its joystick calls over the Gamepad API's standard layout. Pads come and go
// while the events are polled, so each frame reads the slots anew.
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
