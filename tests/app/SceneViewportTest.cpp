#include <gtest/gtest.h>

#include <string>

#include "app/SceneViewport.h"

TEST(SceneViewportTest, IsTheLargestCentredRectangleOfTheScenesShape) {
    struct Case {
        int framebufferWidth, framebufferHeight;
        ViewportRect expected;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},       // the window as the game asks for it
        {1600, 1200, {0, 0, 1600, 1200}},   // at scale 2
        {1000, 500, {167, 0, 666, 500}},    // wider: bars left and right
        {1920, 1080, {240, 0, 1440, 1080}}, // wider, by less than a whole quotient shows
        {600, 800, {0, 175, 600, 450}},     // taller: bars above and below
        {1276, 995, {0, 19, 1276, 957}},    // as sway tiles it
        {0, 0, {0, 0, 0, 0}},               // a minimised window
    };
    for (const Case& c : cases) {
        const ViewportRect got = sceneViewport(c.framebufferWidth, c.framebufferHeight, 800, 600);
        const std::string size =
            std::to_string(c.framebufferWidth) + " x " + std::to_string(c.framebufferHeight);
        EXPECT_EQ(got.x, c.expected.x) << size;
        EXPECT_EQ(got.y, c.expected.y) << size;
        EXPECT_EQ(got.width, c.expected.width) << size;
        EXPECT_EQ(got.height, c.expected.height) << size;
    }
}
