// Draws a game in full swing and writes the frame as a PNG: the picture in the README.
// Run from the project root (the game finds res/ there): skewblox_screenshot [out.png]

#include <exception>
#include <iostream>
#include <string>

#include "app/Tumblox.h"
#include "support/FramePixels.h"

namespace {

// Rows of the well, '.' empty, a digit a locked cell of that colour.
void lockRows(Tumblox& game, int firstRow, const char* const rows[], int count) {
    for (int r = 0; r < count; ++r) {
        for (int column = 0; column < 10; ++column) {
            const char cell = rows[r][column];
            game.board[(firstRow + r) * 10 + column] = cell == '.' ? 0 : cell - '0';
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "docs/screenshot.png";
    try {
        Tumblox game;
        // A broken Z falling: its ghost lands on the stack and fills the gap in row 17, which
        // shows dimmed.
        const char* const stack[] = {
            "8........6", //
            "88.....766", //
            "22335..466", //
            "22.3554466", //
            "7723.54488", //
        };
        lockRows(game, 15, stack, 5);
        game.currentPiece = Piece(15, 0);
        game.pieceColumn = 3;
        game.pieceRow = 4;
        game.heldPiece = Piece(9, 0);
        game.nextPiece = Piece(12, 0);
        game.score = 12;
        game.losses = 3;
        game.rebuildScene();
        game.drawScene();
        FramePixels(game.window.width, game.window.height).savePng(path);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << std::endl;
        return 1;
    }
    std::cout << "wrote " << path << std::endl;
    return 0;
}
