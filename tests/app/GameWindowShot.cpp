/*
 * Turns a picture of the game window into a grid of 20 rows by 10 columns of palette indices.
 * shootGameWindow captures the window to a PNG and hands it to readWell, which samples the middle
 * of each cell and lets nearestIndex name its colour. cellsWith and pieceCells then answer
 * questions about the grid. When capturing or loading fails, the shot comes back without valid
 * being set.
 */
#include "GameWindowShot.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The game's palette in bytes, after the white face of the tile picture.
constexpr std::array<std::array<int, 3>, 9> palette = {{
    {255, 255, 255},
    {178, 178, 178},
    {76, 255, 255},
    {76, 255, 76},
    {255, 76, 76},
    {76, 76, 255},
    {255, 153, 76},
    {255, 255, 76},
    {153, 76, 153},
}};

int nearestIndex(int r, int g, int b) {
    int best = -1;
    // The comparison below is strict, so a colour off by 12 on all three channels, 432 in total,
    // is already rejected and gives -1. The limit is on the sum: a single channel may be off by 20
    // (400) if the others match.
    int bestDistance = 3 * 12 * 12; // within 12 levels per channel
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = r - palette[i][0];
        const int dg = g - palette[i][1];
        const int db = b - palette[i][2];
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

std::set<std::pair<int, int>> GameWindowShot::cellsWith(int index) const {
    std::set<std::pair<int, int>> found;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 10; ++column) {
            if (cells[row][column] == index) {
                found.insert({row, column});
            }
        }
    }
    return found;
}

std::set<std::pair<int, int>> GameWindowShot::pieceCells() const {
    std::set<std::pair<int, int>> found;
    // Index 1 is the grey of the ghost and 0 the white, so pieces start at 2. Locked cells have
    // the same colours as the falling piece and are included.
    for (int index = 2; index <= 8; ++index) {
        const auto some = cellsWith(index);
        found.insert(some.begin(), some.end());
    }
    return found;
}

GameWindowShot shootGameWindow(const std::string& windowId, const std::string& savePath) {
    // The process id in the name keeps test binaries that run at the same time from overwriting
    // each other's shots.
    const std::string path =
        savePath.empty() ? "/tmp/skewblox-shot-" + std::to_string(getpid()) + ".png" : savePath;
    // xwd reads the window with one plain GetImage request; ImageMagick's import grabs the
    // server and can wait for an event forever while other clients are busy with it.
    const std::string command = "xwd -silent -id " + windowId + " | /usr/bin/convert xwd:- png:" +
                                path + " 2>/dev/null";
    // The shell reports the status of the last command in the pipe, so it is convert that decides
    // here.
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    const GameWindowShot shot = readWell(path, 1);
    if (savePath.empty()) {
        std::remove(path.c_str());
    }
    return shot;
}

GameWindowShot readWell(const std::string& picturePath, int scale) {
    GameWindowShot shot;
    FIBITMAP* loaded = FreeImage_Load(FreeImage_GetFileType(picturePath.c_str()),
                                      picturePath.c_str(), 0);
    if (loaded == nullptr) {
        return shot;
    }
    // import writes few-coloured shots with a palette; pixel reads need true colour.
    FIBITMAP* picture = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    if (picture == nullptr) {
        return shot;
    }
    const int height = static_cast<int>(FreeImage_GetHeight(picture));
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 10; ++column) {
            // Cells are 25 pixels wide and the well starts at 275, 50; adding 12 reaches the
            // middle, away from the cell's edges. At scale 1 the last cell, row 19 and column 9,
            // is read at x 512 and y 537.
            const int x = scale * (275 + 25 * column + 12);
            const int y = scale * (50 + 25 * row + 12);
            RGBQUAD colour{};
            // FreeImage counts rows from the bottom, so y is flipped: in a picture 600 high, 537
            // becomes 62. A pixel outside the picture leaves the colour black, which matches no
            // palette entry and gives -1.
            FreeImage_GetPixelColor(picture, static_cast<unsigned>(x),
                                    static_cast<unsigned>(height - 1 - y), &colour);
            shot.cells[row][column] = nearestIndex(colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
        }
    }
    FreeImage_Unload(picture);
    // This says that the picture could be read, not that it shows a well; callers must look at the
    // cells for that.
    shot.valid = true;
    return shot;
}

std::set<std::pair<int, int>> shifted(const std::set<std::pair<int, int>>& cells, int rows,
                                      int columns) {
    std::set<std::pair<int, int>> moved;
    for (const auto& [row, column] : cells) {
        moved.insert({row + rows, column + columns});
    }
    return moved;
}
