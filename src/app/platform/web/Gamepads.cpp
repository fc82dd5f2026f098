#include "app/platform/Gamepads.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>

#include <iterator>

namespace {

// The browser's Gamepad API lays out a pad it knows (mapping "standard") the same way for every
// make: these are its places for every control of GLFW's gamepad layout, each beside the place
// GLFW's gamepad state gives the same control on the desktop. The standard layout has the
// triggers as buttons (6 and 7), which stand in for GLFW's trigger axes.
struct StandardPlace {
    int standard; // index in Gamepad.buttons or Gamepad.axes
    int pad;      // index in PadState's buttons or axes
};
constexpr StandardPlace standardButtons[] = {
    {0, padButtonA},           {1, padButtonB},          {2, padButtonX},
    {3, padButtonY},           {4, padButtonLeftBumper}, {5, padButtonRightBumper},
    {8, padButtonBack},        {9, padButtonStart},      {10, padButtonLeftThumb},
    {11, padButtonRightThumb}, {12, padButtonDpadUp},    {13, padButtonDpadDown},
    {14, padButtonDpadLeft},   {15, padButtonDpadRight}, {16, padButtonGuide},
};
static_assert(std::size(standardButtons) == padButtonCount, "every button has its place");
constexpr StandardPlace standardAxes[] = {
    {0, padAxisLeftX}, {1, padAxisLeftY}, {2, padAxisRightX}, {3, padAxisRightY}};
constexpr StandardPlace standardTriggers[] = {{6, padAxisLeftTrigger}, {7, padAxisRightTrigger}};
static_assert(std::size(standardAxes) + std::size(standardTriggers) == padAxisCount,
              "every axis has its place");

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
        // A trigger's button reads 0 or 1 here: its axis rests at -1 and is 1 when pulled.
        for (const StandardPlace& place : standardTriggers) {
            const bool pulled = place.standard < buttonCount && buttons[place.standard] != 0;
            states[slot].axes[place.pad] = pulled ? 1.0f : -1.0f;
        }
    }
    actions.read(connected, states);
}
