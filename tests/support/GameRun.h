#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/GameWindow.h"
#include "support/GameWindowShot.h"
#include "support/PrivateDisplay.h"
#include "support/TemporaryDirectory.h"
#include "support/TextLines.h"

// What the tests of the real executable share: where it is, how to read what it printed, and
// copies of its folder to break; finding and driving its window comes from tests/support.

extern const std::string exe;       // the built game
extern const std::string sourceDir; // the project root, whose res/ the game reads

// The console lines a complete start-up prints, after the version line.
extern const std::vector<std::string> startUpReports;

// The report lines in order, the logs between them left out (Mesa's are empty lines).
std::vector<std::string> reportLines(const std::string& out);

// A copy of the game's working directory in which a test may break files.
class GameFolderCopy {
  public:
    GameFolderCopy();
    std::filesystem::path file(const std::string& name) const;

    TemporaryDirectory folder;
    const std::string root = folder.path.string(); // the working directory to run the game in
};

// The shader text with every whole-word use of the identifier renamed, so the program still
// compiles and links but no longer defines that name.
std::string renameIdentifier(const std::string& source, const std::string& name);

// One X server for the whole test binary, started on first use.
const PrivateDisplay& privateDisplay();
