#pragma once

#include <cstdint>
#include <initializer_list>

// What the player can ask of the game. The keyboard and the pads are read in the application
// layer and meet there in one state per action; src/game sees the controls only as these.
enum class Action : std::uint8_t {
    quit, // ends the game after this frame
    moveLeft,
    moveRight,
    turnClockwise,
    turnCounterClockwise,
    stepDown,
    hardDrop,
    hold,
};

constexpr int actionCount = 8;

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
