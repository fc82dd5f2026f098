#include "support/GameWindowShot.h"

#include "support/TemporaryDirectory.h"
#include "support/WellPicture.h"

#include <FreeImage.h>

#include <cstdlib>

namespace {

// Within 12 levels of 255 a component: the window system's reads may round a little more than
// the GL's own.
constexpr float shotTolerance = 12.0f / 255.0f;

// The colorTable index a cell character stands for, -1 for a dimmed colour or none.
int indexOfCell(char cell) {
    if (cell == '.') {
        return 0;
    }
    return cell >= '1' && cell <= '8' ? cell - '0' : -1;
}

} // namespace

Cells GameWindowShot::cellsWith(int index) const {
    Cells found;
    for (int row = 0; row < boardRows; ++row) {
        for (int column = 0; column < boardColumns; ++column) {
            if (cells[row][column] == index) {
                found.insert({row, column});
            }
        }
    }
    return found;
}

Cells GameWindowShot::pieceCells() const {
    Cells found;
    for (int index = 2; index <= 8; ++index) {
        const auto some = cellsWith(index);
        found.insert(some.begin(), some.end());
    }
    return found;
}

GameWindowShot shootGameWindow(const std::string& windowId, const std::string& savePath) {
    const TemporaryDirectory scratch;
    const std::string path = savePath.empty() ? scratch.pathOf("shot.png") : savePath;
    // xwd reads the window with one plain GetImage request; ImageMagick's import grabs the
    // server and can wait for an event forever while other clients are busy with it.
    const std::string command =
        "xwd -silent -id " + windowId + " | /usr/bin/convert xwd:- png:" + path + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    return readWell(path, 1);
}

GameWindowShot readWell(const std::string& picturePath, int scale) {
    GameWindowShot shot;
    FIBITMAP* loaded =
        FreeImage_Load(FreeImage_GetFileType(picturePath.c_str()), picturePath.c_str(), 0);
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
    const std::vector<std::string> shown = pictureOf(
        boardColumns, boardRows,
        [&](int column, int row) {
            RGBQUAD colour{};
            FreeImage_GetPixelColor(
                picture, static_cast<unsigned>(scale * tileCentre(wellLeft, column)),
                static_cast<unsigned>(height - 1 - scale * tileCentre(wellTop, row)), &colour);
            return Vec3{colour.rgbRed / 255.0f, colour.rgbGreen / 255.0f, colour.rgbBlue / 255.0f};
        },
        shotTolerance);
    for (int row = 0; row < boardRows; ++row) {
        for (int column = 0; column < boardColumns; ++column) {
            shot.cells[row][column] = indexOfCell(shown[row][column]);
        }
    }
    FreeImage_Unload(picture);
    shot.valid = true;
    return shot;
}
