#pragma once

#include <array>
#include <cstdint>

#include "game/Controls.h"

// Where a press comes from. The record keeps what each source holds, so that the controls of
// one action on two sources (a key and a pad button) are one control; the rules never see it.
enum class ControlSource : std::uint8_t { keys, touch, pads };

// Every press and release of every source, kept as they come between two frames and taken once a
// frame. A press counts when no source holds its action yet: a key's auto-repeat, or a pad
// button pressed while the action's key is down, adds nothing. A press and a release within one
// frame are kept as a press, and each of several taps as one.
class PressRecord {
  public:
    void press(Action action, ControlSource source);
    void release(Action action, ControlSource source);
    // What a source that is read rather than told (a pad) holds now: presses and releases for
    // the actions that changed, the presses in the order of the action list.
    void follow(ControlSource source, ActionSet held);
    // Once a frame: the presses since the last take, in order, and what is held now.
    Controls take();

    ActionSet held() const;

  private:
    std::array<std::uint8_t, actionCount> holders{}; // bit per source holding the action
    PressList presses;
};
