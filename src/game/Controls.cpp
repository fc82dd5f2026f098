/*
 * Queues presses in a fixed array that the cap per action keeps from overflowing.
 */
#include "game/Controls.h"

#include <algorithm>

bool PressList::add(Action action) {
    if (countOf(action) >= pressesKeptPerAction) {
        return false;
    }
    items[count++] = action;
    return true;
}

void PressList::popFront() {
    // The list must not be empty, or count turns negative.
    std::copy(items.begin() + 1, items.begin() + count, items.begin());
    --count;
}

int PressList::countOf(Action action) const {
    return static_cast<int>(std::count(begin(), end(), action));
}
