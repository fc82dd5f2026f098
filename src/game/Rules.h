#pragma once

#include "game/Board.h"
#include "game/Controls.h"
#include "game/Piece.h"

// The whole state of play and the operations of play; the game object inherits it and answers
// the two hooks with the renderer. The data is public: the scene reads it.
class Rules {
  public:
    // Draws currentPiece, heldPiece and nextPiece, in that order, and places currentPiece at its
    // entry position. Does not bring in a piece: that ends in rebuildScene, so the game object
    // calls resetBoard once it is fully built.
    Rules();
    virtual ~Rules() = default;

    // True when every filled cell lies between the walls, not below row 19, and, inside the
    // well, on an empty cell. Cells above the well meet only the walls.
    bool fits(Piece piece, int column, int row) const;
    void spawnNextPiece(); // nextPiece enters at column 3 and its spawn row, untested
    bool stepDown();       // false when blocked; whether that locks is update's choice
    bool moveLeft();
    bool moveRight();
    bool rotateClockwise(); // turns in place or not at all: no other placement is tried
    bool rotateCounterClockwise();
    bool lockPiece();  // true when the lock was a loss (a cell above the well)
    bool hardDrop();   // drops as far as the piece fits, then locks; true on a loss
    void holdPiece();  // once per piece; the piece swapped in is not tested
    void resetBoard(); // empties the well, restarts score and speed, brings a piece in

    // One frame of play: quit clears running (the frame still plays out), the fall timer runs
    // and the presses since the last frame act, or wait for the next frame where the frame's
    // pace holds them back. Ends in drawScene, except in a loss frame.
    void update(double dt, const Controls& controls, bool& running); // dt: seconds

    PressList waiting;              // presses not yet acted on, in order; a loss drops them
    bool lastMoveSucceeded = false; // the latest sideways move or turn; delays the next lock
    bool holdUsed = false;          // the hold has been used since a piece last entered on a lock
    Board board{};
    int dropInterval = 60;  // sixtieths of a second between steps: 60 - 2 per row, >= 1
    int dropCountdown = 60; // sixtieths of a second until the next automatic step
    double fallCarry = 0.0; // sixtieths of a second of frame time not yet counted, < 1
    int pieceColumn = 3;    // board column of picture column 0; may lie outside 0..9
    int pieceRow;           // board row of picture row 0; negative above the well
    int score = 0;          // rows cleared since the start or the last loss
    int losses = 0;
    Piece currentPiece; // the falling piece
    Piece heldPiece;    // never empty: a piece is drawn for it at the start
    Piece nextPiece;    // always a fresh draw, so in rotation 0

    // The seams to the renderer.
    virtual void rebuildScene() = 0; // after every change that shows
    virtual void drawScene() = 0;    // once per frame, last
};
