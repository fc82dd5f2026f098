/*
 * Checks how a clock reading becomes a piece: the reading is cut down to a 32-bit seed, and
 * shapeForSeed turns the seed into one of 16 shapes. The tests that build pieces put a
 * ScriptedClock in place first, because a default-built Piece reads the clock as it is
 * constructed. The last test reads the real clock and needs it back in pieceClock.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ctime>

#include "game/Piece.h"
#include "support/ScriptedClock.h"

TEST(PieceTest, MersenneTwistersDefaultSeedGivesTheStraightPiece) {
    EXPECT_EQ(shapeForSeed(5489U), 0);
}

TEST(PieceTest, ShapesOneToSixComeTwiceAsOftenAsTheOthers) {
    constexpr int seeds = 220'000;
    std::array<int, 16> counts{};
    for (int seed = 0; seed < seeds; ++seed) {
        ++counts[shapeForSeed(static_cast<std::uint32_t>(seed))];
    }
    // A share of 1/22 is 10000 draws here, with a standard deviation near 100.
    for (int shape = 0; shape < 16; ++shape) {
        // Six shapes with two shares and ten with one make 22 shares, so shapes 1 to 6 expect
        // 20000 each. The 5% margin is 500 for a single share, about five standard deviations.
        const double expected = (shape >= 1 && shape <= 6 ? 2.0 : 1.0) * seeds / 22;
        EXPECT_NEAR(counts[shape], expected, expected * 0.05) << "shape " << shape;
    }
}

TEST(PieceTest, ADrawDependsOnTheLowHalfOfOneClockReadingAlone) {
    struct Case {
        std::int64_t reading;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {0, 0U},
        {123'456'789, 123'456'789U},
        {(std::int64_t{1} << 32) + 5489, 5489U},         // the high half is dropped
        {std::int64_t{0x7fff'ffff'0000'0000} + 77, 77U}, // so are the top bits of a late clock
        {-1, 0xffff'ffffU},                              // before 1970 the count is negative
    };
    for (const Case& c : cases) {
        ScriptedClock clock({c.reading, c.reading});
        const Piece first;
        const Piece second;
        EXPECT_EQ(first.shape, shapeForSeed(c.seed)) << "reading " << c.reading;
        EXPECT_EQ(second, first) << "reading " << c.reading;
        // Two pieces, two readings: neither piece took a second one.
        EXPECT_EQ(ScriptedClock::draws(), 2);
    }
}

TEST(PieceTest, AFreshPieceIsNeverTurned) {
    ScriptedClock clock;
    for (int shape = 0; shape < 16; ++shape) {
        clock.queueShapes({shape});
        const Piece piece;
        EXPECT_EQ(piece, Piece(shape, 0));
    }
}

TEST(PieceTest, TheRealClockCountsTenMillionTicksASecondFrom1970) {
    // Stops here if a scripted clock is still installed, since the comparison below would then
    // mean nothing.
    ASSERT_EQ(pieceClock, &wallClockTicks);
    const std::time_t seconds = std::time(nullptr);
    const std::int64_t ticks = pieceClock();
    // std::time counts whole seconds and may lag by almost one, so the margin is two.
    EXPECT_NEAR(static_cast<double>(ticks) / 1e7, static_cast<double>(seconds), 2.0);
}
