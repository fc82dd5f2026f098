/*
 * Asks through the error_code overload, so a missing or unreadable path gives false, not an
 * exception.
 */
#include "gl/RegularFile.h"

#include <filesystem>
#include <system_error>

bool isRegularFile(const std::string& path) {
    std::error_code failure;
    return std::filesystem::is_regular_file(path, failure);
}
