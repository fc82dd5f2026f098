#include "render/TileColors.h"

#include "render/TileLayout.h"

const std::array<Vec3, 9> colorTable = {{
    {1.0f, 1.0f, 1.0f},
    {0.7f, 0.7f, 0.7f},
    {0.3f, 1.0f, 1.0f},
    {0.3f, 1.0f, 0.3f},
    {1.0f, 0.3f, 0.3f},
    {0.3f, 0.3f, 1.0f},
    {1.0f, 0.6f, 0.3f},
    {1.0f, 1.0f, 0.3f},
    {0.6f, 0.3f, 0.6f},
}};

namespace {

constexpr float completeRowDim = 0.6f;

int pictureCell(const Piece& piece, int k, int m) {
    return piece.cell(k, m);
}

bool fitsStraightDown(const Board& board, const Piece& piece, int column, int row) {
    for (int k = 0; k < 4; ++k) {
        for (int m = 0; m < 4; ++m) {
            const int y = row + k;
            if (pictureCell(piece, k, m) == 0 || y < 0) {
                continue;
            }
            if (y > 19 || board[y * 10 + column + m] != 0) {
                return false;
            }
        }
    }
    return true;
}

// Paints the piece's cells that lie inside the well, leaving locked cells alone.
void paintPiece(std::vector<Vec3>& colors, const Board& board, const Piece& piece, int column,
                int row, bool asGhost) {
    for (int k = 0; k < 4; ++k) {
        for (int m = 0; m < 4; ++m) {
            const int cell = pictureCell(piece, k, m);
            if (cell == 0 || row + k < 0) {
                continue;
            }
            const int n = (row + k) * 10 + column + m;
            if (board[n] <= 1) {
                colors[n] = colorTable[asGhost ? 1 : cell];
            }
        }
    }
}

void dimRowsTheDropCompletes(std::vector<Vec3>& colors, const Board& board, const Piece& piece,
                             int column, int ghost) {
    for (int k = 0; k < 4; ++k) {
        const int y = ghost + k;
        if (y < 0 || y > 19) {
            continue;
        }
        bool complete = true;
        for (int q = 0; q < 10 && complete; ++q) {
            const bool byGhost = q >= column && q <= column + 3 && pictureCell(piece, k, q - column) != 0;
            complete = board[y * 10 + q] != 0 || byGhost;
        }
        if (!complete) {
            continue;
        }
        for (int q = 0; q < 10; ++q) {
            Vec3& c = colors[y * 10 + q];
            c = {c.x * completeRowDim, c.y * completeRowDim, c.z * completeRowDim};
        }
    }
}

void paintPreview(std::vector<Vec3>& colors, int first, const Piece& piece) {
    for (int j = 0; j < 16; ++j) {
        colors[first + j] = colorTable[pictureCell(piece, j / 4, j % 4)];
    }
}

} // namespace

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
    dimRowsTheDropCompletes(colors, board, rules.currentPiece, rules.pieceColumn, ghost);
    paintPiece(colors, board, rules.currentPiece, rules.pieceColumn, rules.pieceRow, false);
    paintPreview(colors, heldPreviewFirst, rules.heldPiece);
    paintPreview(colors, nextPreviewFirst, rules.nextPiece);
    return colors;
}
