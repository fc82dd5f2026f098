#pragma once

// The keys the game reads, as GLFW numbers them; src/game sees the keyboard only as these ints.
constexpr int keySpace = 32;
constexpr int keySemicolon = 59;
constexpr int keyEscape = 256;
constexpr int keyRightArrow = 262;
constexpr int keyLeftArrow = 263;
constexpr int keyDownArrow = 264;
constexpr int keyUpArrow = 265;
constexpr int keyLeftShift = 340;
