#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameRecord.h"
#include "ShapeScript.h"
#include "support/RulesInvariants.h"
#include "support/ScriptedRules.h"

namespace {

[[noreturn]] void broken(std::size_t frame, const std::string& what) {
    std::fprintf(stderr, "frame %zu: %s\n", frame, what.c_str());
    std::abort();
}

} // namespace

// Plays the frames on the rules alone, from a fresh game whose piece draws the input scripts,
// and aborts at the first frame after which the state of play is not consistent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<FrameRecord> frames = framesFromBytes(data, size);
    std::vector<int> shapes(frames.size());
    std::transform(frames.begin(), frames.end(), shapes.begin(),
                   [](const FrameRecord& frame) { return frame.shape; });
    // Too short for a frame, an input still builds a game, and its draws need a shape.
    if (shapes.empty()) {
        shapes.push_back(0);
    }
    const ShapeScript script(shapes);
    ScriptedRules rules;
    rules.resetBoard();

    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int lossesBefore = rules.losses;
        const int drawsBefore = rules.draws;
        rules.frame(frames[i].actions, frames[i].dt);
        const std::string violation = rulesInvariantViolation(rules);
        if (!violation.empty()) {
            broken(i, violation);
        }
        // A frame ends in one draw, except the frame of a loss, which is not drawn at all; a loss
        // ends the frame, so there is never a second one.
        const bool lost = rules.losses != lossesBefore;
        const int drawsExpected = lost ? drawsBefore : drawsBefore + 1;
        if (rules.losses > lossesBefore + 1 || rules.draws != drawsExpected) {
            broken(i, "losses " + std::to_string(lossesBefore) + " -> " +
                          std::to_string(rules.losses) + " with draws " +
                          std::to_string(drawsBefore) + " -> " + std::to_string(rules.draws));
        }
    }
    return 0;
}
