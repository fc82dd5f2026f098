#pragma once

#include <cstddef>

// Bytes of this process resident in memory now, from /proc/self/statm.
std::size_t residentBytes();

// Bytes of heap the program holds now. Under AddressSanitizer the resident size counts the
// freed blocks it keeps in quarantine, so this asks its allocator for the live bytes instead;
// elsewhere it is the resident size.
std::size_t heldBytes();
