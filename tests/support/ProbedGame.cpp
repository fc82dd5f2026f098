/*
 * Starts the game with the frame probe preloaded and asks it for pictures by signal, waiting for
 * each numbered file to appear in a temporary folder. The other picture methods build on
 * picture(): settledPicture repeats it until two in a row are alike, and the methods for a size or
 * a drawn well repeat that until their condition holds. Every wait has a deadline, and an empty
 * path means that no suitable picture came. playLeftSpaceEscape uses these to check a short game
 * from the first drawn well to the exit.
 */
#include "support/ProbedGame.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/FileBytes.h"
#include "support/GameRun.h"

namespace {

std::map<std::string, std::string> withProbe(std::map<std::string, std::string> env,
                                             const std::string& folder) {
    // A preload the caller gives (a mocked device's) goes first.
    const std::string given = env["LD_PRELOAD"];
    // LD_PRELOAD takes a list separated by spaces. The lookup above yields an empty string when
    // the caller gave none, and the probe then stands alone.
    env["LD_PRELOAD"] = given.empty() ? SKEWBLOX_FRAME_PROBE : given + " " + SKEWBLOX_FRAME_PROBE;
    env["SKEWBLOX_PROBE_DIR"] = folder;
    return env;
}

} // namespace

ProbedGame::ProbedGame(const std::map<std::string, std::string>& desktop)
    : process({exe}, sourceDir, withProbe(desktop, folder.path.string())) {}

std::string ProbedGame::picture(double timeoutSeconds) {
    // The count goes up only once the file is there, so a call that times out leaves the next one
    // waiting for the same number.
    std::string path = folder.pathOf("frame-" + std::to_string(pictures + 1) + ".ppm");
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Before its first line the game may not have loaded the probe yet, and the signal would
    // end it.
    while (process.outputSoFar().empty()) {
        // Both loops share one deadline, and both give up as soon as the game has ended.
        if (std::chrono::steady_clock::now() > deadline || !process.running()) {
            return "";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(process.pid(), SIGUSR1);
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline || !process.running()) {
            return "";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ++pictures;
    return path;
}

namespace {

// The cast is needed because a duration in fractional seconds does not convert implicitly to the
// clock's own ticks.
std::chrono::steady_clock::time_point deadlineAfter(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(seconds));
}

double secondsUntil(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
}

} // namespace

std::string ProbedGame::settledPicture(double timeoutSeconds) {
    const auto deadline = deadlineAfter(timeoutSeconds);
    std::string earlier = picture(timeoutSeconds);
    while (!earlier.empty()) {
        // The time left can turn negative between the calls, hence the lower bound of 0.
        std::string later = picture(std::max(secondsUntil(deadline), 0.0));
        // For pictures A, B, B the second B is returned. An empty later path is returned as well,
        // which reports the timeout.
        if (later.empty() || fileBytes(later) == fileBytes(earlier)) {
            return later;
        }
        earlier = std::move(later);
    }
    return "";
}

std::string ProbedGame::settledPictureOfSize(int width, int height, double timeoutSeconds) {
    const auto deadline = deadlineAfter(timeoutSeconds);
    while (secondsUntil(deadline) > 0) {
        std::string path = settledPicture(secondsUntil(deadline));
        // An empty path ends the search too, as settledPicture was given all the time that was
        // left.
        if (path.empty() || pictureSize(path) == std::make_pair(width, height)) {
            return path;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

GameWindowShot ProbedGame::well(int scale) {
    const std::string path = settledPicture(10);
    return path.empty() ? GameWindowShot{} : readWell(path, scale);
}

std::string ProbedGame::firstDrawnPicture(int scale, double timeoutSeconds) {
    const auto deadline = deadlineAfter(timeoutSeconds);
    while (secondsUntil(deadline) > 0) {
        // An attempt gets at most 10 seconds, and an empty result does not end the search: the
        // loop goes on until the overall deadline.
        std::string path = settledPicture(std::min(secondsUntil(deadline), 10.0));
        if (!path.empty() && readWell(path, scale).cellsWith(1).size() == 4) {
            return path;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

std::string ProbedGame::glErrors() const {
    return fileBytes(folder.pathOf("gl-errors"));
}

std::pair<int, int> pictureSize(const std::string& picturePath) {
    std::ifstream in(picturePath, std::ios::binary);
    std::string magic;
    // Stays 0 x 0 when the file cannot be opened.
    std::pair<int, int> size{0, 0};
    in >> magic >> size.first >> size.second;
    return size;
}

void playLeftSpaceEscape(ProbedGame& game, int scale,
                         const std::function<void(const std::string&)>& press) {
    // A failed ASSERT returns from this function only, so the caller goes on after it.
    const std::string first = game.firstDrawnPicture(scale, 30);
    ASSERT_FALSE(first.empty()) << "no frame showed a drawn well";
    const GameWindowShot before = readWell(first, scale);
    const auto ghostBefore = before.cellsWith(1);
    // The 4 stands for the ghost: a piece of four cells clear of its ghost leaves 192 white ones,
    // and 4 + 192 + 4 = 200.
    EXPECT_EQ(before.pieceCells().size() + before.cellsWith(0).size() + 4, 200u)
        << "an empty well shows only white cells, the ghost and the falling piece";

    press("Left");
    // Gives the game time to act on the key before the next picture is asked for.
    sleepSeconds(0.2);
    const GameWindowShot moved = game.well(scale);
    EXPECT_EQ(moved.cellsWith(1), shifted(ghostBefore, 0, -1)) << "Left did not move the ghost";

    // Taken after the move and before the drop, since these are the cells where the piece must
    // land and the colour they must then show.
    const auto ghost = moved.cellsWith(1);
    const auto falling = moved.pieceCells();
    ASSERT_FALSE(falling.empty());
    const int colour = moved.cells[falling.begin()->first][falling.begin()->second];
    press("space");
    sleepSeconds(0.2);
    const GameWindowShot dropped = game.well(scale);
    for (const auto& [row, column] : ghost) {
        EXPECT_EQ(dropped.cells[row][column], colour) << "row " << row << " column " << column;
    }

    press("Escape");
    // The output and the GL errors are compared after the exit, so they cover the whole run.
    const auto result = game.wait(10);
    ASSERT_TRUE(result.exited) << "the game did not end on Escape";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const auto out = lines(result.out);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out[0].find('.'), std::string::npos)
        << "the first line is the GL version: " << out[0];
    EXPECT_EQ(reportLines(result.out), startUpReports);
    EXPECT_EQ(game.glErrors(), "");
}
