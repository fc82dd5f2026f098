#pragma once

#include <array>
#include <string>

#include "game/Board.h"
#include "support/BoardRows.h"

// What a screenshot of the game window shows in the well: for every cell, the index of the
// colorTable entry at the cell's centre (0 empty, 1 ghost, 2..8 a piece colour), or -1 when
// the centre shows none of them (a dimmed colour among them). Cells are (row, column).
struct GameWindowShot {
    std::array<std::array<int, boardColumns>, boardRows> cells{};
    bool valid = false;

    // Cells (row, column) whose index satisfies the test.
    Cells cellsWith(int index) const;
    Cells pieceCells() const; // indices 2..8
};

// Grabs the X window by id (xwd, converted by ImageMagick) and reads the well from it.
GameWindowShot shootGameWindow(const std::string& windowId, const std::string& savePath = "");

// Reads the well from a picture of the whole window whose pixels are scale times its screen
// units (2 on a HiDPI output).
GameWindowShot readWell(const std::string& picturePath, int scale);
