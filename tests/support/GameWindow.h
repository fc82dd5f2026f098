#pragma once

#include <sys/types.h>

#include <string>

#include "support/GameWindowShot.h"

// The game's window on an X server, driven as a player would (xdotool) and looked at (xwd).

void sleepSeconds(double s);

// The window of that process titled Skewblox (other tests open windows of that title too).
std::string findGameWindow(pid_t pid, double timeoutSeconds);

// Holds the key down for a few frames, as a player does.
void press(const std::string& window, const std::string& key);

// The first screenshot that shows a drawn well, settled: the window is mapped, the game has
// drawn its ghost (on an empty well, four grey cells at the bottom), and the shot before it
// showed the same well.
GameWindowShot firstDrawnShot(const std::string& window, double timeoutSeconds);
