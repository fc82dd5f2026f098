#include "app/platform/FailureReport.h"

#include <iostream>

// A game started from a desktop's menu hands standard error to the session's log.
void reportFailure(const std::string& message) {
    std::cerr << message << std::endl;
}
