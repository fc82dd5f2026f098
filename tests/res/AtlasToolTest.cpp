/*
 * Runs the picture tool as a separate process and judges it by its exit status and the files it
 * leaves. Every test gets its own scratch directory from the fixture, and quoted builds the shell
 * word for a path inside it. Pictures are compared pixel by pixel after loading, so a different
 * PNG encoding of the same image still matches. The committed pictures are opened by relative
 * path, so the tests must run from the project root.
 */
#include "LoadedPicture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the picture tool with the given arguments (shell words) and gives its exit status.
int runTool(const std::string& arguments) {
    // The arguments go to the shell as they are, so callers quote their own paths; the single
    // quotes only work for paths that contain none themselves. The tool's error text is discarded,
    // so a failure here shows just the status.
    const std::string command =
        std::string("'") + SKEWBLOX_ATLAS_TOOL + "' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // system gives a wait status, not the exit code: on Linux an exit code of 1 arrives as 256. A
    // process that did not exit normally yields -1, which no real exit code (0 to 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AtlasToolTest : public ::testing::Test {
  protected:
    std::string quoted(const std::string& name) const { return "'" + scratch.pathOf(name) + "'"; }

    // Has to be declared before folder, which is a reference into it; members are initialised in
    // order of declaration.
    const TemporaryDirectory scratch;
    const std::filesystem::path& folder = scratch.path;
};

void expectSamePixels(const std::string& committedPath, const std::string& writtenPath) {
    const LoadedPicture committed(committedPath);
    const LoadedPicture written(writtenPath);
    // The sizes are settled first so that the loops read inside both pictures. A failed ASSERT
    // leaves only this function, so the caller still goes on to compare its next picture.
    ASSERT_EQ(committed.width(), written.width()) << committedPath;
    ASSERT_EQ(committed.height(), written.height()) << committedPath;
    for (int y = 0; y < committed.height(); ++y) {
        for (int x = 0; x < committed.width(); ++x) {
            ASSERT_TRUE(committed.pixel(x, y) == written.pixel(x, y))
                << committedPath << " differs from the tool's picture at (" << x << ", " << y
                << "); run skewblox_atlas res and commit the result";
        }
    }
}

TEST_F(AtlasToolTest, CommittedPicturesAreWhatTheToolWrites) {
    // A folder that does not exist yet is made, as a packaging step would expect.
    const std::filesystem::path out = folder / "new";
    ASSERT_EQ(runTool("'" + out.string() + "'"), 0);
    expectSamePixels("res/font.png", (out / "font.png").string());
    expectSamePixels("res/tile.png", (out / "tile.png").string());
}

TEST_F(AtlasToolTest, IconHasTheAskedSizeAndShowsOpaqueColouredTiles) {
    // 66 is not a multiple of the four tiles across, so it leaves a margin.
    for (int size : {16, 64, 66, 128}) {
        SCOPED_TRACE(size);
        const std::string name = "icon" + std::to_string(size) + ".png";
        ASSERT_EQ(runTool("--icon " + std::to_string(size) + " " + quoted(name)), 0);
        const LoadedPicture icon((folder / name).string());
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
        int coloured = 0;
        int clear = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Texel texel = icon.pixel(x, y);
                // Each condition adds 0 or 1. A texel with equal red, green and blue is a grey and
                // does not count as coloured, however opaque it is.
                coloured += texel.a == 255 && !(texel.r == texel.g && texel.g == texel.b);
                clear += texel.a == 0;
            }
        }
        // At size 16 this asks for more than 64 of the 256 texels.
        EXPECT_GT(coloured, size * size / 4);
        EXPECT_GT(clear, 0);
    }
}

TEST_F(AtlasToolTest, RefusesMalformedArgumentsAndWritesNothing) {
    const std::string out = quoted("icon.png");
    // Covers missing and surplus arguments, unknown options, and sizes that are out of range or
    // not plain numbers. "64px" catches a parser that stops at the first non-digit and accepts the
    // 64 before it.
    const std::vector<std::string> malformed = {"",
                                                "--icon",
                                                "--icon 64",
                                                "--icon 64 " + out + " extra",
                                                "--icon 15 " + out,
                                                "--icon 1025 " + out,
                                                "--icon 64px " + out,
                                                "--icon -64 " + out,
                                                "--size 64 " + out,
                                                "--font"};
    for (const std::string& arguments : malformed) {
        SCOPED_TRACE(arguments);
        EXPECT_NE(runTool(arguments), 0);
    }
    // Checked once after all the runs, so a file left by any of them fails the test.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

} // namespace
