#include "ShapeScript.h"

#include <cstddef>
#include <cstdint>

#include "game/Piece.h"
#include "support/ScriptedClock.h"

namespace {

// pieceClock is a plain function pointer, so the script it reads lives here.
const std::vector<int>* script = nullptr;
std::size_t nextDraw = 0;
TickClock previous = nullptr;

std::int64_t scriptedReading() {
    const int shape = (*script)[nextDraw % script->size()];
    ++nextDraw;
    return readingForShape(shape);
}

} // namespace

ShapeScript::ShapeScript(const std::vector<int>& shapes) {
    script = &shapes;
    nextDraw = 0;
    previous = pieceClock;
    pieceClock = scriptedReading;
}

ShapeScript::~ShapeScript() {
    pieceClock = previous;
    script = nullptr;
}
