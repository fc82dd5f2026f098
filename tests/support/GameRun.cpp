/*
 * Supplies paths fixed at build time, reduces a run's console output to its shader reports for
 * comparison with the expected list, and makes copies of the game's resources whose shader text
 * can be altered.
 */
#include "support/GameRun.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace fs = std::filesystem;

const std::string exe = SKEWBLOX_EXE;
const std::string sourceDir = SKEWBLOX_SOURCE;

const std::vector<std::string> startUpReports = {
    "Compiling shader : res/texture.frag",
    "Compiling shader : res/texture.vert",
    "Compiling shader : res/text.frag",
    "Compiling shader : res/text.vert",
    "Linking program",
    "Linking program",
};

std::vector<std::string> reportLines(const std::string& out) {
    std::vector<std::string> found;
    for (const std::string& line : lines(out)) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (line.rfind("Compiling shader : ", 0) == 0 || line == "Linking program") {
            found.push_back(line);
        }
    }
    return found;
}

GameFolderCopy::GameFolderCopy() {
    fs::copy(fs::path(sourceDir) / "res", fs::path(root) / "res", fs::copy_options::recursive);
}

fs::path GameFolderCopy::file(const std::string& name) const {
    return fs::path(root) / "res" / name;
}

std::string renameIdentifier(const std::string& source, const std::string& name) {
    const auto isWordChar = [](char ch) {
        // Without the cast, a negative char would be undefined behaviour in isalnum.
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
    };
    std::string result;
    for (std::size_t at = 0; at < source.size();) {
        // Renaming "tex" in "tex vertex" gives "renamed_tex vertex": the second match follows an
        // 'r', so it is copied unchanged.
        const bool starts =
            source.compare(at, name.size(), name) == 0 &&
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
    // The first call starts the server and sets DISPLAY; normal exit stops it.
    static const PrivateDisplay server;
    return server;
}
