#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "game/Actions.h"

// One frame of play as the fuzzer spells it, three bytes a frame:
//   keys:  bit 0 Left, 1 Right, 2 Up, 3 semicolon, 4 Down, 5 Space, 6 left Shift, 7 Escape
//   time:  0..199 is that many sixths of a millisecond; 200..255 pick a frame time that stands
//          out (exact refresh periods, long stalls, negative, infinite and not-a-number times)
//   shape: the shape, mod 16, of a piece draw: the n-th draw takes the n-th frame's byte, and
//          the bytes start over when the draws outnumber them
// A trailing part shorter than three bytes is ignored.
struct FrameRecord {
    std::set<Action> keys; // the actions held down in this frame
    double dt;             // seconds
    int shape;             // 0..15
};

std::vector<FrameRecord> framesFromBytes(const std::uint8_t* data, std::size_t size);
