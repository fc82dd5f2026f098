#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>

// What the player can ask of the game. Every source of controls (keys, touch, pads) reports to
// one record in these terms; src/game sees the controls only as these.
//
// The list is in the order a frame takes the actions (quit, the fall step, the hard drop, the
// moves and turns, the hold), so presses that come together, with no order of their own (one
// read of a pad), act in the order the frame's steps give them.
enum class Action : std::uint8_t {
    quit, // ends the game after this frame
    stepDown,
    hardDrop,
    moveLeft,
    moveRight,
    turnClockwise,
    turnCounterClockwise,
    hold,
};

// Each action's name, indexed by the action: the address by which the page's touch controls,
// the tests and the tools name it.
constexpr std::array<const char*, 8> actionNames = {
    "quit",
    "stepDown",
    "hardDrop",
    "moveLeft",
    "moveRight",
    "turnClockwise",
    "turnCounterClockwise",
    "hold",
};
constexpr int actionCount = static_cast<int>(actionNames.size());
static_assert(static_cast<int>(Action::hold) + 1 == actionCount, "a name for every action");

constexpr std::array<Action, actionCount> listActions() {
    std::array<Action, actionCount> actions{};
    for (int i = 0; i < actionCount; ++i) {
        actions[i] = static_cast<Action>(i);
    }
    return actions;
}
// Every action once, in order: what a tool or a test that plays every action goes over.
constexpr std::array<Action, actionCount> allActions = listActions();

constexpr const char* actionName(Action action) {
    return actionNames[static_cast<int>(action)];
}

// One flag per action, indexed by the action.
class ActionSet {
  public:
    constexpr ActionSet() = default;
    constexpr ActionSet(std::initializer_list<Action> actions) {
        for (const Action action : actions) {
            add(action);
        }
    }

    constexpr bool operator[](Action action) const { return (bits & bit(action)) != 0; }
    constexpr void add(Action action) { bits = static_cast<Bits>(bits | bit(action)); }
    constexpr void remove(Action action) { bits = static_cast<Bits>(bits & ~bit(action)); }
    constexpr ActionSet& operator|=(ActionSet other) {
        bits = static_cast<Bits>(bits | other.bits);
        return *this;
    }
    constexpr bool operator==(ActionSet other) const { return bits == other.bits; }
    constexpr bool operator!=(ActionSet other) const { return bits != other.bits; }

  private:
    using Bits = std::uint16_t;
    static_assert(actionCount <= 16, "one bit per action");
    static constexpr Bits bit(Action action) {
        return static_cast<Bits>(1U << static_cast<unsigned>(action));
    }
    Bits bits = 0;
};

// By name, as messages and test failures show them: "moveLeft", "{moveLeft, hold}".
std::ostream& operator<<(std::ostream& out, Action action);
std::ostream& operator<<(std::ostream& out, ActionSet actions);
