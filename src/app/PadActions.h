#pragma once

#include <array>
#include <cstdint>

#include "game/Actions.h"

// A gamepad's state as GLFW's gamepad API reports it (GLFWgamepadstate), kept free of GLFW so
// that what the pads ask for can be worked out without a window. Gamepads.cpp checks that the
// numbers are GLFW's own.
constexpr int padSlots = 16; // GLFW's joystick slots
// Every button and axis of GLFW's gamepad layout, named once: Bindings.h binds any of them, on
// the desktop and in a browser alike.
constexpr int padButtonA = 0; // the bottom face button
constexpr int padButtonB = 1; // the right face button
constexpr int padButtonX = 2; // the left face button
constexpr int padButtonY = 3; // the top face button
constexpr int padButtonLeftBumper = 4;
constexpr int padButtonRightBumper = 5;
constexpr int padButtonBack = 6;
constexpr int padButtonStart = 7;
constexpr int padButtonGuide = 8;
constexpr int padButtonLeftThumb = 9; // the left stick pressed in
constexpr int padButtonRightThumb = 10;
constexpr int padButtonDpadUp = 11;
constexpr int padButtonDpadRight = 12;
constexpr int padButtonDpadDown = 13;
constexpr int padButtonDpadLeft = 14;
constexpr int padButtonCount = 15;
constexpr int padAxisLeftX = 0; // -1 left, 1 right
constexpr int padAxisLeftY = 1; // -1 up, 1 down
constexpr int padAxisRightX = 2;
constexpr int padAxisRightY = 3;
constexpr int padAxisLeftTrigger = 4; // -1 at rest, 1 pulled fully
constexpr int padAxisRightTrigger = 5;
constexpr int padAxisCount = 6;

// Which way the left stick is pushed, where a push counts as a control.
enum class StickPush : std::uint8_t { none, left, right, down };

struct PadState {
    std::array<unsigned char, padButtonCount> buttons{}; // 1 while pressed
    std::array<float, padAxisCount> axes{};              // -1 to 1
};

// The stick counts as pushed one way once it travels past half-way, and as released only once
// it is back within a quarter: the wide gap keeps a stick that rests or shakes near either mark
// from chattering, and a quarter lies above the drift of a worn stick at rest.
constexpr float stickPushTravel = 0.5f;
constexpr float stickReleaseTravel = 0.25f;

// Whether a stick travelling this far one way (0 at rest, 1 at the rim) is pushed, given
// whether it was pushed at the last read.
bool stickPushed(bool wasPushed, float travel);

// The actions the pads hold down, read once a frame from every connected gamepad: an action
// is held while any of its pad controls (Bindings.h) is down on any pad. The stick's pushes are
// kept per slot, so a pad that goes away takes its pushes with it and one plugged in starts at
// rest.
class PadActions {
  public:
    // connected[slot] tells whether states[slot] is a gamepad's state of this frame.
    void read(const std::array<bool, padSlots>& connected,
              const std::array<PadState, padSlots>& states);
    ActionSet held() const { return heldActions; }

  private:
    struct StickPushes {
        bool left = false;
        bool right = false;
        bool down = false;
    };
    std::array<StickPushes, padSlots> sticks{};
    ActionSet heldActions;
};
