/*
 * Checks the holder count kept for each name: registerName starts it at one, retain raises it, and
 * release lowers it and returns true when the last holder goes. Names that are not registered are
 * ignored by retain and release and count as zero. Separate registries share nothing, and the key
 * may be a GL name or a pointer.
 */
#include <gtest/gtest.h>

#include "gl/GlNameRegistry.h"

TEST(NameRegistryTest, CountsHoldersAndForgetsTheNameAtZero) {
    GlNameRegistry registry;
    registry.registerName(7);
    registry.retain(7);
    EXPECT_EQ(registry.count(7), 2);

    EXPECT_FALSE(registry.release(7)) << "one holder is left";
    EXPECT_EQ(registry.count(7), 1);
    EXPECT_TRUE(registry.release(7)) << "the last holder went";
    EXPECT_EQ(registry.size(), 0u);
}

TEST(NameRegistryTest, AbsentNamesAreIgnored) {
    GlNameRegistry registry;
    registry.retain(0);
    EXPECT_FALSE(registry.release(0));
    EXPECT_EQ(registry.size(), 0u) << "retain must not enter a name";

    registry.registerName(3);
    EXPECT_TRUE(registry.release(3));
    EXPECT_FALSE(registry.release(3)) << "a second release of a deleted name";
    registry.retain(3);
    // The name was forgotten at its last release, so retain must not bring it back.
    EXPECT_EQ(registry.count(3), 0);
}

TEST(NameRegistryTest, NameIssuedAgainStartsAtOne) {
    GlNameRegistry registry;
    registry.registerName(5);
    registry.retain(5);
    EXPECT_FALSE(registry.release(5));
    EXPECT_TRUE(registry.release(5));

    // GL may hand out a deleted name again, so no count from its earlier life may remain.
    registry.registerName(5);
    EXPECT_EQ(registry.count(5), 1);
    EXPECT_TRUE(registry.release(5));
}

TEST(NameRegistryTest, KindsCountTheirNamesApart) {
    GlNameRegistry buffers;
    GlNameRegistry textures;
    buffers.registerName(1);
    textures.registerName(1);
    EXPECT_TRUE(buffers.release(1));
    EXPECT_EQ(textures.count(1), 1);
    EXPECT_TRUE(textures.release(1));
}

TEST(NameRegistryTest, WorksForPointerKeys) {
    int first = 0;
    int second = 0;
    NameRegistry<int*> registry;
    registry.registerName(&first);
    registry.registerName(&second);
    registry.retain(&second);
    EXPECT_TRUE(registry.release(&first));
    EXPECT_FALSE(registry.release(nullptr));
    EXPECT_EQ(registry.count(&second), 2);
}
