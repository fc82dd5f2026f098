#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "GameWindowShot.h"
#include "PrivateDisplay.h"

namespace fs = std::filesystem;

namespace {

const std::string exe = SKEWBLOX_EXE;
const std::string sourceDir = SKEWBLOX_SOURCE;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// The console lines a complete start-up prints, after the version line.
const std::vector<std::string> startUpReports = {
    "Compiling shader : res/texture.frag", "Compiling shader : res/texture.vert",
    "Compiling shader : res/text.frag",    "Compiling shader : res/text.vert",
    "Linking program",                     "Linking program",
};

// The report lines in order, the logs between them left out (Mesa's are empty lines).
std::vector<std::string> reportLines(const std::string& out) {
    std::vector<std::string> found;
    for (const std::string& line : lines(out)) {
        if (line.rfind("Compiling shader : ", 0) == 0 || line == "Linking program") {
            found.push_back(line);
        }
    }
    return found;
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// The window of that process titled Skewblox (other tests open windows of that title too).
std::string findGameWindow(pid_t pid, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string ids = shellOutput("xdotool search --all --pid " + std::to_string(pid) +
                                            " --name '^Skewblox$' 2>/dev/null");
        if (!ids.empty()) {
            return ids.substr(0, ids.find('\n'));
        }
        sleepSeconds(0.05);
    }
    return "";
}

void press(const std::string& window, const std::string& key) {
    // The game polls key states once a frame, so a press and release that arrive within one
    // frame would go unseen: hold the key for a few frames, as a player does.
    shellOutput("xdotool windowfocus --sync " + window + " keydown " + key +
                " sleep 0.1 keyup " + key + " 2>/dev/null");
}

// The first screenshot that shows a drawn well: the window is mapped and the game has drawn
// its ghost (on an empty well, four grey cells at the bottom).
GameWindowShot firstDrawnShot(const std::string& window, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(timeoutSeconds);
    GameWindowShot shot;
    while (std::chrono::steady_clock::now() < deadline) {
        shot = shootGameWindow(window);
        if (shot.valid && shot.cellsWith(1).size() == 4) {
            return shot;
        }
        sleepSeconds(0.1);
    }
    shot.valid = false;
    return shot;
}

// A copy of the game's working directory in which a test may break files.
class GameFolderCopy {
  public:
    GameFolderCopy() {
        std::string pattern = (fs::temp_directory_path() / "skewblox-run-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::copy(fs::path(sourceDir) / "res", fs::path(root) / "res", fs::copy_options::recursive);
    }
    ~GameFolderCopy() { fs::remove_all(root); }
    GameFolderCopy(const GameFolderCopy&) = delete;
    GameFolderCopy& operator=(const GameFolderCopy&) = delete;
    fs::path file(const std::string& name) const { return fs::path(root) / "res" / name; }
    std::string root;
};

// The shader text with every whole-word use of the identifier renamed, so the program still
// compiles and links but no longer defines that name.
std::string renameIdentifier(const std::string& source, const std::string& name) {
    const auto isWordChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    std::string result;
    for (std::size_t at = 0; at < source.size();) {
        const bool starts = source.compare(at, name.size(), name) == 0 &&
                            (at == 0 || !isWordChar(source[at - 1])) &&
                            (at + name.size() == source.size() || !isWordChar(source[at + name.size()]));
        if (starts) {
            result += "renamed_" + name;
            at += name.size();
        } else {
            result += source[at++];
        }
    }
    return result;
}

// One server for the whole binary, started before the first test needs it.
const PrivateDisplay& privateDisplay() {
    static const PrivateDisplay server;
    return server;
}

bool hasDisplay() { return privateDisplay().started(); }

} // namespace

TEST(Executable, WithoutADisplayReportsThatGlfwCannotStart) {
    const auto result = runToEnd({exe}, sourceDir, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 20);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.err, "Failed to initialize GLFW.\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
}

TEST(Executable, WithoutAnOpenGl31ContextReportsThatTheWindowCannotOpen) {
    ASSERT_TRUE(hasDisplay()) << privateDisplay().failure();
    const auto result = runToEnd({exe}, sourceDir, {{"MESA_GL_VERSION_OVERRIDE", "3.0"}}, 20);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.err, "Failed to open GLFW window.\n");
    EXPECT_EQ(result.status, 1);
}

