/*
 * Prints an action by its name, and a set in braces in allActions order.
 */
#include "game/Actions.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, Action action) {
    return out << actionName(action);
}

std::ostream& operator<<(std::ostream& out, ActionSet actions) {
    out << '{';
    // Empty until a first name is out, so an empty set prints {}.
    const char* separator = "";
    for (const Action action : allActions) {
        if (actions[action]) {
            out << separator << action;
            separator = ", ";
        }
    }
    return out << '}';
}
