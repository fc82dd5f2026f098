#pragma once

#include <cstdint>

#include "game/ShapeTable.h"

// Reads a clock as a count of 100-ns ticks since 1970-01-01 00:00 UTC.
using TickClock = std::int64_t (*)();

// The system wall clock in those ticks.
std::int64_t wallClockTicks();

// The clock every draw reads, once per piece; wallClockTicks unless a test scripts the draws.
extern TickClock pieceClock;

// The shape one draw gives for a seed: the first output of a fresh MT19937 seeded with it,
// k = output mod 22, shape |k - 6|. Shapes 1..6 come twice as often as 0 and 7..15.
int shapeForSeed(std::uint32_t seed);

// One piece of the catalogue. A plain value: its place in the well is kept by Rules.
struct Piece {
    Piece(); // draws a shape from the low 32 bits of one pieceClock reading, rotation 0
    Piece(int shapeIndex, int rotationIndex);

    // The cell of this shape and rotation in shapeTable: 0 or the shape's colour index.
    int cell(int pictureRow, int pictureColumn) const {
        return shapeTable[shape][rotation][pictureRow][pictureColumn];
    }

    bool operator==(const Piece& other) const;
    bool operator!=(const Piece& other) const;

    int shape;    // 0..15, index into shapeTable
    int rotation; // 0..3, quarter turns clockwise from the entering picture
};
