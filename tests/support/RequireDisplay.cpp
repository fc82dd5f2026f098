/*
 * Reads DISPLAY and raises a fatal failure, which returns only from here.
 */
#include "support/RequireDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

void requireDisplay() {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display != nullptr && *display != '\0') << noDisplayMessage;
}
