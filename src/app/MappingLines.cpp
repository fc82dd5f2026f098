/*
 * Takes the text line by line, skips blanks and comments, and keeps or flags each other line by
 * its first 33 characters alone.
 */
#include "app/MappingLines.h"

#include <cctype>
#include <sstream>

namespace {

constexpr std::size_t guidDigits = 32;

bool mappingShaped(const std::string& line) {
    // The size is tested first, so that line[32] exists when it is read.
    if (line.size() <= guidDigits || line[guidDigits] != ',') {
        return false;
    }
    for (std::size_t i = 0; i < guidDigits; ++i) {
        if (std::isxdigit(static_cast<unsigned char>(line[i])) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

MappingLines mappingLines(const std::string& text) {
    MappingLines result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF ending, which would make a blank line count
        // as malformed.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') {
            continue;
        }
        if (mappingShaped(line)) {
            result.mappings += line + '\n';
        } else {
            result.malformed = true;
        }
    }
    return result;
}
