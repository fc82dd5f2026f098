#pragma once

#include "game/PressRecord.h"

// A key's press or release, by its place (GLFW's code, a place on a US keyboard), into the
// record as its action's: keys that no row of Bindings.h names are left alone. A key that is
// down already (an auto-repeat) presses nothing more.
void recordKey(PressRecord& record, int key, bool down);
