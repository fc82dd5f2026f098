#pragma once

#include <string>

// The lines of a list of gamepad mappings in SDL's format (as SDL_GAMECONTROLLERCONFIG holds
// them) that have a mapping's shape: the joystick's GUID in 32 hex digits, then a comma. GLFW
// passes over any other line without a word, so these are told apart here; blank lines and
// comments (#) are neither.
struct MappingLines {
    std::string mappings;   // the lines of mapping shape, each ended by a newline
    bool malformed = false; // some other line was there
};

MappingLines mappingLines(const std::string& text);
