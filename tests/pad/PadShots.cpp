/*
 * Predicts where an entering piece's ghost must lie by dropping the piece from its spawn row, so
 * that a ghost seen in a frame can be matched to the shapes that cast it. The piece colours of a
 * frame are split by row into falling and locked cells.
 */
#include "PadShots.h"

#include <algorithm>

#include "game/ShapeTable.h"

namespace {

constexpr int entryColumn = 3;
constexpr int lockedRows = 16; // from here down: one hard drop fills at most these

Cells placed(const Piece& piece, int row) {
    Cells cells;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (piece.cell(y, x) != 0) {
                cells.emplace(row + y, entryColumn + x);
            }
        }
    }
    return cells;
}

// Rows above the well are negative and pass, so a piece may start outside it; columns are not
// checked.
bool fitsAt(const Piece& piece, int row, const Cells& locked) {
    for (const auto& cell : placed(piece, row)) {
        if (cell.first >= boardRows || locked.count(cell) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

Cells entryGhost(const Piece& piece, const Cells& locked) {
    int row = spawnRows[piece.shape];
    while (fitsAt(piece, row + 1, locked)) {
        ++row;
    }
    return placed(piece, row);
}

std::set<int> shapesCasting(const Cells& ghost, const Cells& locked) {
    std::set<int> shapes;
    for (int shape = 0; shape < shapeCount; ++shape) {
        if (entryGhost(Piece(shape, 0), locked) == ghost) {
            shapes.insert(shape);
        }
    }
    return shapes;
}

// Cells from row 16 down are skipped, so a piece lying across rows 15 and 16 gives 15.
int fallingBottom(const GameWindowShot& shot) {
    int bottom = -1;
    for (const auto& [row, column] : shot.pieceCells()) {
        if (row < lockedRows) {
            bottom = std::max(bottom, row);
        }
    }
    return bottom;
}

Cells lockedCells(const GameWindowShot& shot) {
    Cells locked;
    for (const auto& cell : shot.pieceCells()) {
        if (cell.first >= lockedRows) {
            locked.insert(cell);
        }
    }
    return locked;
}
