#include "FrameRecord.h"

#include <array>
#include <limits>

#include "game/Actions.h"

namespace {

// The times whose sums stress the fall timer's rounding, frames long enough to reach or pass
// any step count, and the values a broken clock could hand over.
const std::array<double, 20> standoutTimes = {
    1.0 / 60,
    1.0 / 144,
    1.0 / 600,
    1.0 / 30,
    1.0 / 60 + 1e-12,
    1.0 / 60 - 1e-12,
    0.25,
    1.0,
    1.5,
    59.99,
    3600.0,
    1e9,
    1e300,
    5e-324,
    -1.0 / 60,
    -1e300,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::max(),
};

constexpr int plainTimeCodes = 200;

} // namespace

std::vector<FrameRecord> framesFromBytes(const std::uint8_t* data, std::size_t size) {
    std::vector<FrameRecord> frames;
    constexpr std::size_t frameBytes = actionBytes + 2;
    for (std::size_t at = 0; at + frameBytes <= size; at += frameBytes) {
        FrameRecord frame;
        for (std::size_t bit = 0; bit < allActions.size(); ++bit) {
            if ((data[at + bit / 8] >> bit % 8 & 1U) != 0) {
                frame.actions.add(allActions[bit]);
            }
        }
        const int time = data[at + actionBytes];
        frame.dt = time < plainTimeCodes
                       ? time / 6000.0
                       : standoutTimes[static_cast<std::size_t>(time - plainTimeCodes) %
                                       standoutTimes.size()];
        frame.shape = data[at + actionBytes + 1] % 16;
        frames.push_back(frame);
    }
    return frames;
}
