#pragma once

#include <cstdint>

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