TEST(Executable, PlaysFromRealKeyPressesAndEndsOnEscape) {
    ASSERT_TRUE(hasDisplay()) << privateDisplay().failure();
    ChildProcess game({exe}, sourceDir);
    const std::string window = findGameWindow(game.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window titled Skewblox appeared";

    EXPECT_EQ(shellOutput("xdotool getwindowname " + window), "Skewblox\n");
    EXPECT_NE(shellOutput("xdotool getwindowgeometry " + window).find("Geometry: 800x600"),
              std::string::npos);
    const std::string hints = shellOutput("xprop -id " + window + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 800 by 600"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 800 by 600"), std::string::npos) << hints;

    // Left: the ghost, which sits whole at the bottom, moves exactly one column.
    const GameWindowShot before = firstDrawnShot(window, 20);
    ASSERT_TRUE(before.valid) << "the window showed no drawn frame";
    const auto ghostBefore = before.cellsWith(1);
    ASSERT_EQ(ghostBefore.size(), 4u);
    EXPECT_EQ(before.pieceCells().size() + before.cellsWith(0).size() + 4, 200u)
        << "an empty well shows only white cells, the ghost and the falling piece";
    press(window, "Left");
    sleepSeconds(0.3);
    const GameWindowShot moved = shootGameWindow(window);
    EXPECT_EQ(moved.cellsWith(1), shifted(ghostBefore, 0, -1));

    // Space: the piece locks where its ghost was, in its own colour.
    const auto ghost = moved.cellsWith(1);
    const auto falling = moved.pieceCells();
    ASSERT_FALSE(falling.empty());
    const int colour = moved.cells[falling.begin()->first][falling.begin()->second];
    press(window, "space");
    sleepSeconds(0.3);
    const GameWindowShot dropped = shootGameWindow(window);
    for (const auto& [row, column] : ghost) {
        EXPECT_EQ(dropped.cells[row][column], colour) << "row " << row << " column " << column;
    }

    press(window, "Escape");
    const auto result = game.wait(10);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const auto out = lines(result.out);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out[0].find('.'), std::string::npos) << "the first line is the GL version: " << out[0];
    EXPECT_EQ(reportLines(result.out), startUpReports);
}

struct BrokenFile {
    const char* name;
    std::string file;
    enum Damage { missing, notAnImage, dropName } damage;
    std::string dropped;  // for dropName: the identifier renamed away in the shader
    std::string message;  // expected on standard error
};

class ExecutableWithBrokenFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(ExecutableWithBrokenFile, ReportsItAfterTheConsoleLinesBeforeItAndExitsWith1) {
    ASSERT_TRUE(hasDisplay()) << privateDisplay().failure();
    const BrokenFile& c = GetParam();
    GameFolderCopy folder;
    const fs::path path = folder.file(c.file);
    if (c.damage == BrokenFile::missing) {
        fs::remove(path);
    } else if (c.damage == BrokenFile::notAnImage) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "these bytes are no image\n";
    } else {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string source = text.str();
        source = renameIdentifier(source, c.dropped);
        std::ofstream(path, std::ios::trunc) << source;
    }
    const auto result = runToEnd({exe}, folder.root, {}, 30);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message + "\n");
    EXPECT_EQ(reportLines(result.out), startUpReports);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ExecutableWithBrokenFile,
    testing::Values(
        BrokenFile{"FontMissing", "font.png", BrokenFile::missing, "", "Couldn't load image: res/font.png"},
        BrokenFile{"TileMissing", "tile.png", BrokenFile::missing, "", "Couldn't load image: res/tile.png"},
        BrokenFile{"TileNotAnImage", "tile.png", BrokenFile::notAnImage, "", "Couldn't load image: res/tile.png"},
        BrokenFile{"TileShaderWithoutTilePosition", "texture.vert", BrokenFile::dropName, "tilePosition",
                   "Attribute not defined by shader: tilePosition"},
        BrokenFile{"TileShaderWithoutTex", "texture.frag", BrokenFile::dropName, "tex",
                   "Uniform not defined by shader: tex"},
        BrokenFile{"TextShaderWithoutVertexUV", "text.vert", BrokenFile::dropName, "vertexUV",
                   "Attribute not defined by shader: vertexUV"}),
    [](const testing::TestParamInfo<BrokenFile>& param) { return std::string(param.param.name); });
