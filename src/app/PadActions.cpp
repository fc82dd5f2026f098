/*
 * Rebuilds the held actions at each read: a connected slot's axes first update its stick pushes,
 * then each binding is tested against those and the buttons.
 */
#include "app/PadActions.h"

#include "app/Bindings.h"

bool stickPushed(bool wasPushed, float travel) {
    // At a travel of 0.4 a pushed stick stays pushed, but a released one stays released.
    return travel > (wasPushed ? stickReleaseTravel : stickPushTravel);
}

void PadActions::read(const std::array<bool, padSlots>& connected,
                      const std::array<PadState, padSlots>& states) {
    heldActions = ActionSet{};
    for (int slot = 0; slot < padSlots; ++slot) {
        StickPushes& stick = sticks[slot];
        if (!connected[slot]) {
            stick = StickPushes{};
            continue;
        }
        const PadState& state = states[slot];
        // Left is the axis's negative half: -0.6 becomes a travel of 0.6, past the push mark.
        stick.left = stickPushed(stick.left, -state.axes[padAxisLeftX]);
        stick.right = stickPushed(stick.right, state.axes[padAxisLeftX]);
        stick.down = stickPushed(stick.down, state.axes[padAxisLeftY]);
        const auto pushed = [&stick](StickPush push) {
            return (push == StickPush::left && stick.left) ||
                   (push == StickPush::right && stick.right) ||
                   (push == StickPush::down && stick.down);
        };
        for (const Binding& binding : bindings) {
            bool down = pushed(binding.stickPush);
            for (const int button : binding.padButtons) {
                // noPadButton is -1, so it is ruled out before it can index the buttons.
                down = down || (button != noPadButton && state.buttons[button] != 0);
            }
            if (down) {
                heldActions.add(binding.action);
            }
        }
    }
}
