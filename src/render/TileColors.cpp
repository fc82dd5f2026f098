/*
 * Turns the state of play into one colour per tile instance. tileColors paints in layers over a
 * single vector, later layers reading or replacing earlier ones, so the order of its calls
 * matters. Cell (k, m) of a piece's picture lies at board index (row + k) * boardColumns + column
 * + m, and cells with a negative row are skipped.
 */
#include "render/TileColors.h"

#include "render/TileLayout.h"

namespace {

constexpr float completeRowDim = 0.6f;

int pictureCell(const Piece& piece, int k, int m) {
    return piece.cell(k, m);
}

bool fitsStraightDown(const Board& board, const Piece& piece, int column, int row) {
    for (int k = 0; k < pictureSide; ++k) {
        for (int m = 0; m < pictureSide; ++m) {
            const int y = row + k;
            if (pictureCell(piece, k, m) == 0 || y < 0) {
                continue;
            }
            // The floor is tested first, so the board is not read below its last row.
            if (y >= boardRows || board[y * boardColumns + column + m] != 0) {
                return false;
            }
        }
    }
    return true;
}

// Paints the piece's cells that lie inside the well, leaving locked cells alone.
void paintPiece(std::vector<Vec3>& colors, const Board& board, const Piece& piece, int column,
                int row, bool asGhost) {
    for (int k = 0; k < pictureSide; ++k) {
        for (int m = 0; m < pictureSide; ++m) {
            const int cell = pictureCell(piece, k, m);
            if (cell == 0 || row + k < 0) {
                continue;
            }
            const int n = (row + k) * boardColumns + column + m;
            // Board values 0 and 1 both count as free to paint here, while fitsStraightDown
            // accepts only 0.
            if (board[n] <= 1) {
                colors[n] = colorTable[asGhost ? 1 : cell];
            }
        }
    }
}

void dimRowsTheDropCompletes(std::vector<Vec3>& colors, const Board& board, const Piece& piece,
                             int column, int ghost) {
    for (int k = 0; k < pictureSide; ++k) {
        const int y = ghost + k;
        if (y < 0 || y >= boardRows) {
            continue;
        }
        bool complete = true;
        for (int q = 0; q < boardColumns && complete; ++q) {
            // The column range is tested first, so pictureCell is asked only for columns 0 to
            // pictureSide - 1.
            const bool byGhost =
                q >= column && q < column + pictureSide && pictureCell(piece, k, q - column) != 0;
            complete = board[y * boardColumns + q] != 0 || byGhost;
        }
        if (!complete) {
            continue;
        }
        for (int q = 0; q < boardColumns; ++q) {
            Vec3& c = colors[y * boardColumns + q];
            c = {c.x * completeRowDim, c.y * completeRowDim, c.z * completeRowDim};
        }
    }
}

void paintPreview(std::vector<Vec3>& colors, int first, const Piece& piece) {
    for (int j = 0; j < previewTiles; ++j) {
        colors[first + j] = colorTable[pictureCell(piece, j / pictureSide, j % pictureSide)];
    }
}

} // namespace

// The starting row itself is not tested. From row 5, if 6 and 7 fit and 8 does not, the loop stops
// at 8 and the result is 7; if 6 already fails, it is 5.
int ghostRow(const Board& board, const Piece& piece, int column, int row) {
    int r = row + 1;
    while (fitsStraightDown(board, piece, column, r)) {
        ++r;
    }
    return r - 1;
}

std::vector<Vec3> tileColors(const Rules& rules) {
    std::vector<Vec3> colors(tileCount);
    const Board& board = rules.board;
    for (int i = 0; i < wellTiles; ++i) {
        colors[i] = colorTable[board[i]];
    }
    const int ghost = ghostRow(board, rules.currentPiece, rules.pieceColumn, rules.pieceRow);
    paintPiece(colors, board, rules.currentPiece, rules.pieceColumn, ghost, true);
    // Scales the colours already painted, so it must follow the ghost, whose 0.7 grey becomes
    // 0.42, and precede the falling piece.
    dimRowsTheDropCompletes(colors, board, rules.currentPiece, rules.pieceColumn, ghost);
    paintPiece(colors, board, rules.currentPiece, rules.pieceColumn, rules.pieceRow, false);
    paintPreview(colors, heldPreviewFirst, rules.heldPiece);
    paintPreview(colors, nextPreviewFirst, rules.nextPiece);
    return colors;
}
