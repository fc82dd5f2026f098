// Checks a screenshot of the Windows game (run under Wine) or of the web game (in a browser)
// against the Linux game's own frame for the same state of play. The pieces are drawn from the
// clock, so the state is read from the screenshot first: the held and next pieces from their
// previews, the falling piece and its place from the well, each the one whose tile colours
// match. The Linux game then draws that state here, and every one of the 232 tiles and every
// pixel of both HUD lines must agree.
// Prints "piece <shape> column <column> row <row> rotation <rotation>" for the falling piece.
// Given the clock the game drew its pieces at (--clock, 100-nanosecond units since 1970), all
// three pieces must be the one the Linux game draws then. Each <presses> <shot> pair after the
// first shot is what was pressed and let go in a game whose clock stands still (no piece falls):
// the names of the actions (moveLeft, turnClockwise, ...) in the order pressed, joined by "+"
// where several came together, or none for a press that must change nothing. The Linux game's
// rules take the same presses, frame after frame until none waits, and the shot must show the
// frame they end in.
// A screenshot of a window scaled to 200 % (1600 x 1200 pixels) is read a screen unit at a time.
// With --tiles-only the HUD lines are not compared: a frame drawn at twice the pixels and
// sampled back to 800 x 600 keeps its tiles' colours, but its glyphs' edges fall on other pixels.
// Usage (an X server in DISPLAY, run from the project root):
//   skewblox_frame_match [--clock <ticks>] [--tiles-only] <shot.png> [<presses> <shot.png>]...

#include <FreeImage.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Tumblox.h"
#include "game/Actions.h"
#include "render/TileColors.h"
#include "render/TileGeometry.h"
#include "render/TileLayout.h"
#include "support/FramePixels.h"
#include "support/SceneBoxes.h"

namespace {

// A picture file's pixels by screen unit, (0, 0) at the top-left corner, at scale 1 or 2.
class Shot {
  public:
    explicit Shot(const std::string& path) {
        FIBITMAP* loaded = FreeImage_Load(FreeImage_GetFileType(path.c_str(), 0), path.c_str());
        bitmap = loaded ? FreeImage_ConvertTo24Bits(loaded) : nullptr;
        if (loaded) {
            FreeImage_Unload(loaded);
        }
        scale = bitmap ? static_cast<int>(FreeImage_GetWidth(bitmap)) / frameWidth : 0;
        if ((scale != 1 && scale != 2) ||
            FreeImage_GetWidth(bitmap) != static_cast<unsigned>(scale * frameWidth) ||
            FreeImage_GetHeight(bitmap) != static_cast<unsigned>(scale * frameHeight)) {
            if (bitmap) {
                FreeImage_Unload(bitmap);
            }
            throw std::runtime_error(path + " is no 800 x 600 picture, nor twice that");
        }
    }
    ~Shot() { FreeImage_Unload(bitmap); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    Vec3 at(int x, int y) const { // the unit's first pixel
        const BYTE* pixel =
            FreeImage_GetScanLine(bitmap, static_cast<unsigned>(scale * (frameHeight - y) - 1)) +
            3 * scale * x;
        return {pixel[FI_RGBA_RED] / 255.0f, pixel[FI_RGBA_GREEN] / 255.0f,
                pixel[FI_RGBA_BLUE] / 255.0f};
    }

    int scale; // pixels a screen unit

  private:
    FIBITMAP* bitmap;
};

// Whether the tiles of box, stored from colours[first] on row by row, show in the shot.
bool tilesMatch(const Shot& shot, const Box& box, const std::vector<Vec3>& colours,
                std::size_t first) {
    const int columns = (box.right - box.left) / tilePixels;
    const int rows = (box.bottom - box.top) / tilePixels;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vec3 shown = shot.at(box.left + column * tilePixels + tilePixels / 2,
                                       box.top + row * tilePixels + tilePixels / 2);
            if (!sameColour(shown,
                            colours[first + static_cast<std::size_t>(row * columns + column)])) {
                return false;
            }
        }
    }
    return true;
}

// The piece of the catalogue, in rotation 0, that the preview at first shows.
std::optional<Piece> previewPiece(Tumblox& game, Piece Rules::* slot, const Shot& shot,
                                  const Box& box, std::size_t first) {
    for (int shape = 0; shape < shapeCount; ++shape) {
        game.*slot = Piece(shape, 0);
        if (tilesMatch(shot, box, tileColors(game), first)) {
            return game.*slot;
        }
    }
    return std::nullopt;
}

