#include "game/Piece.h"

#include <chrono>
#include <cstdlib>
#include <random>

std::int64_t wallClockTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // On Linux the system clock counts from 1970-01-01 UTC, the epoch the seed is defined on.
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TickClock pieceClock = wallClockTicks;

int shapeForSeed(std::uint32_t seed) {
    // A fresh generator per draw: nothing of one draw survives into the next.
    std::mt19937 generator(seed);
    const auto k = static_cast<int>(generator() % 22U);
    return std::abs(k - 6);
}

// Converting to the unsigned 32-bit seed keeps the low half of the tick count.
Piece::Piece() : shape(shapeForSeed(static_cast<std::uint32_t>(pieceClock()))), rotation(0) {}

Piece::Piece(int shapeIndex, int rotationIndex) : shape(shapeIndex), rotation(rotationIndex) {}

bool Piece::operator==(const Piece& other) const {
    return shape == other.shape && rotation == other.rotation;
}

bool Piece::operator!=(const Piece& other) const {
    return !(*this == other);
}
