#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gl/Vec3.h"

// One frame of the current context's back buffer, read before any swap: what the next present
// would show. Pixels are addressed as on the screen, (0, 0) at the top-left corner.
class FramePixels {
  public:
    FramePixels(int width, int height); // reads the frame now

    Vec3 at(int x, int y) const;           // components 0..1
    bool isBackground(int x, int y) const; // the clear grey, within rounding
    bool hasInk(int x, int y) const { return !isBackground(x, y); }
    void savePng(const std::string& path) const; // throws std::runtime_error when it cannot

    int width;
    int height;

  private:
    std::vector<std::uint8_t> rgb; // as the GL hands it over: bottom row first
};

// The tiles of a grid of 25-pixel squares whose top-left corner is (left, top), read at their
// centres, in the notation of WellPicture.h.
std::vector<std::string> tilesShown(const FramePixels& frame, int left, int top, int columns,
                                    int rows);

// True when each component is within 2.5 levels of 255 of the expected one.
bool sameColour(const Vec3& shown, const Vec3& expected);

// The frame background: the clear colour (0.2, 0.2, 0.2).
constexpr Vec3 backgroundGrey{0.2f, 0.2f, 0.2f};
