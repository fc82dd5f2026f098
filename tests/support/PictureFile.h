#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a 32-bit PNG through FreeImage. pixels holds 0xRRGGBBAA values row by row, the top row
// first, as one looks at the picture.
void writePictureFile(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& pixels);
