#include "game/Rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/ShapeTable.h"

constexpr int spawnColumn = 3;

// Frame time is counted in whole sixtieths of a second and the fraction carried to the next
// frame, so a piece falls at the same speed whatever the refresh rate.
constexpr double sixtiethsPerSecond = 60.0;
// dt * 60 seldom sums to a whole number: 144 frames of 1/144 s come to a hair under 60. The
// tolerance is far above that rounding and far below any real frame time.
constexpr double sixtiethTolerance = 1e-9;
// A longer frame (a machine waking from sleep) counts as this long; a frame of a second or more
// already reaches the next step, and the bound keeps the count within an int.
constexpr double longestFrameSeconds = 3600.0;

// In the body: pieceRow is declared, and so built, before currentPiece is drawn.
Rules::Rules() {
    pieceRow = spawnRows[currentPiece.shape];
}

bool Rules::fits(Piece piece, int column, int row) const {
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (piece.cell(y, x) == 0) {
                continue;
            }
            const int boardX = column + x;
            const int boardY = row + y;
            if (boardX < 0 || boardX >= boardColumns || boardY >= boardRows) {
                return false;
            }
            if (boardY >= 0 && board[boardY * boardColumns + boardX] != 0) {
                return false;
            }
        }
    }
    return true;
}

void Rules::spawnNextPiece() {
    currentPiece = nextPiece;
    nextPiece = Piece();
    pieceColumn = spawnColumn;
    pieceRow = spawnRows[currentPiece.shape];
    rebuildScene();
}

bool Rules::stepDown() {
    if (!fits(currentPiece, pieceColumn, pieceRow + 1)) {
        return false;
    }
    ++pieceRow;
    rebuildScene();
    return true;
}

bool Rules::moveLeft() {
    if (!fits(currentPiece, pieceColumn - 1, pieceRow)) {
        return false;
    }
    --pieceColumn;
    rebuildScene();
    return true;
}

bool Rules::moveRight() {
    if (!fits(currentPiece, pieceColumn + 1, pieceRow)) {
        return false;
    }
    ++pieceColumn;
    rebuildScene();
    return true;
}

bool Rules::rotateClockwise() {
    const Piece turned(currentPiece.shape, (currentPiece.rotation + 1) % 4);
    if (!fits(turned, pieceColumn, pieceRow)) {
        return false;
    }
    currentPiece = turned;
    rebuildScene();
    return true;
}

bool Rules::rotateCounterClockwise() {
    const Piece turned(currentPiece.shape, (currentPiece.rotation + 3) % 4);
    if (!fits(turned, pieceColumn, pieceRow)) {
        return false;
    }
    currentPiece = turned;
    rebuildScene();
    return true;
}

bool Rules::lockPiece() {
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (currentPiece.cell(y, x) != 0 && pieceRow + y < 0) {
                ++losses;
                resetBoard();
                return true;
            }
        }
    }
    // The piece may cover locked cells (it entered or came out of the hold there); it wins.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int cell = currentPiece.cell(y, x);
            if (cell != 0) {
                board[(pieceRow + y) * boardColumns + pieceColumn + x] = cell;
            }
        }
    }
    const int cleared = clearFullRows(board, pieceRow + 3);
    score += cleared;
    // Lowering by 2 per row and raising to 1 once, as here, is the same as doing it row by row.
    dropInterval = std::max(1, dropInterval - 2 * cleared);
    holdUsed = false;
    spawnNextPiece();
    return false;
}

bool Rules::hardDrop() {
    // No rebuildScene on the way down: the one made when the next piece enters shows the result.
    while (fits(currentPiece, pieceColumn, pieceRow + 1)) {
        ++pieceRow;
    }
    return lockPiece();
}

void Rules::holdPiece() {
    if (holdUsed) {
        return;
    }
    holdUsed = true;
    // Each piece keeps its rotation through the hold.
    std::swap(currentPiece, heldPiece);
    pieceColumn = spawnColumn;
    pieceRow = spawnRows[currentPiece.shape];
    rebuildScene();
}

void Rules::resetBoard() {
    board.fill(0);
    score = 0;
    dropInterval = 60;
    spawnNextPiece();
}

void Rules::update(double dt, const Controls& controls, bool& running) {
    // Once cleared, running stays cleared; the rest of this frame still plays out. Quitting
    // never waits.
    for (const Action action : controls.presses) {
        if (action == Action::quit) {
            running = false;
        } else {
            waiting.add(action);
        }
    }
    // A loss empties the well, and what was pressed for the lost piece does not act on the next:
    // a frame with a loss moves, turns and holds nothing.
    const auto lose = [this] { waiting = PressList{}; };
    // Each press acts once, in the order pressed. A frame takes the waiting presses from the
    // front, each at its step of the frame, so at most one step down, one hard drop, one move or
    // turn and one hold act in a frame, and never before a press that came earlier: the first
    // that must wait keeps every later one waiting with it.
    const auto take = [this](Action action) {
        if (waiting.empty() || waiting.front() != action) {
            return false;
        }
        waiting.popFront();
        return true;
    };

    // Negative or not-a-number frame times count as nothing: time does not run backwards.
    if (dt > 0.0) {
        fallCarry += std::min(dt, longestFrameSeconds) * sixtiethsPerSecond;
    }
    const double whole = std::trunc(fallCarry + sixtiethTolerance);
    fallCarry -= whole;
    // Reaching 0 is all that counts: the overshoot is dropped at the step.
    dropCountdown = whole >= dropCountdown ? 0 : dropCountdown - static_cast<int>(whole);

    // A step down pressed in the frame the timer steps is spent on that one step.
    const bool stepPressed = take(Action::stepDown);
    if (dropCountdown <= 0 || stepPressed) {
        dropCountdown = dropInterval;
        // A blocked step right after a successful move or turn only spends that move: the lock
        // waits for the next blocked step, giving the player a moment to slide the piece.
        if (!stepDown()) {
            if (lastMoveSucceeded) {
                lastMoveSucceeded = false;
            } else if (lockPiece()) {
                lose();
                return;
            }
        }
    }

    if (take(Action::hardDrop) && hardDrop()) {
        lose();
        return;
    }

    if (take(Action::moveLeft)) {
        lastMoveSucceeded = moveLeft();
    } else if (take(Action::moveRight)) {
        lastMoveSucceeded = moveRight();
    } else if (take(Action::turnClockwise)) {
        lastMoveSucceeded = rotateClockwise();
    } else if (take(Action::turnCounterClockwise)) {
        lastMoveSucceeded = rotateCounterClockwise();
    }

    if (take(Action::hold) && !holdUsed) {
        holdPiece();
    }

    drawScene();
}
