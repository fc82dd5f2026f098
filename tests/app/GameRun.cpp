/*
 * Holds the helpers that start-up and play tests share: reading the game's output, finding and
 * driving its window, and preparing a folder to run it in. A test gets a window id from
 * findGameWindow, waits with firstDrawnShot until the well is visible, then sends keys with press.
 * Both waits poll against a steady clock, so a change of the system time cannot stretch or cut
 * them.
 */
#include "GameRun.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

const std::string exe = SKEWBLOX_EXE;
const std::string sourceDir = SKEWBLOX_SOURCE;
const std::string slowFrames = SKEWBLOX_SLOW_FRAMES;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

const std::vector<std::string> startUpReports = {
    "Compiling shader : res/texture.frag", "Compiling shader : res/texture.vert",
    "Compiling shader : res/text.frag",    "Compiling shader : res/text.vert",
    "Linking program",                     "Linking program",
};

std::vector<std::string> reportLines(const std::string& out) {
    std::vector<std::string> found;
    for (const std::string& line : lines(out)) {
        // The shader line is matched by its start, because the path follows it; the link line must
        // match whole.
        if (line.rfind("Compiling shader : ", 0) == 0 || line == "Linking program") {
            found.push_back(line);
        }
    }
    return found;
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

std::string findGameWindow(pid_t pid, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string ids = shellOutput("xdotool search --all --pid " + std::to_string(pid) +
                                            " --name '^Skewblox$' 2>/dev/null");
        if (!ids.empty()) {
            // xdotool prints one id per line, and the later commands take a single id, so the
            // first match is used.
            return ids.substr(0, ids.find('\n'));
        }
        sleepSeconds(0.05);
    }
    return "";
}

void press(const std::string& window, const std::string& key) {
    shellOutput("xdotool windowfocus --sync " + window + " keydown " + key +
                " sleep 0.1 keyup " + key + " 2>/dev/null");
}

GameWindowShot firstDrawnShot(const std::string& window, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(timeoutSeconds);
    GameWindowShot shot;
    while (std::chrono::steady_clock::now() < deadline) {
        shot = shootGameWindow(window);
        // A valid shot alone is not enough: the window can be readable before the well is drawn.
        if (shot.valid && shot.cellsWith(1).size() == 4) {
            return shot;
        }
        sleepSeconds(0.1);
    }
    // The last shot may have been read well but lacked the four ghost cells, so it is marked
    // invalid before it is returned on timeout.
    shot.valid = false;
    return shot;
}

GameFolderCopy::GameFolderCopy() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "skewblox-run-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::copy(fs::path(sourceDir) / "res", fs::path(root) / "res", fs::copy_options::recursive);
}

GameFolderCopy::~GameFolderCopy() { fs::remove_all(root); }

fs::path GameFolderCopy::file(const std::string& name) const {
    return fs::path(root) / "res" / name;
}

std::string renameIdentifier(const std::string& source, const std::string& name) {
    // isalnum is undefined for negative values other than EOF, and a plain char can be negative,
    // hence the cast.
    const auto isWordChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    std::string result;
    for (std::size_t at = 0; at < source.size();) {
        // A match counts only if no word character touches it on either side. With the name
        // "color", the text "color2 = color;" becomes "color2 = renamed_color;": the first match
        // is followed by 2 and is copied unchanged, character by character.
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

const PrivateDisplay& privateDisplay() {
    // Built on the first call and destroyed at normal program exit; later calls return the same
    // object, including one whose start failed.
    static const PrivateDisplay server;
    return server;
}

