#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "support/ChildProcess.h"
#include "support/GameWindowShot.h"
#include "support/TemporaryDirectory.h"

// The real game with the frame probe preloaded (FrameProbe.cpp): its GL errors, and its frames
// read back from inside at the framebuffer's size, on any desktop.
class ProbedGame {
  public:
    // desktop: the variables that put the game on a desktop ("" unsets one); an LD_PRELOAD
    // among them is loaded before the probe.
    explicit ProbedGame(const std::map<std::string, std::string>& desktop = {});

    pid_t pid() const { return process.pid(); }

    // The path of the next frame's picture (a PPM file), or "" when none came in time.
    std::string picture(double timeoutSeconds);
    // A settled frame's picture: the later of two pictures in a row alike in size and in every
    // pixel. The first frame at a new framebuffer size may be drawn before the game has seen
    // the size (its viewport still the old one); a settled frame was drawn after. "" when none
    // settled in time.
    std::string settledPicture(double timeoutSeconds);
    // A settled frame of that framebuffer size, or "".
    std::string settledPictureOfSize(int width, int height, double timeoutSeconds);
    // The well of a settled frame, the picture read at scale times the screen units.
    GameWindowShot well(int scale);
    // The picture of the first settled frame that shows a drawn well (the ghost's four cells);
    // "" when none came in time.
    std::string firstDrawnPicture(int scale, double timeoutSeconds);

    std::string glErrors() const; // one line an error, with its frame; empty when none
    ChildProcess::Result wait(double timeoutSeconds) { return process.wait(timeoutSeconds); }

  private:
    TemporaryDirectory folder; // first: the probe's folder must exist when the game starts
    ChildProcess process;
    int pictures = 0;
};

// The width and height of a picture the probe wrote.
std::pair<int, int> pictureSize(const std::string& picturePath);

// Left, Space and Escape as a player presses them, with the checks the X11 play test makes:
// the ghost moves one column, the piece locks where its ghost was, and the game ends with
// status 0 after a complete start-up, with nothing on standard error and no GL error.
void playLeftSpaceEscape(ProbedGame& game, int scale,
                         const std::function<void(const std::string&)>& press);
