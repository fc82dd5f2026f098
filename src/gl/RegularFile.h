#pragma once

#include <string>

// Whether the path, its links followed, names a regular file. The game reads only such files
// from res/: a FIFO would block the open until a writer came, a device such as /dev/zero never
// ends, and a directory or a loop of links cannot be read; each is a file that cannot be opened.
bool isRegularFile(const std::string& path);
