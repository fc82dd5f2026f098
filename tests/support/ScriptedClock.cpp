/*
 * Puts a scripted function in place of the global pieceClock: it hands out queued readings first
 * and counts up from a fallback when the queue is empty. The constructor resets this shared state
 * and saves the old clock, which the destructor puts back. Shapes are queued as readings found by
 * readingForShape.
 */
#include "support/ScriptedClock.h"

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <stdexcept>

#include "game/Piece.h"
#include "game/ShapeTable.h"

// pieceClock is a plain function pointer, so its script lives here.
static std::deque<std::int64_t> queued;
static std::int64_t fallback = 0;
static int taken = 0;
static TickClock previous = nullptr;

static std::int64_t scriptedReading() {
    ++taken;
    if (queued.empty()) {
        return fallback++;
    }
    const std::int64_t reading = queued.front();
    queued.pop_front();
    return reading;
}

ScriptedClock::ScriptedClock(std::vector<std::int64_t> readings) {
    // A saved clock also marks a script in use. The check precedes any change, so the running
    // script survives the throw.
    if (previous != nullptr) {
        throw std::logic_error("only one ScriptedClock at a time");
    }
    queued.assign(readings.begin(), readings.end());
    fallback = 0;
    taken = 0;
    previous = pieceClock;
    pieceClock = scriptedReading;
}

ScriptedClock::~ScriptedClock() {
    pieceClock = previous;
    previous = nullptr;
}

void ScriptedClock::queueShapes(const std::vector<int>& shapes) {
    std::transform(shapes.begin(), shapes.end(), std::back_inserter(queued), readingForShape);
}

int ScriptedClock::draws() {
    return taken;
}

std::int64_t readingForShape(int shape) {
    // Built on the first call: readings are tried upwards from 0 and the first for each shape is
    // kept, with -1 marking a shape not yet found.
    static const std::array<std::int64_t, shapeCount> first = [] {
        std::array<std::int64_t, shapeCount> readings;
        readings.fill(-1);
        int missing = shapeCount;
        for (std::int64_t reading = 0; missing > 0; ++reading) {
            std::int64_t& slot = readings[shapeForSeed(static_cast<std::uint32_t>(reading))];
            if (slot < 0) {
                slot = reading;
                --missing;
            }
        }
        return readings;
    }();
    return first[shape];
}
