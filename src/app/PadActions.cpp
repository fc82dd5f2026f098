#include "app/PadActions.h"

namespace {

struct ButtonAction {
    int button;
    Action action;
};

// The stick's pushes, left, right and down, act as the d-pad does; up is no control, so a
// flick of the stick never drops a piece by mistake.
constexpr ButtonAction buttonActions[] = {
    {padButtonDpadLeft, Action::moveLeft}, {padButtonDpadRight, Action::moveRight},
    {padButtonA, Action::turnClockwise},   {padButtonB, Action::turnCounterClockwise},
    {padButtonDpadDown, Action::stepDown}, {padButtonDpadUp, Action::hardDrop},
    {padButtonLeftBumper, Action::hold},   {padButtonRightBumper, Action::hold},
    {padButtonBack, Action::quit},
};

} // namespace

bool stickPushed(bool wasPushed, float travel) {
    return travel > (wasPushed ? stickReleaseTravel : stickPushTravel);
}

void PadActions::read(const std::array<bool, padSlots>& connected,
                      const std::array<PadState, padSlots>& states) {
    held.fill(false);
    const auto press = [this](Action action) { held[static_cast<int>(action)] = true; };
    for (int slot = 0; slot < padSlots; ++slot) {
        StickPushes& stick = sticks[slot];
        if (!connected[slot]) {
            stick = StickPushes{};
            continue;
        }
        const PadState& state = states[slot];
        for (const ButtonAction& entry : buttonActions) {
            if (state.buttons[entry.button] != 0) {
                press(entry.action);
            }
        }
        stick.left = stickPushed(stick.left, -state.axes[padAxisLeftX]);
        stick.right = stickPushed(stick.right, state.axes[padAxisLeftX]);
        stick.down = stickPushed(stick.down, state.axes[padAxisLeftY]);
        if (stick.left) {
            press(Action::moveLeft);
        }
        if (stick.right) {
            press(Action::moveRight);
        }
        if (stick.down) {
            press(Action::stepDown);
        }
    }
}
