/*
 * Runs the game on a copy of its folder with one resource file damaged, and checks that it plays
 * or stops as expected. Each row of badFiles is one test: damage() alters the file, folderState()
 * records the folder, and the game runs as a child process whose exit status, output and folder
 * are compared afterwards. A row with a null message expects a window, a drawn well and exit
 * status 0 after Escape. The other rows expect status 1 and their message on standard error.
 */
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <tuple>

#include "support/FileBytes.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {

enum class Damage {
    missing,
    empty,
    cutInHalf,
    randomBytes,
    otherFormat, // images: a valid BMP under the .png name
    huge,        // images: a valid 4096 x 4096 picture
    syntaxError, // shaders
    missingName, // shaders: one name the game looks up renamed away
};

// One test case: which file is damaged, how, and what the game must then do. The renamed field is
// read only for missingName and is an empty string in the other rows.
struct BadFile {
    const char* name; // of the test case
    const char* file; // under res/
    Damage damage;
    const char* renamed; // for missingName
    const char* message; // on standard error, or nullptr when the game must load and play
};

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read or handed to the game at once.
void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Takes over the picture and unloads it after saving, so callers must not use it again. The
// function returns void because the ASSERT macros leave it with a plain return.
void writePicture(const fs::path& path, FREE_IMAGE_FORMAT format, FIBITMAP* picture) {
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(FreeImage_Save(format, picture, path.c_str(), 0));
    FreeImage_Unload(picture);
}

void damage(const fs::path& path, const BadFile& c) {
    switch (c.damage) {
    case Damage::missing:
        fs::remove(path);
        break;
    case Damage::empty:
        writeAll(path, "");
        break;
    case Damage::cutInHalf: {
        const std::string bytes = fileBytes(path);
        // Rounds down: a file of 101 bytes keeps its first 50.
        writeAll(path, bytes.substr(0, bytes.size() / 2));
        break;
    }
    case Damage::randomBytes: {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        std::mt19937 random(20261222);
        std::string bytes(4096, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(random() & 0xff);
        }
        writeAll(path, bytes);
        break;
    }
    case Damage::otherFormat: {
        FIBITMAP* original = FreeImage_Load(FIF_PNG, path.c_str(), 0);
        ASSERT_NE(original, nullptr);
        // The conversion makes a separate bitmap, so the original can be unloaded straight away.
        FIBITMAP* bmp = FreeImage_ConvertTo24Bits(original);
        FreeImage_Unload(original);
        writePicture(path, FIF_BMP, bmp);
        // FreeImage_GetFileType looks at the file's content, not its extension, which confirms
        // that a BMP now sits under the .png name.
        ASSERT_EQ(FreeImage_GetFileType(path.c_str(), 0), FIF_BMP);
        break;
    }
    case Damage::huge: {
        // 4096 x 4096 pixels of 4 bytes are 64 MiB once decoded, though plain white compresses to
        // a small file.
        FIBITMAP* big = FreeImage_Allocate(4096, 4096, 32);
        ASSERT_NE(big, nullptr);
        RGBQUAD white{255, 255, 255, 255};
        FreeImage_FillBackground(big, &white, 0);
        writePicture(path, FIF_PNG, big);
        break;
    }
    case Damage::syntaxError: {
        std::string source = fileBytes(path);
        // GLSL wants #version ahead of other code, so the bad line goes in after the first line
        // and is itself the error. In a source without a line break, npos + 1 wraps to 0 and it
        // goes in at the start.
        const std::size_t afterVersion = source.find('\n') + 1;
        source.insert(afterVersion, "this is not a shader;\n");
        writeAll(path, source);
        break;
    }
    case Damage::missingName:
        writeAll(path, renameIdentifier(fileBytes(path), c.renamed));
        break;
    }
}

// Every file of the folder with its size and time of last change, to show nothing was written.
std::map<std::string, std::tuple<std::uintmax_t, fs::file_time_type>>
folderState(const fs::path& root) {
    std::map<std::string, std::tuple<std::uintmax_t, fs::file_time_type>> state;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Directories are recorded with size 0, since file_size is meant for regular files; their
        // time of change still shows entries added or removed.
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        state[entry.path().string()] = {size, entry.last_write_time()};
    }
    return state;
}

// Holds no state: each case gets its row through GetParam and makes its own folder and process.
class BadFilesTest : public testing::TestWithParam<BadFile> {};

} // namespace

