/*
 * Merges the sources into one bit mask per action. press and release edit the masks, follow turns
 * a polled state into such calls, and take drains the queued presses.
 */
#include "game/PressRecord.h"

#include <utility>

namespace {

std::uint8_t sourceBit(ControlSource source) {
    return static_cast<std::uint8_t>(1U << static_cast<unsigned>(source));
}

} // namespace

void PressRecord::press(Action action, ControlSource source) {
    std::uint8_t& by = holders[static_cast<int>(action)];
    // With keys already holding (mask 1), a press from pads makes it 5 and queues nothing.
    if (by == 0) {
        presses.add(action);
    }
    by = static_cast<std::uint8_t>(by | sourceBit(source));
}

void PressRecord::release(Action action, ControlSource source) {
    std::uint8_t& by = holders[static_cast<int>(action)];
    by = static_cast<std::uint8_t>(by & ~sourceBit(source));
}

void PressRecord::follow(ControlSource source, ActionSet held) {
    for (const Action action : allActions) {
        if (held[action]) {
            press(action, source);
        } else {
            release(action, source);
        }
    }
}

Controls PressRecord::take() {
    // The masks outlive the take, so a control still down is not queued again.
    return Controls{std::exchange(presses, PressList{}), held()};
}

ActionSet PressRecord::held() const {
    ActionSet held;
    for (const Action action : allActions) {
        if (holders[static_cast<int>(action)] != 0) {
            held.add(action);
        }
    }
    return held;
}
