#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/Actions.h"

// One frame of play as the fuzzer spells it, actionBytes + 2 bytes a frame:
//   actions: bit i of the first actionBytes bytes (little-endian) holds allActions[i], so every
//          action of the list is played, a new one too
//   time:  0..199 is that many sixths of a millisecond; 200..255 pick a frame time that stands
//          out (exact refresh periods, long stalls, negative, infinite and not-a-number times)
//   shape: the shape, mod 16, of a piece draw: the n-th draw takes the n-th frame's byte, and
//          the bytes start over when the draws outnumber them
// A trailing part shorter than a frame is ignored.
constexpr std::size_t actionBytes = (actionCount + 7) / 8;

struct FrameRecord {
    ActionSet actions; // held in this frame
    double dt;         // seconds
    int shape;         // 0..15
};

std::vector<FrameRecord> framesFromBytes(const std::uint8_t* data, std::size_t size);
