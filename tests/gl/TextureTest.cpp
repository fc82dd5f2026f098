/*
 * Checks that picture files become GL textures with the right size, pixels, filters and
 * orientation, and that unreadable files throw without leaving a texture behind. Tests write small
 * PNG files or take them from the PNG suite, load them through Texture, and read the result back
 * by binding its name. GL returns the bottom row first while the pictures are listed top row
 * first, so the pixel comparisons turn the rows over. The reading helpers leave texture 0 bound,
 * which matches currentTexture unless a test has set it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gl/GlNameRegistry.h"
#include "gl/Texture.h"
#include "support/FileBytes.h"
#include "support/GlWindowTest.h"
#include "support/PictureFile.h"
#include "support/TemporaryDirectory.h"

static_assert(std::is_default_constructible_v<Texture>);
static_assert(std::is_copy_constructible_v<Texture>);
static_assert(std::is_copy_assignable_v<Texture>);
static_assert(std::is_nothrow_move_constructible_v<Texture>);
static_assert(std::is_nothrow_move_assignable_v<Texture>);

namespace {

GLint integer(GLenum query) {
    // Stays -1 if GL rejects the query, so a failed query does not pass for a real answer.
    GLint value = -1;
    glGetIntegerv(query, &value);
    return value;
}

// Reads the parameter of level 0 of a texture, leaving 0 bound.
GLint levelParameter(GLuint texture, GLenum parameter) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// Reads settings that belong to the whole texture, such as filters and wrap modes, rather than to
// one level. It leaves 0 bound on the active unit.
GLint textureParameter(GLuint texture, GLenum parameter) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// The RGBA bytes of level 0, bottom row first, as the texture holds them; leaves 0 bound.
std::vector<std::uint8_t> texturePixels(const Texture& texture) {
    const auto width = static_cast<std::size_t>(levelParameter(texture.name, GL_TEXTURE_WIDTH));
    const auto height = static_cast<std::size_t>(levelParameter(texture.name, GL_TEXTURE_HEIGHT));
    std::vector<std::uint8_t> rgba(width * height * 4);
    // Rows are then packed without padding, so width * height * 4 bytes are enough whatever
    // alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return rgba;
}

// Bit depth and colour type from a PNG file's header.
std::pair<int, int> pngDepthAndColourType(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type (4 + 4) and
    // the width and height (4 + 4), which puts the depth at byte 24 and the colour type at 25.
    char header[26] = {};
    file.read(header, sizeof header);
    return {static_cast<unsigned char>(header[24]), static_cast<unsigned char>(header[25])};
}

// Each byte takes two hex digits: index 1 of "00ff" reads the two characters from position 2,
// "ff", and gives 255.
std::uint8_t hexByte(const std::string& hex, std::size_t index) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(2 * index, 2), nullptr, 16));
}

// Expects path to be refused with the exact message and without a new texture.
void expectUnloadable(const std::string& path) {
    // Counted before the attempt, so a name registered during loading and not released again would
    // show as a difference.
    const std::size_t textures = textureRegistry.size();
    try {
        const Texture texture(path, GL_NEAREST, GL_NEAREST);
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << path << " loaded as " << texture.name;
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "Couldn't load image: " + path);
    }
    EXPECT_EQ(textureRegistry.size(), textures) << path;
    // A refused load must also leave the binding as currentTexture records it.
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(currentTexture)) << path;
}

} // namespace

class TextureTest : public GlWindowTest {
  protected:
    std::string pictureFile(int width, int height, const std::vector<std::uint32_t>& pixels) {
        // The number goes up before it is used, so the files are picture1.png, picture2.png and so
        // on, and one test can keep several.
        std::string path = files.pathOf("picture" + std::to_string(++pictures) + ".png");
        writePictureFile(path, width, height, pixels);
        return path;
    }

    const TemporaryDirectory files;
    int pictures = 0;
};

TEST_F(TextureTest, TopRowIsSampledAtTOne) {
    // The pixels are given top row first: red above blue.
    const Texture texture(pictureFile(1, 2, {0xFF0000FF, 0x0000FFFF}), GL_NEAREST, GL_NEAREST);
    ASSERT_NE(texture.name, 0u);
    EXPECT_EQ(levelParameter(texture.name, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(levelParameter(texture.name, GL_TEXTURE_HEIGHT), 2);

    // GL returns the row at t = 0 first, so index 0 is the bottom row and must be blue.
    std::uint8_t rgba[2][4] = {};
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    const std::uint8_t red[4] = {255, 0, 0, 255};
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(rgba[0][channel], blue[channel]) << "t = 0, channel " << channel;
        EXPECT_EQ(rgba[1][channel], red[channel]) << "t = 1, channel " << channel;
    }
}

TEST_F(TextureTest, FiltersAreTheCallers) {
    const std::string path = pictureFile(1, 1, {0x808080FF});
    const Texture smooth(path, GL_LINEAR, GL_LINEAR);
    EXPECT_EQ(textureParameter(smooth.name, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(smooth.name, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    // Two different filters show which argument is which: the second constructor argument is the
    // magnifying filter and the third the minifying one.
    const Texture sharp(path, GL_NEAREST, GL_LINEAR);
    EXPECT_EQ(textureParameter(sharp.name, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(sharp.name, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(levelParameter(sharp.name, GL_TEXTURE_WIDTH), 1);
    EXPECT_NE(smooth.name, sharp.name) << "every load makes its own texture";
}

TEST_F(TextureTest, LoadingLeavesCurrentTextureBound) {
    const std::string path = pictureFile(1, 1, {0xFFFFFFFF});
    const Texture first(path, GL_NEAREST, GL_NEAREST);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0) << "nothing given to a sampler yet";

    // Sets by hand the state that giving first to a sampler would leave, with unit 2 active to
    // show that loading does not switch units.
    currentTexture = first.name;
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, first.name);
    // Uploading has to bind the new texture, so the constructor must bind currentTexture again
    // before it returns.
    const Texture second(path, GL_NEAREST, GL_NEAREST);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(first.name));
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE2);
    EXPECT_EQ(currentTexture, first.name) << "loading does not change it";
}

TEST_F(TextureTest, UnloadableFilesThrowWithoutATexture) {
    expectUnloadable(files.pathOf("absent.png"));
    expectUnloadable(files.write("empty.png", ""));
    // The content decides, not the .png ending.
    expectUnloadable(files.write("notes.png", "not a picture at all\n"));

    const std::string whole =
        fileBytes(pictureFile(4, 4, std::vector<std::uint32_t>(16, 0x12345678)));
    // The signature (8 bytes) and the header chunk (25) end at byte 33, so 40 bytes still state
    // the size of the picture but do not hold its pixels.
    expectUnloadable(files.write("truncated.png", whole.substr(0, 40)));
}

// Images that nobody here made: the PNG test suite, with the sizes an independent decoder reads.
TEST_F(TextureTest, PngSuiteLoadsAtItsSizesAndRefusesTheCorruptFiles) {
    // The path is relative, so the test depends on the working directory.
    const std::string folder = "tests/data/pngsuite/";
    std::ifstream sizes(folder + "SIZES.txt");
    ASSERT_TRUE(sizes) << "run from the project root";
    int loaded = 0;
    int refused = 0;
    std::string line;
    while (std::getline(sizes, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string file;
        // Read as text because a line may have the word "corrupt" in this place instead of a
        // number.
        std::string width;
        int height = 0;
        fields >> file >> width;
        const std::string path = folder + file;
        SCOPED_TRACE(path);
        if (width == "corrupt") {
            expectUnloadable(path);
            ++refused;
            continue;
        }
        fields >> height;
        // Also fails if the name or the width was missing, since a stream that failed once stays
        // failed.
        ASSERT_TRUE(fields) << "unreadable line: " << line;
        try {
            const Texture texture(path, GL_NEAREST, GL_NEAREST);
            EXPECT_EQ(levelParameter(texture.name, GL_TEXTURE_WIDTH), std::stoi(width));
            EXPECT_EQ(levelParameter(texture.name, GL_TEXTURE_HEIGHT), height);
            ++loaded;
        } catch (const std::runtime_error& error) {
            // A picture that does not load is reported, and the loop goes on with the remaining
            // ones.
            ADD_FAILURE() << error.what();
        }
    }
    // Fixed totals catch a list that was cut short, which the loop alone would accept.
    EXPECT_EQ(loaded, 160);
    EXPECT_EQ(refused, 14);
}

TEST_F(TextureTest, WrapModesStayTheGlDefaults) {
    const Texture texture(pictureFile(1, 1, {0x000000FF}), GL_LINEAR, GL_LINEAR);
    // GL_REPEAT is the wrap mode GL gives a new texture, so loading must not set another.
    EXPECT_EQ(textureParameter(texture.name, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(texture.name, GL_TEXTURE_WRAP_T), GL_REPEAT);
}

// Pictures of every kind a PNG holds come up as they are: their colours, their alpha, each
// 16-bit value's high byte, and the top row at t = 1.
TEST_F(TextureTest, PicturesOfEveryKindUploadTheirColoursAndAlpha) {
    // Each case writes one kind of PNG, names the header values that prove the kind, and lists the
    // expected pixels as 0xRRGGBBAA.
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> write; // a 2 x 2 picture
        std::pair<int, int> depthAndColourType;        // as the PNG header says
        std::uint32_t rgba[4];                         // expected, top row first
    };
    const Case cases[] = {
        {"8-bit grey",
         [](const std::string& path) {
             // Grey is repeated in red, green and blue, and a file without alpha becomes opaque:
             // 0x40 gives 0x404040FF.
             writeGreyPictureFile(path, 2, 2, 8, {0x00, 0x40, 0x80, 0xFF});
         },
         {8, 0},
         {0x000000FF, 0x404040FF, 0x808080FF, 0xFFFFFFFF}},
        {"16-bit grey",
         [](const std::string& path) {
             // The low byte is dropped, not rounded: 0x40FF gives 0x40, not 0x41, and 0x80C0 gives
             // 0x80.
             writeGreyPictureFile(path, 2, 2, 16, {0x4000, 0x8000, 0x40FF, 0x80C0});
         },
         {16, 0},
         {0x404040FF, 0x808080FF, 0x404040FF, 0x808080FF}},
        {"16-bit flat grey",
         [](const std::string& path) {
             // Every pixel is equal and so are both bytes of each value, so 0x80 is expected
             // whichever byte is kept.
             writeGreyPictureFile(path, 2, 2, 16, {0x8080, 0x8080, 0x8080, 0x8080});
         },
         {16, 0},
         {0x808080FF, 0x808080FF, 0x808080FF, 0x808080FF}},
        {"paletted",
         [](const std::string& path) {
             // The second list holds palette indexes, so 3, 2, 1, 0 shows the palette backwards.
             // Entries carry their own alpha, and the fully transparent blue must keep its colour.
             writePalettePictureFile(path, 2, 2, {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0xFFFFFFFF},
                                     {3, 2, 1, 0});
         },
         {8, 3},
         {0xFFFFFFFF, 0x0000FF00, 0x00FF0080, 0xFF0000FF}},
        {"RGB",
         [](const std::string& path) {
             // The low byte of each value does not reach the file, which stores no alpha, so
             // 0x10203000 comes back as 0x102030FF.
             writeRgbPictureFile(path, 2, 2, {0x10203000, 0x40506000, 0x70809000, 0xA0B0C000});
         },
         {8, 2},
         {0x102030FF, 0x405060FF, 0x708090FF, 0xA0B0C0FF}},
        {"RGBA",
         [](const std::string& path) {
             // Colours must not be multiplied by alpha: 0x44556600 keeps its colour at alpha 0.
             writePictureFile(path, 2, 2, {0x11223380, 0x44556600, 0x778899FF, 0xAABBCC40});
         },
         {8, 6},
         {0x11223380, 0x44556600, 0x778899FF, 0xAABBCC40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string path = files.pathOf(std::string(c.kind) + ".png");
        c.write(path);
        // Makes sure the picture is stored as intended, since a writer that chose another format
        // would leave the case untested. Colour type 0 is grey, 2 RGB, 3 paletted and 6 RGBA.
        ASSERT_EQ(pngDepthAndColourType(path), c.depthAndColourType)
            << "the test wrote another kind";
        const Texture texture(path, GL_NEAREST, GL_NEAREST);
        const std::vector<std::uint8_t> rgba = texturePixels(texture);
        ASSERT_EQ(rgba.size(), 16u);
        // Counts the picture's pixels from the top left. Pixel 1, top right, is texel (1 - 0) * 2
        // + 1 = 3, and pixel 2, bottom left, is texel 0.
        for (std::size_t pixel = 0; pixel < 4; ++pixel) {
            // Row 0 of the texture is the picture's bottom row.
            const std::size_t shown = (1 - pixel / 2) * 2 + pixel % 2;
            std::uint32_t value = 0;
            for (std::size_t channel = 0; channel < 4; ++channel) {
                // Shifts the four bytes in from red to alpha, so the result reads 0xRRGGBBAA like
                // the expected values.
                value = value << 8 | rgba[shown * 4 + channel];
            }
            EXPECT_EQ(value, c.rgba[pixel]) << std::hex << "picture pixel " << pixel;
        }
    }
}

// The 16-bit greyscale pictures of the PNG test suite, against the tones ImageMagick reads.
TEST_F(TextureTest, PngSuiteSixteenBitGreyKeepsTheTonesAnIndependentDecoderReads) {
    std::ifstream tones("tests/data/pngsuite/TONES16.txt");
    ASSERT_TRUE(tones) << "run from the project root";
    int checked = 0;
    std::string line;
    while (std::getline(tones, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string file;
        std::string grey;
        std::string alpha;
        fields >> file >> grey >> alpha;
        SCOPED_TRACE(file);
        // Two hex digits for each of 32 * 32 pixels make 2048 characters. A shorter line would
        // send hexByte past the end.
        ASSERT_EQ(grey.size(), 2u * 32 * 32);
        ASSERT_EQ(alpha.size(), grey.size());
        const Texture texture("tests/data/pngsuite/" + file, GL_NEAREST, GL_NEAREST);
        const std::vector<std::uint8_t> rgba = texturePixels(texture);
        ASSERT_EQ(rgba.size(), 4u * 32 * 32);
        int wrong = 0;
        for (std::size_t pixel = 0; pixel < std::size_t{32} * 32; ++pixel) {
            // Turns the rows over: pixel 33 is column 1 of row 1, so it is found at texel (31 - 1)
            // * 32 + 1 = 961.
            const std::size_t shown = (31 - pixel / 32) * 32 + pixel % 32;
            // The grey tone is expected in all three colour channels, while alpha comes from its
            // own string.
            const std::uint8_t expected[4] = {hexByte(grey, pixel), hexByte(grey, pixel),
                                              hexByte(grey, pixel), hexByte(alpha, pixel)};
            for (std::size_t channel = 0; channel < 4; ++channel) {
                // The count goes up for every differing channel, but only the first three are
                // printed, so one bad picture does not flood the output.
                if (rgba[shown * 4 + channel] != expected[channel] && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel " << pixel % 32 << ", " << pixel / 32 << " channel "
                                  << channel << ": " << int{rgba[shown * 4 + channel]}
                                  << ", ImageMagick " << int{expected[channel]};
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        ++checked;
    }
    // Guards against a tone list that ends early.
    EXPECT_EQ(checked, 13);
}
