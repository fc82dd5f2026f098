#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/Actions.h"

// One frame of play as the fuzzer spells it, three bytes a frame:
//   actions: bit 0 moveLeft, 1 moveRight, 2 turnClockwise, 3 turnCounterClockwise, 4 stepDown,
//          5 hardDrop, 6 hold, 7 quit
//   time:  0..199 is that many sixths of a millisecond; 200..255 pick a frame time that stands
//          out (exact refresh periods, long stalls, negative, infinite and not-a-number times)
//   shape: the shape, mod 16, of a piece draw: the n-th draw takes the n-th frame's byte, and
//          the bytes start over when the draws outnumber them
// A trailing part shorter than three bytes is ignored.
struct FrameRecord {
    ActionSet actions; // held in this frame
    double dt;         // seconds
    int shape;         // 0..15
};

std::vector<FrameRecord> framesFromBytes(const std::uint8_t* data, std::size_t size);
