#pragma once

#include <array>
#include <cstddef>

#include "game/Actions.h"

// A frame's pace lets some presses wait (at most one move or turn a frame); this many of one
// action wait at the most, so that a source that floods presses cannot fill a queue. Four is
// more than any hand taps between two frames of a slow phone.
constexpr int pressesKeptPerAction = 4;

// Presses in the order they came, at most pressesKeptPerAction of each action: one more of an
// action that has its share here is dropped.
class PressList {
  public:
    bool add(Action action); // false where it was dropped
    void popFront();

    bool empty() const { return count == 0; }
    int size() const { return count; }
    Action front() const { return items[0]; }
    Action operator[](int at) const { return items[at]; }
    const Action* begin() const { return items.data(); }
    const Action* end() const { return items.data() + count; }
    int countOf(Action action) const;

  private:
    std::array<Action, static_cast<std::size_t>(actionCount) * pressesKeptPerAction> items{};
    int count = 0;
};

// Every control of one frame, taken once at its start from the record that the keys, the pads
// and touch report to. A control pressed and let go between two frames is pressed but not
// held: it acts once, and a press in the very next frame acts again.
struct Controls {
    PressList presses; // each press since the last frame, in the order they came
    ActionSet held;    // down as the frame begins; holding never acts again by itself
};
