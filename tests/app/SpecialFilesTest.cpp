#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

enum class Special { fifo, endlessDevice, directory };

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

class ExecutableWithSpecialFile : public testing::TestWithParam<SpecialFile> {};

} // namespace

// Each is a file the game cannot read: it reports so at once, as for a missing file, where
// before it waited for ever on the FIFO or read /dev/zero until memory ran out.
TEST_P(ExecutableWithSpecialFile, ReportsTheFileAtOnceWithBoundedMemory) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    const SpecialFile& c = GetParam();
    GameFolderCopy folder;
    replaceWithSpecial(folder.file(c.file), c.kind);

    constexpr double secondsAllowed = 10;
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
};

} // namespace

INSTANTIATE_TEST_SUITE_P(StartUp, ExecutableWithSpecialFile, testing::ValuesIn(specialFiles),
                         [](const testing::TestParamInfo<SpecialFile>& param) {
                             return std::string(param.param.name);
                         });
