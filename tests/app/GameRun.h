#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameWindowShot.h"
#include "PrivateDisplay.h"

// What the tests of the real executable share: where it is, how to find and drive its window,
// and how to read what it printed.

extern const std::string exe;        // the built game
extern const std::string sourceDir;  // the project root, whose res/ the game reads
extern const std::string slowFrames; // the preload of SlowFrames.cpp

std::vector<std::string> lines(const std::string& text);

// The console lines a complete start-up prints, after the version line.
extern const std::vector<std::string> startUpReports;

// The report lines in order, the logs between them left out (Mesa's are empty lines).
std::vector<std::string> reportLines(const std::string& out);

void sleepSeconds(double s);

// The window of that process titled Skewblox (other tests open windows of that title too).
std::string findGameWindow(pid_t pid, double timeoutSeconds);

// Holds the key down for a few frames, as a player does: a held key acts once.
void press(const std::string& window, const std::string& key);

// The first screenshot that shows a drawn well: the window is mapped and the game has drawn
// its ghost (on an empty well, four grey cells at the bottom).
GameWindowShot firstDrawnShot(const std::string& window, double timeoutSeconds);

// A copy of the game's working directory in which a test may break files.
class GameFolderCopy {
  public:
    GameFolderCopy();
    ~GameFolderCopy();
    GameFolderCopy(const GameFolderCopy&) = delete;
    GameFolderCopy& operator=(const GameFolderCopy&) = delete;
    std::filesystem::path file(const std::string& name) const;
    std::string root;
};

// The shader text with every whole-word use of the identifier renamed, so the program still
// compiles and links but no longer defines that name.
std::string renameIdentifier(const std::string& source, const std::string& name);

// One X server for the whole test binary, started on first use.
const PrivateDisplay& privateDisplay();
