#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a 32-bit PNG through FreeImage. pixels holds 0xRRGGBBAA values row by row, the top row
// first, as one looks at the picture.
void writePictureFile(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& pixels);

// Writes a greyscale PNG of 8 or 16 bits a pixel; values row by row, the top row first.
void writeGreyPictureFile(const std::string& path, int width, int height, int bits,
                          const std::vector<std::uint16_t>& values);

// Writes an 8-bit paletted PNG: palette of 0xRRGGBBAA colours (a tRNS chunk carries the alpha
// values when any is below 255), indices row by row, the top row first.
void writePalettePictureFile(const std::string& path, int width, int height,
                             const std::vector<std::uint32_t>& palette,
                             const std::vector<std::uint8_t>& indices);

// Writes a 24-bit PNG without alpha; the low byte of each 0xRRGGBBAA value is left out.
void writeRgbPictureFile(const std::string& path, int width, int height,
                         const std::vector<std::uint32_t>& pixels);
