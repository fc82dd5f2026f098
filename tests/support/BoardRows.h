#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

// Rows of the well as text, by row number, in the notation of WellPicture.h: '.' an empty cell,
// a digit a cell of that colour. Rows left out are empty.
using BoardRows = std::map<int, std::string>;

// A set of cells as pairs of coordinates; each test says which coordinate comes first.
using Cells = std::set<std::pair<int, int>>;

// Every cell moved by first along the first coordinate and by second along the other.
inline Cells shifted(const Cells& cells, int first, int second) {
    Cells moved;
    for (const auto& [a, b] : cells) {
        moved.emplace(a + first, b + second);
    }
    return moved;
}
