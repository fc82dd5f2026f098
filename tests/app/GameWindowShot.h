#pragma once

#include <array>
#include <set>
#include <string>
#include <utility>

// What a screenshot of the game window shows in the well: for every cell, the index of the
// nearest colorTable entry at the cell's centre (0 empty, 1 ghost, 2..8 a piece colour),
// or -1 when the centre shows none of them.
struct GameWindowShot {
    std::array<std::array<int, 10>, 20> cells{};
    bool valid = false;

    // Cells (row, column) whose index satisfies the test.
    std::set<std::pair<int, int>> cellsWith(int index) const;
    std::set<std::pair<int, int>> pieceCells() const; // indices 2..8
};

// Grabs the X window by id (xwd, converted by ImageMagick) and reads the well from it.
GameWindowShot shootGameWindow(const std::string& windowId, const std::string& savePath = "");

// Reads the well from a picture of the whole window whose pixels are scale times its screen
// units (2 on a HiDPI output).
GameWindowShot readWell(const std::string& picturePath, int scale);

// Every cell moved by (rows, columns).
std::set<std::pair<int, int>> shifted(const std::set<std::pair<int, int>>& cells, int rows,
                                      int columns);
