#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <vector>

#include "NestedWeston.h"
#include "support/GameRun.h"
#include "support/ProbedGame.h"

namespace {

// Where the system's GLFW has no Wayland back-end (before 3.4), the Wayland build fetched
// into the build folder: the same soname, found first.
std::map<std::string, std::string> withWaylandGlfw(std::map<std::string, std::string> env) {
    if (*SKEWBLOX_WAYLAND_GLFW_DIR != '\0') {
        env["LD_LIBRARY_PATH"] = SKEWBLOX_WAYLAND_GLFW_DIR;
    }
    return env;
}

// What a frame shows, one entry a screen unit (read at the unit's first pixel): whether
// anything but the background is drawn there.
struct Ink {
    int width = 0; // of the picture, in pixels
    int height = 0;
    std::vector<bool> drawn = std::vector<bool>(index(0, 600)); // row by row from the top

    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x);
    }

    Ink(const std::string& picturePath, int scale) {
        FIBITMAP* loaded =
            FreeImage_Load(FreeImage_GetFileType(picturePath.c_str()), picturePath.c_str(), 0);
        if (loaded == nullptr) {
            return;
        }
        width = static_cast<int>(FreeImage_GetWidth(loaded));
        height = static_cast<int>(FreeImage_GetHeight(loaded));
        for (int y = 0; y < 600 && scale * y < height; ++y) {
            for (int x = 0; x < 800 && scale * x < width; ++x) {
                RGBQUAD colour{};
                FreeImage_GetPixelColor(loaded, static_cast<unsigned>(scale * x),
                                        static_cast<unsigned>(height - 1 - scale * y), &colour);
                const auto far = [](int level) { return level < 48 || level > 54; }; // grey 51
                drawn[index(x, y)] =
                    far(colour.rgbRed) || far(colour.rgbGreen) || far(colour.rgbBlue);
            }
        }
        FreeImage_Unload(loaded);
    }

    bool at(int x, int y) const { return drawn[index(x, y)]; }

    // Whether the unit and its eight neighbours are alike: not on the edge of a shape.
    bool isInside(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (at(x + dx, y + dy) != at(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    int count(int top, int bottom) const { // drawn units in rows [top, bottom)
        return static_cast<int>(std::count(drawn.begin() + static_cast<long>(index(0, top)),
                                           drawn.begin() + static_cast<long>(index(0, bottom)),
                                           true));
    }
};

} // namespace

TEST(WaylandTest, PlaysAndDrawsTheWholeSceneAtScales1And2) {
    std::vector<Ink> frames;
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("output scale " + std::to_string(scale));
        const NestedWeston desktop(scale, false);
        ASSERT_TRUE(desktop.started()) << desktop.failure();
        ProbedGame game(withWaylandGlfw(desktop.waylandClient()));
        const std::string first = game.firstDrawnPicture(scale, 30);
        ASSERT_FALSE(first.empty()) << "no frame showed a drawn well:\n" << game.wait(0).err;
        frames.emplace_back(first, scale);
        EXPECT_EQ(frames.back().width, 800 * scale);
        EXPECT_EQ(frames.back().height, 600 * scale);
        playLeftSpaceEscape(game, scale, [&](const std::string& key) { desktop.press(key); });
    }
    ASSERT_EQ(frames.size(), 2u);
    // At the start the two frames show the same things (every tile of the well and both
    // previews, the score and the losses lines) where only the falling pieces may differ in
    // colour: so what is drawn at all must lie in the same place, twice as large. Where the
    // edge of a glyph cuts through a screen unit, the two scales may round it either way.
    int differ = 0;
    for (int y = 1; y < 599; ++y) {
        for (int x = 1; x < 799; ++x) {
            if (frames[0].isInside(x, y) && frames[0].at(x, y) != frames[1].at(x, y)) {
                ++differ;
            }
        }
    }
    EXPECT_EQ(differ, 0) << "screen units drawn at one scale only";
    EXPECT_GT(frames[0].count(0, 600), 232 * 20 * 20) << "the tiles are not all there";
    for (const Ink& frame : frames) {
        EXPECT_GT(frame.count(0, 30), 500) << "no HUD lines at the top";
    }
}

TEST(WaylandTest, PlaysThroughTheCompositorsKeyboard) {
    const NestedWeston desktop(1, true);
    ASSERT_TRUE(desktop.started()) << desktop.failure();
    ProbedGame game(desktop.xwaylandClient());
    playLeftSpaceEscape(game, 1, [&](const std::string& key) { desktop.press(key); });
}
