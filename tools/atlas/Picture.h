#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a; // 0 fully transparent, 255 opaque
};

// An RGBA picture held top row first, the way a person looks at it; only saving turns it
// into FreeImage's bottom-up rows.
class Picture {
  public:
    Picture(int width, int height); // every pixel transparent black

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    // x from the left, y from the top; both throw std::out_of_range outside the picture.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba colour);

    // Writes a 32-bit PNG; throws std::runtime_error if FreeImage cannot.
    void savePng(const std::string& path) const;

  private:
    std::size_t index(int x, int y) const;

    int pictureWidth;
    int pictureHeight;
    std::vector<Rgba> pixels; // row-major, row 0 at the top
};
