#pragma once

// Hands the game's exit status to whatever started it, and returns it for main to return.
int reportExitStatus(int status);
