#pragma once

#include <cstdint>
#include <vector>

// Points every piece draw at scripted clock readings for its lifetime, then restores the clock
// it found. Draws take the given readings in order, then consecutive readings from 0 on, so a
// test that does not care still gets a fixed sequence of pieces.
class ScriptedClock {
  public:
    explicit ScriptedClock(std::vector<std::int64_t> readings = {});
    ~ScriptedClock();
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    // Appends readings that draw these shapes, in order.
    void queueShapes(const std::vector<int>& shapes);
    static int draws(); // readings taken since this clock was set up
};

// The smallest reading whose draw gives this shape.
std::int64_t readingForShape(int shape);
