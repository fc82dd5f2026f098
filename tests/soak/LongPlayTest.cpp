#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "ProcessMemory.h"
#include "RandomActionTumblox.h"
#include "support/GlObjectCensus.h"
#include "support/RulesInvariants.h"
#include "support/ScriptedClock.h"

namespace {

constexpr long framesPerMinute = 3600;
double mebibytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

// A sanitized build plays a shorter game (SKEWBLOX_SOAK_MINUTES): it runs about twice as slow,
// and its own leak check at exit looks at every block the game still holds or lost.
TEST(LongPlayTest, RandomPlayHoldsMemoryAndGlObjectsSteady) {
    const long totalFrames = SKEWBLOX_SOAK_MINUTES * framesPerMinute;
    const auto started = std::chrono::steady_clock::now();
    // The same pieces in every run, so a failure can be played again.
    const ScriptedClock clock;
    std::unique_ptr<RandomActionTumblox> game;
    try {
        game = std::make_unique<RandomActionTumblox>(20240917U);
    } catch (const std::exception& failure) {
        FAIL() << "the game did not start: " << failure.what();
    }

    HighestNames highest;
    const auto play = [&](long untilFrame) {
        while (game->frames < untilFrame) {
            game->playFrame();
            highest.note(*game);
            const std::string violation = rulesInvariantViolation(*game);
            ASSERT_EQ(violation, "") << "frame " << game->frames;
        }
    };

    play(framesPerMinute);
    const GlObjectCensus afterAMinute = takeGlObjectCensus(highest);
    const std::size_t residentAfterAMinute = residentBytes();
    const std::size_t heldAfterAMinute = heldBytes();

    play(totalFrames);
    const GlObjectCensus atTheEnd = takeGlObjectCensus(highest);
    const std::size_t residentAtTheEnd = residentBytes();
    const std::size_t heldAtTheEnd = heldBytes();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << game->frames << " frames (" << SKEWBLOX_SOAK_MINUTES << " min of play) in "
              << seconds << " s: " << game->rebuilds << " rebuilds, " << game->drawnFrames
              << " drawn, " << game->losses << " losses, score " << game->score << "\n"
              << "resident after 1 min " << mebibytes(residentAfterAMinute) << " MiB, at the end "
              << mebibytes(residentAtTheEnd) << " MiB\n"
              << "held after 1 min " << mebibytes(heldAfterAMinute) << " MiB, at the end "
              << mebibytes(heldAtTheEnd) << " MiB\n"
              << "after 1 min: " << afterAMinute << "\nat the end:  " << atTheEnd << "\n"
              << "highest names: buffer " << highest.buffer << ", vertex array "
              << highest.vertexArray << std::endl;
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("residentAfterAMinute", std::to_string(residentAfterAMinute));
    RecordProperty("residentAtTheEnd", std::to_string(residentAtTheEnd));

    EXPECT_EQ(atTheEnd, afterAMinute);
    EXPECT_LT(static_cast<double>(heldAtTheEnd) - static_cast<double>(heldAfterAMinute),
              1024.0 * 1024.0)
        << "bytes held grew over the game";
    // The game went through what could leak: rebuilds by the thousand, losses that empty the
    // well and bring a new piece in, and frames actually drawn.
    EXPECT_GT(game->rebuilds, totalFrames / 10);
    EXPECT_GT(game->losses, SKEWBLOX_SOAK_MINUTES);
    EXPECT_GT(game->drawnFrames, totalFrames / RandomActionTumblox::drawEvery / 2);
}
