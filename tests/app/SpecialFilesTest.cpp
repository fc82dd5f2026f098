#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {

enum class Special { fifo, endlessDevice, directory, linkLoop };

struct SpecialFile {
    const char* name;
    const char* file; // under res/
    Special kind;
    const char* message;
};

void PrintTo(const SpecialFile& c, std::ostream* out) {
    *out << c.name;
}

void replaceWithSpecial(const fs::path& path, Special kind) {
    fs::remove(path);
    switch (kind) {
    case Special::fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case Special::endlessDevice:
        fs::create_symlink("/dev/zero", path);
        break;
    case Special::directory:
        fs::create_directory(path);
        break;
    case Special::linkLoop: {
        const fs::path other = path.string() + ".other";
        fs::create_symlink(other.filename(), path);
        fs::create_symlink(path.filename(), other);
        break;
    }
    }
}

// Resident memory of a running process in kilobytes, 0 once it is gone.
long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

class SpecialFilesTest : public testing::TestWithParam<SpecialFile> {};

} // namespace

// Each is a file the game cannot read: it reports so at once, as for a missing file, where
// before it waited for ever on the FIFO or read /dev/zero until memory ran out.
TEST_P(SpecialFilesTest, ReportsTheFileAtOnceWithBoundedMemory) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    const SpecialFile& c = GetParam();
    GameFolderCopy folder;
    replaceWithSpecial(folder.file(c.file), c.kind);

    // Only a guard against the hang on the FIFO: the game reports in under a second, a
    // sanitized one on a busy machine in a few.
    constexpr double secondsAllowed = 30;
    // Well above a sanitized game's start-up, far below what reading /dev/zero reaches.
    constexpr long kilobytesAllowed = 1024 * 1024;
    ChildProcess game({exe}, folder.root);
    long peak = 0;
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    while (game.running() && elapsed() < secondsAllowed && peak < kilobytesAllowed) {
        peak = std::max(peak, residentKilobytes(game.pid()));
        sleepSeconds(0.02);
    }
    const double ranFor = elapsed();
    const auto result = game.wait(0);
    ASSERT_TRUE(result.exited) << "the game was still running after " << ranFor << " s, at "
                               << peak / 1024 << " MiB";
    EXPECT_LT(peak, kilobytesAllowed);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string(c.message) + "\n");
    EXPECT_EQ(reportLines(result.out), startUpReports);
}

namespace {

constexpr const char* noTex = "Uniform not defined by shader: tex";
constexpr const char* noTile = "Couldn't load image: res/tile.png";

// A shader that cannot be read is empty: its program does not link and has no sampler.
const SpecialFile specialFiles[] = {
    {"ShaderFifo", "text.frag", Special::fifo, noTex},
    {"ShaderDevZero", "text.frag", Special::endlessDevice, noTex},
    {"ShaderDirectory", "text.frag", Special::directory, noTex},
    {"PictureFifo", "tile.png", Special::fifo, noTile},
    {"PictureDevZero", "tile.png", Special::endlessDevice, noTile},
    {"PictureDirectory", "tile.png", Special::directory, noTile},
    // The game's own message, not the text of the library's error on the way.
    {"ShaderLinkLoop", "text.frag", Special::linkLoop, noTex},
    {"PictureLinkLoop", "tile.png", Special::linkLoop, noTile},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(EachFile, SpecialFilesTest, testing::ValuesIn(specialFiles),
                         [](const testing::TestParamInfo<SpecialFile>& param) {
                             return std::string(param.param.name);
                         });

// A folder of links to the game's files, as a package or a developer's checkout may hold it:
// the game follows them and plays.
TEST(SpecialFilesTest, PlaysWhereEveryFileInResIsALinkToAGoodOne) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    GameFolderCopy folder;
    const fs::path res = fs::path(folder.root) / "res";
    const fs::path originals = fs::path(folder.root) / "originals";
    fs::rename(res, originals);
    fs::create_directory(res);
    for (const auto& entry : fs::directory_iterator(originals)) {
        fs::create_symlink(entry.path(), res / entry.path().filename());
    }
    ChildProcess game({exe}, folder.root);
    const std::string window = findGameWindow(game.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.outputSoFar();
    EXPECT_TRUE(firstDrawnShot(window, 20).valid) << "the game did not draw its well";
    press(window, "Escape");
    const auto result = game.wait(10);
    ASSERT_TRUE(result.exited) << "the game did not end on Escape";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(reportLines(result.out), startUpReports);
}
