#include <gtest/gtest.h>

#include <FreeImage.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fstream>
#include <string>

#include "SlowFramesPath.h"
#include "support/GameRun.h"
#include "support/TemporaryDirectory.h"

// The real game under an X server without a compositor, judged from its window's pixels: the
// server keeps nothing of what another window covered, nor of a window it resized, and the game
// presents a frame only where something changed. The fall steps once a second and redraws the
// whole window, which would hide a redraw missed; each check is made three frames after what it
// checks, and made twice, so that a step between would have to come both times.

namespace {

// The game with its frames counted (SlowFrames.cpp, which slows nothing here).
class CountedGame {
  public:
    CountedGame()
        : process({exe}, sourceDir,
                  {{"LD_PRELOAD", slowFrames}, {"SKEWBLOX_SLOW_DIR", folder.path.string()}}) {}

    long frames() const {
        std::ifstream in(folder.pathOf("frames"));
        long number = -1;
        in >> number;
        return number;
    }
    // Until the loop has run that many more frames (30 s only guard against a hang).
    void waitFrames(long more) {
        const long target = frames() + more;
        for (int waited = 0; waited < 3000 && frames() < target && process.running(); ++waited) {
            sleepSeconds(0.01);
        }
    }

    TemporaryDirectory folder; // first: it must exist when the game starts
    ChildProcess process;
};

// The window's pixels as the X server has them (xwd).
class Shot {
  public:
    explicit Shot(const std::string& window) {
        const TemporaryDirectory scratch;
        const std::string path = scratch.pathOf("shot.png");
        shellOutput("xwd -silent -id " + window + " | /usr/bin/convert xwd:- png:" + path +
                    " 2>/dev/null");
        if (FIBITMAP* loaded = FreeImage_Load(FIF_PNG, path.c_str(), 0)) {
            picture = FreeImage_ConvertTo24Bits(loaded);
            FreeImage_Unload(loaded);
        }
    }
    ~Shot() { FreeImage_Unload(picture); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    int width() const { return picture ? static_cast<int>(FreeImage_GetWidth(picture)) : 0; }
    int height() const { return picture ? static_cast<int>(FreeImage_GetHeight(picture)) : 0; }
    // (x, y) from the top-left corner, as 0xRRGGBB.
    unsigned at(int x, int y) const {
        RGBQUAD c{};
        FreeImage_GetPixelColor(picture, static_cast<unsigned>(x),
                                static_cast<unsigned>(height() - 1 - y), &c);
        return (static_cast<unsigned>(c.rgbRed) << 16) | (static_cast<unsigned>(c.rgbGreen) << 8) |
               c.rgbBlue;
    }
    // Pixels of the columns from x0 up to x1 that differ from the other shot's, or from colour.
    long differing(const Shot& other, int x0, int x1) const {
        long count = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = x0; x < x1; ++x) {
                count += at(x, y) != other.at(x, y) ? 1 : 0;
            }
        }
        return count;
    }
    long notOfColour(unsigned colour, int x0, int x1) const {
        long count = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = x0; x < x1; ++x) {
                count += at(x, y) != colour ? 1 : 0;
            }
        }
        return count;
    }

  private:
    FIBITMAP* picture = nullptr;
};

// The grey the game clears to.
constexpr unsigned background = 0x333333;

// A window of another program laid over the game's left part, seen on the screen, then gone.
void coverAndUncover(const std::string& window, int width) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XWindowAttributes game{};
    XGetWindowAttributes(display, std::stoul(window), &game);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xff00ff;
    const ::Window cover = XCreateWindow(
        display, DefaultRootWindow(display), game.x, game.y, static_cast<unsigned>(width),
        static_cast<unsigned>(game.height), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    bool shown = false;
    for (int tries = 0; tries < 100 && !shown; ++tries) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), game.x + 1, game.y + 1, 1, 1,
                                  AllPlanes, ZPixmap);
        shown = image != nullptr && (XGetPixel(image, 0, 0) & 0xffffff) == 0xff00ff;
        if (image != nullptr) {
            XDestroyImage(image);
        }
        sleepSeconds(0.01);
    }
    XDestroyWindow(display, cover);
    XSync(display, False);
    XCloseDisplay(display);
    ASSERT_TRUE(shown) << "the covering window never showed";
}

} // namespace

TEST(WindowDamageTest, WhatAnotherWindowCoveredIsDrawnAgainOnceItGoes) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    CountedGame game;
    const std::string window = findGameWindow(game.process.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.process.outputSoFar();
    ASSERT_TRUE(firstDrawnShot(window, 20).valid) << "the game did not draw its well";
    const Shot before(window);
    ASSERT_EQ(before.width(), 800);

    // Left of the well: the score line and the held piece, which no step of the fall changes.
    constexpr int leftOfWell = 270;
    for (int check = 1; check <= 2; ++check) {
        coverAndUncover(window, leftOfWell);
        game.waitFrames(3);
        const Shot after(window);
        ASSERT_EQ(after.width(), 800);
        EXPECT_EQ(after.differing(before, 0, leftOfWell), 0)
            << "check " << check << ": pixels that another window covered are not the game's";
    }
    press(window, "Escape");
    EXPECT_TRUE(game.process.wait(10).exited);
}

// The server forgets a resized window's contents (GLFW leaves its bit gravity at forget) and asks
// for all of it, which the game hears twice: a new framebuffer size, and contents lost. Larger,
// then smaller in both directions, the scene stands at its new place with the background around.
TEST(WindowDamageTest, AResizedWindowIsDrawnAgainAtItsSize) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    CountedGame game;
    const std::string window = findGameWindow(game.process.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.process.outputSoFar();
    ASSERT_TRUE(firstDrawnShot(window, 20).valid) << "the game did not draw its well";

    struct Size {
        int width, height;
        int sceneLeft, sceneRight; // the scene's columns: the largest 4 : 3 box, centred
    };
    for (int check = 1; check <= 2; ++check) {
        for (const Size size : {Size{1000, 500, 167, 833}, Size{900, 450, 150, 750}}) {
            const std::string name = "check " + std::to_string(check) + " at " +
                                     std::to_string(size.width) + " x " +
                                     std::to_string(size.height);
            shellOutput("xdotool windowsize --sync " + window + " " + std::to_string(size.width) +
                        " " + std::to_string(size.height) + " 2>/dev/null");
            game.waitFrames(3);
            const Shot shot(window);
            ASSERT_EQ(shot.width(), size.width) << name;
            ASSERT_EQ(shot.height(), size.height) << name;
            EXPECT_EQ(shot.notOfColour(background, 0, size.sceneLeft - 5), 0)
                << name << ": the left margin is not the background";
            EXPECT_EQ(shot.notOfColour(background, size.sceneRight + 5, size.width), 0)
                << name << ": the right margin is not the background";
        }
    }
    press(window, "Escape");
    EXPECT_TRUE(game.process.wait(10).exited);
}
