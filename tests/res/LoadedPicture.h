#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One pixel as the game sees it after FreeImage's conversion to 32 bits.
struct Texel {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;

    bool operator==(const Texel& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

// An image file read the way the game reads it (file type from the content, converted to
// 32 bits), held top row first so tests speak of rows as a person sees them.
class LoadedPicture {
  public:
    // Throws std::runtime_error if FreeImage gives no picture.
    explicit LoadedPicture(const std::string& path);

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    Texel pixel(int x, int y) const; // x from the left, y from the top

  private:
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<Texel> pixels; // row-major, row 0 at the top
};