TEST_P(BadFilesTest, PlaysOrReportsTheDesignedMessageAndExitsWith1) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    const BadFile& c = GetParam();
    // A fresh copy for each case, so the damage cannot reach the real resources or another test.
    GameFolderCopy folder;
    damage(folder.file(c.file), c);
    // Taken after the damage and before the start, so any difference at the end arose while the
    // game ran.
    const auto before = folderState(folder.root);

    ChildProcess game({exe}, folder.root);
    if (c.message == nullptr) {
        const std::string window = findGameWindow(game.pid(), 20);
        ASSERT_FALSE(window.empty()) << "no window appeared: " << game.outputSoFar();
        // EXPECT rather than ASSERT: even without a valid picture the test goes on to press Escape
        // and check how the game ends.
        EXPECT_TRUE(firstDrawnShot(window, 20).valid) << "the game did not draw its well";
        press(window, "Escape");
    }
    // Both kinds of case meet here. A game that should fail gets no key press and must end by
    // itself.
    const auto result = game.wait(30);
    ASSERT_TRUE(result.exited) << "the game hung or crashed; it printed: " << result.out
                               << result.err;
    // Standard error is compared whole, so a warning beside the expected message, or during a run
    // that should play, fails the test.
    if (c.message == nullptr) {
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, std::string(c.message) + "\n");
    }
    // Every failure here comes after both programs are linked: the whole start-up report.
    const auto out = lines(result.out);
    // Stops here on empty output, because out[0] is read next.
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out[0].find('.'), std::string::npos)
        << "the first line is the GL version: " << out[0];
    EXPECT_EQ(reportLines(result.out), startUpReports);
    EXPECT_EQ(folderState(folder.root), before) << "the game wrote to its folder";
}

namespace {

// Shared by the tile and the text programs, so the message alone does not tell which of them
// failed.
constexpr const char* noTex = "Uniform not defined by shader: tex";

const BadFile badFiles[] = {
    {"TileMissing", "tile.png", Damage::missing, "", "Couldn't load image: res/tile.png"},
    {"TileEmpty", "tile.png", Damage::empty, "", "Couldn't load image: res/tile.png"},
    {"TileCutInHalf", "tile.png", Damage::cutInHalf, "", "Couldn't load image: res/tile.png"},
    {"TileRandom", "tile.png", Damage::randomBytes, "", "Couldn't load image: res/tile.png"},
    {"TileAsBmp", "tile.png", Damage::otherFormat, "", nullptr},
    {"TileHuge", "tile.png", Damage::huge, "", nullptr},
    {"FontMissing", "font.png", Damage::missing, "", "Couldn't load image: res/font.png"},
    {"FontEmpty", "font.png", Damage::empty, "", "Couldn't load image: res/font.png"},
    {"FontCutInHalf", "font.png", Damage::cutInHalf, "", "Couldn't load image: res/font.png"},
    {"FontRandom", "font.png", Damage::randomBytes, "", "Couldn't load image: res/font.png"},
    {"FontAsBmp", "font.png", Damage::otherFormat, "", nullptr},
    {"FontHuge", "font.png", Damage::huge, "", nullptr},
    // A shader that does not compile leaves its program unlinked, and the first name looked
    // up in it, the sampler, is missing.
    {"TileVertexMissing", "texture.vert", Damage::missing, "", noTex},
    {"TileVertexEmpty", "texture.vert", Damage::empty, "", noTex},
    {"TileVertexCutInHalf", "texture.vert", Damage::cutInHalf, "", noTex},
    {"TileVertexRandom", "texture.vert", Damage::randomBytes, "", noTex},
    {"TileVertexSyntaxError", "texture.vert", Damage::syntaxError, "", noTex},
    {"TileVertexWithoutTileColor", "texture.vert", Damage::missingName, "tileColor",
     "Attribute not defined by shader: tileColor"},
    {"TileFragmentMissing", "texture.frag", Damage::missing, "", noTex},
    {"TileFragmentEmpty", "texture.frag", Damage::empty, "", noTex},
    {"TileFragmentCutInHalf", "texture.frag", Damage::cutInHalf, "", noTex},
    {"TileFragmentRandom", "texture.frag", Damage::randomBytes, "", noTex},
    {"TileFragmentSyntaxError", "texture.frag", Damage::syntaxError, "", noTex},
    {"TileFragmentWithoutTex", "texture.frag", Damage::missingName, "tex", noTex},
    {"TextVertexMissing", "text.vert", Damage::missing, "", noTex},
    {"TextVertexEmpty", "text.vert", Damage::empty, "", noTex},
    {"TextVertexCutInHalf", "text.vert", Damage::cutInHalf, "", noTex},
    {"TextVertexRandom", "text.vert", Damage::randomBytes, "", noTex},
    {"TextVertexSyntaxError", "text.vert", Damage::syntaxError, "", noTex},
    {"TextVertexWithoutP", "text.vert", Damage::missingName, "P",
     "Uniform not defined by shader: P"},
    {"TextFragmentMissing", "text.frag", Damage::missing, "", noTex},
    {"TextFragmentEmpty", "text.frag", Damage::empty, "", noTex},
    {"TextFragmentCutInHalf", "text.frag", Damage::cutInHalf, "", noTex},
    {"TextFragmentRandom", "text.frag", Damage::randomBytes, "", noTex},
    {"TextFragmentSyntaxError", "text.frag", Damage::syntaxError, "", noTex},
    {"TextFragmentWithoutTex", "text.frag", Damage::missingName, "tex", noTex},
};

} // namespace

// Names each test after its row instead of its index. The names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EachFile, BadFilesTest, testing::ValuesIn(badFiles),
                         [](const testing::TestParamInfo<BadFile>& param) {
                             return std::string(param.param.name);
                         });
