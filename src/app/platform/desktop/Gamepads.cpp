/*
 * Feeds the desktop's gamepads into PadActions. The constructor hands the environment's mappings
 * to GLFW once, so every later read already sees them. Each read takes a fresh snapshot of all
 * slots into two local arrays and passes them on together; nothing of a pad's state is kept here
 * between frames. The assertions on the numbering are what let the snapshot be copied index for
 * index.
 */
#include "app/platform/Gamepads.h"

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <iostream>

#include "app/MappingLines.h"

// PadActions names GLFW's slots, buttons and axes by plain numbers; here they meet GLFW.
static_assert(padSlots == GLFW_JOYSTICK_LAST + 1);
static_assert(padButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1);
static_assert(padAxisCount == GLFW_GAMEPAD_AXIS_LAST + 1);
static_assert(padButtonA == GLFW_GAMEPAD_BUTTON_A);
static_assert(padButtonB == GLFW_GAMEPAD_BUTTON_B);
static_assert(padButtonX == GLFW_GAMEPAD_BUTTON_X);
static_assert(padButtonY == GLFW_GAMEPAD_BUTTON_Y);
static_assert(padButtonLeftBumper == GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
static_assert(padButtonRightBumper == GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
static_assert(padButtonBack == GLFW_GAMEPAD_BUTTON_BACK);
static_assert(padButtonStart == GLFW_GAMEPAD_BUTTON_START);
static_assert(padButtonGuide == GLFW_GAMEPAD_BUTTON_GUIDE);
static_assert(padButtonLeftThumb == GLFW_GAMEPAD_BUTTON_LEFT_THUMB);
static_assert(padButtonRightThumb == GLFW_GAMEPAD_BUTTON_RIGHT_THUMB);
static_assert(padButtonDpadUp == GLFW_GAMEPAD_BUTTON_DPAD_UP);
static_assert(padButtonDpadRight == GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
static_assert(padButtonDpadDown == GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
static_assert(padButtonDpadLeft == GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
static_assert(padAxisLeftX == GLFW_GAMEPAD_AXIS_LEFT_X);
static_assert(padAxisLeftY == GLFW_GAMEPAD_AXIS_LEFT_Y);
static_assert(padAxisRightX == GLFW_GAMEPAD_AXIS_RIGHT_X);
static_assert(padAxisRightY == GLFW_GAMEPAD_AXIS_RIGHT_Y);
static_assert(padAxisLeftTrigger == GLFW_GAMEPAD_AXIS_LEFT_TRIGGER);
static_assert(padAxisRightTrigger == GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER);

namespace {

// At namespace scope because GLFW's error callback carries no user pointer to count through.
int mappingErrors = 0;

void countMappingError(int, const char*) {
    ++mappingErrors;
}

// GLFW reports a line it cannot read through the error callback, so one of the game's own
// counts them while the mappings go in.
void addEnvironmentMappings() {
    const char* value = std::getenv("SDL_GAMECONTROLLERCONFIG");
    if (value == nullptr) {
        return;
    }
    const MappingLines lines = mappingLines(value);
    // Starts from zero, so that only errors raised by this update count.
    mappingErrors = 0;
    const GLFWerrorfun previous = glfwSetErrorCallback(countMappingError);
    const bool taken = glfwUpdateGamepadMappings(lines.mappings.c_str()) == GLFW_TRUE;
    // Put back at once, so later errors reach the earlier callback again; if there was none,
    // previous is null and this removes the counter.
    glfwSetErrorCallback(previous);
    if (lines.malformed || !taken || mappingErrors > 0) {
        std::cerr << "SDL_GAMECONTROLLERCONFIG: what is not a gamepad mapping is ignored"
                  << std::endl;
    }
}

} // namespace

Gamepads::Gamepads() {
    addEnvironmentMappings();
}

void Gamepads::read() {
    std::array<bool, padSlots> connected{};
    // A slot without a gamepad keeps its value-initialised state and a false flag.
    std::array<PadState, padSlots> states{};
    for (int slot = 0; slot < padSlots; ++slot) {
        GLFWgamepadstate state;
        // False for an empty slot and for a joystick that no mapping makes a gamepad.
        connected[slot] = glfwGetGamepadState(slot, &state) == GLFW_TRUE;
        if (connected[slot]) {
            // GLFW's bytes, GLFW_PRESS (1) or GLFW_RELEASE (0), keep their index: padButtonA reads
            // what GLFW holds at GLFW_GAMEPAD_BUTTON_A.
            for (int button = 0; button < padButtonCount; ++button) {
                states[slot].buttons[button] = state.buttons[button];
            }
            for (int axis = 0; axis < padAxisCount; ++axis) {
                states[slot].axes[axis] = state.axes[axis];
            }
        }
    }
    // Called even when no slot is connected, so a pad unplugged since the last frame arrives as a
    // false flag.
    actions.read(connected, states);
}
