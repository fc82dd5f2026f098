/*
 * The game's window is resized to one shape wider and one taller than its 800 x 600 scene, and the
 * picture it then draws is measured. Walking outwards from the centre to the background finds the
 * well's four edges, from which come the tile size, the scale and the centring. The rows above the
 * well are then searched for bright text, which must reach close to both sides of the scene. The
 * game is started once and keeps running through both sizes, then ends on Escape.
 */
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "support/GameRun.h"
#include "support/ProbedGame.h"

namespace {

// A frame the probe read back, by pixel from the top-left corner.
class Frame {
  public:
    explicit Frame(const std::string& path)
        : picture(FreeImage_Load(FreeImage_GetFileType(path.c_str(), 0), path.c_str(), 0)) {}
    ~Frame() { FreeImage_Unload(picture); }
    // The destructor unloads the picture, so a copy would unload it a second time.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    int width() const { return static_cast<int>(FreeImage_GetWidth(picture)); }
    int height() const { return static_cast<int>(FreeImage_GetHeight(picture)); }

    RGBQUAD at(int x, int y) const {
        RGBQUAD colour{};
        // FreeImage counts rows from the bottom: in a picture 500 high, y = 0 is its row 499.
        FreeImage_GetPixelColor(picture, static_cast<unsigned>(x),
                                static_cast<unsigned>(height() - 1 - y), &colour);
        return colour;
    }
    // The grey the game clears to, inside the scene and around it.
    bool background(int x, int y) const {
        // A clear to 0.2 gives 51 of 255; each channel may be off by 8, so 43 to 59 passes.
        const RGBQUAD c = at(x, y);
        return std::abs(c.rgbRed - 51) <= 8 && std::abs(c.rgbGreen - 51) <= 8 &&
               std::abs(c.rgbBlue - 51) <= 8;
    }
    bool bright(int x, int y) const {
        const RGBQUAD c = at(x, y);
        return c.rgbRed > 200 && c.rgbGreen > 200 && c.rgbBlue > 200;
    }

    // From (x, y) in steps of (dx, dy), the last pixel before the background.
    int edge(int x, int y, int dx, int dy) const {
        // The bounds are tested before the colour, so no pixel outside the picture is read and a
        // shape that reaches the border ends there. The starting pixel itself is not tested: it
        // must lie on the shape.
        while (x + dx >= 0 && x + dx < width() && y + dy >= 0 && y + dy < height() &&
               !background(x + dx, y + dy)) {
            x += dx;
            y += dy;
        }
        return dx != 0 ? x : y;
    }

  private:
    FIBITMAP* picture;
};

} // namespace

// Tiling window managers and compositors give the window a size of their own; the scene then
// keeps its shape, as large as fits and centred, with the background around it.
TEST(WindowShapeTest, AWindowOfAnotherShapeShowsTheSceneUnstretched) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    ProbedGame game;
    const std::string window = findGameWindow(game.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_FALSE(game.firstDrawnPicture(1, 30).empty()) << "no frame showed a drawn well";

    struct Size {
        int width, height;
    };
    // The height limits the first size, with scale min(1.25, 0.833) = 0.833, and the width the
    // second, with min(0.75, 1.333) = 0.75, so both ways of fitting are tried.
    for (const Size size : {Size{1000, 500}, Size{600, 800}}) {
        const std::string name = std::to_string(size.width) + " x " + std::to_string(size.height);
        shellOutput("xdotool windowsize " + window + " " + std::to_string(size.width) + " " +
                    std::to_string(size.height));
        // The resize takes effect some time after the command, so a frame is awaited that has the
        // new size and has settled.
        const std::string path = game.settledPictureOfSize(size.width, size.height, 30);
        ASSERT_FALSE(path.empty()) << name << ": no frame of that size";
        const Frame frame(path);

        const double scale = std::min(size.width / 800.0, size.height / 600.0);
        const int centreX = size.width / 2;
        const int centreY = size.height / 2;
        const int left = frame.edge(centreX, centreY, -1, 0);
        const int right = frame.edge(centreX, centreY, 1, 0);
        const int top = frame.edge(centreX, centreY, 0, -1);
        const int bottom = frame.edge(centreX, centreY, 0, 1);
        // Both edges are pixels of the well, hence the + 1. At scale 0.75 a tile should measure
        // 18.75 pixels; the tolerance of 0.3 a tile allows 3 pixels over the ten columns and 6
        // over the twenty rows.
        const double tileWidth = (right - left + 1) / 10.0;
        const double tileHeight = (bottom - top + 1) / 20.0;
        EXPECT_NEAR(tileWidth, tileHeight, 0.3) << name << ": tiles are not square";
        EXPECT_NEAR(tileHeight, 25 * scale, 0.3) << name << ": the scene is not as large as fits";
        // Pixel indices start at 0, so the middle of 600 columns is 299.5.
        EXPECT_NEAR((left + right) / 2.0, (size.width - 1) / 2.0, 1) << name;
        EXPECT_NEAR((top + bottom) / 2.0, (size.height - 1) / 2.0, 1) << name;

        // The two HUD lines: all of their pixels above the well, within the scene, one at each
        // of its sides.
        const double sceneLeft = (size.width - 800 * scale) / 2;
        const double sceneRight = sceneLeft + 800 * scale;
        const double sceneTop = (size.height - 600 * scale) / 2;
        // Each bound starts beyond the opposite end, so the first bright pixel sets it; hudRight
        // still at -1 means that none was found.
        int hudLeft = size.width;
        int hudRight = -1;
        int hudTop = size.height;
        for (int y = 0; y < top - 1; ++y) {
            for (int x = 0; x < size.width; ++x) {
                if (frame.bright(x, y)) {
                    hudLeft = std::min(hudLeft, x);
                    hudRight = std::max(hudRight, x);
                    hudTop = std::min(hudTop, y);
                }
            }
        }
        ASSERT_GE(hudRight, 0) << name << ": no HUD above the well";
        EXPECT_GE(hudLeft, sceneLeft - 1) << name;
        EXPECT_LE(hudRight, sceneRight + 1) << name;
        EXPECT_GE(hudTop, sceneTop - 1) << name;
        // One tile, 25 scene units, is the furthest the text may start from the side.
        EXPECT_LT(hudLeft, sceneLeft + 25 * scale) << name << ": the score line is not at the left";
        EXPECT_GT(hudRight, sceneRight - 25 * scale)
            << name << ": the losses line is not at the right";
    }
    // The key goes to whichever window has the focus, so --sync waits for the focus to arrive
    // before it is sent.
    shellOutput("xdotool windowfocus --sync " + window + " key Escape");
    EXPECT_TRUE(game.wait(10).exited);
}
