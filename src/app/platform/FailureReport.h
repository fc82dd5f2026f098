#pragma once

#include <string>

// Tells the player why the game could not go on: the message on standard error, on a line of
// its own, and where standard error reaches nobody (a Windows game started from Explorer or the
// Start menu) in a message box titled "Skewblox" too, which returns once the player closes it.
void reportFailure(const std::string& message);