// Places the falling piece where the well shows it; false when no shape and place do.
bool findFallingPiece(Tumblox& game, const Shot& shot) {
    for (int shape = 0; shape < shapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            game.currentPiece = Piece(shape, rotation);
            for (int column = -3; column < 10; ++column) {
                for (int row = -4; row < 20; ++row) {
                    game.pieceColumn = column;
                    game.pieceRow = row;
                    if (game.fits(game.currentPiece, column, row) &&
                        tilesMatch(shot, wellBox, tileColors(game), 0)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// Whether the unit and its eight neighbours look alike in the frame: not on a glyph's edge.
bool isInside(const FramePixels& frame, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!sameColour(frame.at(x + dx, y + dy), frame.at(x, y))) {
                return false;
            }
        }
    }
    return true;
}

// At scale 2, where the edge of a glyph cuts through a screen unit the two frames may round it
// either way, so only the units inside a glyph or between glyphs count there.

// The actions of a step's name, in order: action names joined by "+", or none for no action.
std::optional<std::vector<Action>> stepActions(const std::string& step) {
    std::vector<Action> actions;
    if (step == "none") {
        return actions;
    }
    std::size_t begin = 0;
    while (begin <= step.size()) {
        const std::size_t end = std::min(step.find('+', begin), step.size());
        const std::string name = step.substr(begin, end - begin);
        const auto* found = std::find_if(allActions.begin(), allActions.end(),
                                         [&name](Action a) { return name == actionName(a); });
        if (found == allActions.end()) {
            return std::nullopt;
        }
        actions.push_back(*found);
        begin = end + 1;
    }
    return actions;
}

int differingHudPixels(const Shot& shot, const FramePixels& frame) {
    int differing = 0;
    for (const Box& box : {scoreBox, lossesBox}) {
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const bool counts = shot.scale == 1 || isInside(frame, x, y);
                differing += !counts || sameColour(shot.at(x, y), frame.at(x, y)) ? 0 : 1;
            }
        }
    }
    return differing;
}

bool tilesOnly = false;

// The frame the game draws now, against the shot: the tiles' colours and the HUD's pixels.
std::string frameDifference(const Shot& shot, Tumblox& game) {
    const std::vector<Vec3> colours = tileColors(game);
    if (!tilesMatch(shot, wellBox, colours, 0) ||
        !tilesMatch(shot, heldBox, colours, heldPreviewFirst) ||
        !tilesMatch(shot, nextBox, colours, nextPreviewFirst)) {
        return "the tiles differ from the Linux frame";
    }
    if (tilesOnly) {
        return "";
    }
    game.drawScene();
    const int differing = differingHudPixels(shot, FramePixels(frameWidth, frameHeight));
    if (differing != 0) {
        return std::to_string(differing) + " pixels of the HUD lines differ from the Linux frame";
    }
    return "";
}

std::int64_t fixedTicks = 0;

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<std::int64_t> clock;
    if (arguments.size() >= 2 && arguments[0] == "--clock") {
        clock = std::stoll(arguments[1]);
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (!arguments.empty() && arguments[0] == "--tiles-only") {
        tilesOnly = true;
        arguments.erase(arguments.begin());
    }
    if (arguments.empty() || arguments.size() % 2 == 0) {
        std::cerr << "usage: skewblox_frame_match [--clock <ticks>] [--tiles-only] <shot.png> "
                     "[<presses> <shot.png>]...\n";
        return 2;
    }
    try {
        const Shot shot(arguments[0]);
        Tumblox game;
        const std::optional<Piece> held =
            previewPiece(game, &Rules::heldPiece, shot, heldBox, heldPreviewFirst);
        const std::optional<Piece> next =
            previewPiece(game, &Rules::nextPiece, shot, nextBox, nextPreviewFirst);
        if (!held || !next) {
            std::cerr << "the " << (held ? "next" : "held") << " preview shows no piece\n";
            return 1;
        }
        if (!findFallingPiece(game, shot)) {
            std::cerr << "the well shows no falling piece with its ghost in an empty well\n";
            return 1;
        }
        game.score = 0;
        game.losses = 0;
        game.rebuildScene();
        const std::string first = frameDifference(shot, game);
        if (!first.empty()) {
            std::cerr << first << "\n";
            return 1;
        }
        std::cout << "piece " << game.currentPiece.shape << " column " << game.pieceColumn
                  << " row " << game.pieceRow << " rotation " << game.currentPiece.rotation
                  << std::endl;
        if (clock) {
            fixedTicks = *clock;
            pieceClock = [] { return fixedTicks; };
            const int drawn = Piece().shape;
            for (const Piece& piece : {*held, game.currentPiece, *next}) {
                if (piece.shape != drawn) {
                    std::cerr << "shape " << piece.shape << " shown where the clock draws " << drawn
                              << "\n";
                    return 1;
                }
            }
        }
        for (std::size_t i = 1; i < arguments.size(); i += 2) {
            const std::optional<std::vector<Action>> step = stepActions(arguments[i]);
            if (!step) {
                std::cerr << "no step " << arguments[i] << "\n";
                return 2;
            }
            for (const Action action : *step) {
                game.window.presses.press(action, ControlSource::keys);
                game.window.presses.release(action, ControlSource::keys);
            }
            bool running = true;
            game.Rules::update(0.0, game.window.presses.take(), running);
            while (!game.waiting.empty()) {
                game.Rules::update(0.0, Controls{}, running);
            }
            const std::string difference = frameDifference(Shot(arguments[i + 1]), game);
            if (!difference.empty()) {
                std::cerr << "after " << arguments[i] << " (" << arguments[i + 1]
                          << "): " << difference << "\n";
                return 1;
            }
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
