/*
 * Draws the game's pictures from the command line and saves them as PNG: font and tile into a
 * folder, or one icon to a given file. The exit code is 0 on success, 1 when an exception is
 * caught and 2 on wrong arguments.
 */
#include "FontAtlas.h"
#include "IconPicture.h"
#include "TilePicture.h"
#include "render/TileGeometry.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr << "Usage: skewblox_atlas <out-dir>\n"
                 "       skewblox_atlas --icon <size> <out-file>\n";
    return 2;
}

// Whole decimal numbers only: "64px" or "1e2" are refused rather than read in part.
bool parseSize(const std::string& text, int& size) {
    // Four digits at most, so stoi can't overflow; 0 and 9999 both pass, as range isn't checked
    // here.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    size = std::stoi(text);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // A lone "--icon" gets the usage text instead of becoming a folder name.
        if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) {
            const std::filesystem::path folder(argv[1]);
            std::filesystem::create_directories(folder);
            drawFontAtlas().savePng((folder / "font.png").string());
            drawTile(tilePixels).savePng((folder / "tile.png").string());
            return 0;
        }
        int size = 0;
        if (argc == 4 && std::string(argv[1]) == "--icon" && parseSize(argv[2], size)) {
            drawIcon(size).savePng(argv[3]);
            return 0;
        }
        return usage();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
