/*
 * Looks a key event up in the bindings table and records it under the keyboard's own source.
 */
#include "app/KeyPresses.h"

#include "app/Bindings.h"

void recordKey(PressRecord& record, int key, bool down) {
    // The scan runs past a match, so a key shared by two rows reports both actions.
    for (const Binding& binding : bindings) {
        if (binding.key != key) {
            continue;
        }
        if (down) {
            record.press(binding.action, ControlSource::keys);
        } else {
            record.release(binding.action, ControlSource::keys);
        }
    }
}
