#include "ProcessMemory.h"

#include <unistd.h>

#include <fstream>

// g++ says it builds with AddressSanitizer by __SANITIZE_ADDRESS__, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SKEWBLOX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKEWBLOX_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(SKEWBLOX_ADDRESS_SANITIZER)
// From the sanitizer runtime, under its own reserved name; g++ ships no header that declares it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t heldBytes() {
#if defined(SKEWBLOX_ADDRESS_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    return residentBytes();
#endif
}
