/*
 * Checks that the tile picture is a square of opaque grey with a mostly white face and a dark rim.
 * The later tests read red alone as the brightness, which relies on the grey check.
 */
#include "LoadedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TilePictureTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the file is decoded each time; its path is
    // relative to the working directory.
    LoadedPicture tile{"res/tile.png"};
};

TEST_F(TilePictureTest, IsSquareOpaqueAndNeutralGrey) {
    ASSERT_EQ(tile.width(), tile.height());
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const Texel texel = tile.pixel(x, y);
            SCOPED_TRACE(::testing::Message() << "pixel (" << x << ", " << y << ")");
            EXPECT_EQ(texel.a, 255);
            // Any tint here would shift every cell colour the game multiplies it with.
            EXPECT_EQ(texel.r, texel.g);
            EXPECT_EQ(texel.g, texel.b);
        }
    }
}

TEST_F(TilePictureTest, FaceIsPureWhiteOverMostOfTheTile) {
    const int size = tile.width();
    int white = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            white += tile.pixel(x, y).r == 255;
        }
    }
    // In integer arithmetic a size of 32 gives 1024 * 7 / 10 = 716, so at least 717 pixels must be
    // white.
    EXPECT_GT(white, size * size * 7 / 10);
    // Linear filtering reads the centre and its neighbours: all of them must be white.
    for (int y = size / 2 - 1; y <= size / 2 + 1; ++y) {
        for (int x = size / 2 - 1; x <= size / 2 + 1; ++x) {
            EXPECT_EQ(tile.pixel(x, y).r, 255) << "pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(TilePictureTest, OuterEdgeIsClearlyDarkerAllRound) {
    const int last = tile.width() - 1;
    for (int i = 0; i <= last; ++i) {
        SCOPED_TRACE(i);
        const int darkest = 200;
        EXPECT_LE(tile.pixel(i, 0).r, darkest);
        EXPECT_LE(tile.pixel(i, last).r, darkest);
        EXPECT_LE(tile.pixel(0, i).r, darkest);
        EXPECT_LE(tile.pixel(last, i).r, darkest);
    }
}

} // namespace
