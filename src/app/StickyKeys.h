#pragma once

#include "app/Bindings.h"
#include "game/Controls.h"

// The controls of a keyboard that keeps a tap until it is read, as GLFW's sticky keys do. Each
// key is read twice in a row: the first read answers whether it went down at any moment since
// the last frame and spends a tap, so the second answers whether it is down now.
template <typename KeyDown> Controls stickyKeyControls(KeyDown keyDown) {
    Controls controls;
    for (const Binding& binding : bindings) {
        if (keyDown(binding.key)) {
            controls.pressed.add(binding.action);
        }
        if (keyDown(binding.key)) {
            controls.held.add(binding.action);
        }
    }
    return controls;
}
