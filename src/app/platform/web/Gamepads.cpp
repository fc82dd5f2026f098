#include "app/platform/Gamepads.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>

namespace {

// The browser's Gamepad API lays out a pad it knows (mapping "standard") the same way for every
// make: these are its places for the controls the game binds, each beside the place GLFW's
// gamepad state gives the same control on the desktop.
struct StandardPlace {
    int standard; // index in Gamepad.buttons or Gamepad.axes
    int pad;      // index in PadState's buttons or axes
};
constexpr StandardPlace standardButtons[] = {
    {0, padButtonA},           {1, padButtonB},         {4, padButtonLeftBumper},
    {5, padButtonRightBumper}, {8, padButtonBack},      {12, padButtonDpadUp},
    {13, padButtonDpadDown},   {14, padButtonDpadLeft}, {15, padButtonDpadRight},
};
constexpr StandardPlace standardAxes[] = {{0, padAxisLeftX}, {1, padAxisLeftY}};

// emscripten's GLFW hands over a pad's buttons and axes in the browser's order but not the
// mapping's name, so that is asked of the browser here. A pad of any other layout has its
// controls anywhere, so it is left alone, and the page says so once (Module.padIgnored).
// clang-format off
EM_JS(int, padIsStandard, (int slot), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const pad = pads[slot];
    return pad && pad.mapping === 'standard' ? 1 : 0;
});

EM_JS(void, tellPagePadIgnored, (const char* name), {
    if (Module['padIgnored']) {
        Module['padIgnored'](UTF8ToString(name));
    }
});
// clang-format on

bool ignoredPadTold = false;

} // namespace

Gamepads::Gamepads() = default;

void Gamepads::read() {
    std::array<bool, padSlots> connected{};
    std::array<PadState, padSlots> states{};
    for (int slot = 0; slot < padSlots; ++slot) {
        if (glfwJoystickPresent(slot) != GLFW_TRUE) {
            continue;
        }
        if (padIsStandard(slot) == 0) {
            if (!ignoredPadTold) {
                ignoredPadTold = true;
                tellPagePadIgnored(glfwGetJoystickName(slot));
            }
            continue;
        }
        int buttonCount = 0;
        int axisCount = 0;
        const unsigned char* buttons = glfwGetJoystickButtons(slot, &buttonCount);
        const float* axes = glfwGetJoystickAxes(slot, &axisCount);
        connected[slot] = true;
        for (const StandardPlace& place : standardButtons) {
            if (place.standard < buttonCount) {
                states[slot].buttons[place.pad] = buttons[place.standard];
            }
        }
        for (const StandardPlace& place : standardAxes) {
            if (place.standard < axisCount) {
                states[slot].axes[place.pad] = axes[place.standard];
            }
        }
    }
    actions.read(connected, states);
}
