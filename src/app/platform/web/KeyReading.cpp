#include "app/platform/KeyReading.h"

#include <emscripten.h>

#include "app/Bindings.h"

// emscripten's GLFW reads keys by the character they type, not by their place: Chromium's ";"
// reaches it as no key at all, both Shift keys read as left Shift, and it keeps no tap between
// two reads (no sticky keys). So the page's own key events are followed here, by
// KeyboardEvent.code, which names the place on a US keyboard as GLFW does on the desktop.

namespace {

// Each place is "down" while held and "tapped" once released until it is read, as GLFW's sticky
// keys do. The page's touch controls press and let go of the same places (Module.pressPlace and
// Module.releasePlace), so a tap on the screen is a key to the game. A key the page loses the
// focus during is let go, as a desktop window does. The game's keys do nothing else on the page
// (arrows and Space never scroll it); every other key keeps its meaning, and once the game has
// ended (Module.releaseGameKeys) its keys are the page's again.
// emscripten's GLFW follows the keyboard as well and takes Tab's default from the page; the game
// reads no key through it, so its listeners go.
// clang-format off
EM_JS(void, followKeyPlaces, (), {
    const places = Module['skewbloxKeys'] = new Map();
    Module['skewbloxBoundPlaces'] = [];
    let keysTaken = true;
    Module['pressPlace'] = code => places.set(code, 'down');
    Module['releasePlace'] = code => {
        if (places.get(code) === 'down') {
            places.set(code, 'tapped');
        }
    };
    Module['releaseGameKeys'] = () => { keysTaken = false; };
    // A key aimed at one of the page's own controls is the page's, and so is a shortcut with Alt,
    // Ctrl or the system's key (Alt+Left goes back).
    const gameTargets = [window, document.body, document.documentElement, Module['canvas']];
    const aimedAtGame = event => gameTargets.includes(event.target) && !event.altKey &&
        !event.ctrlKey && !event.metaKey;
    window.addEventListener('keydown', event => {
        if (keysTaken && aimedAtGame(event) && Module['skewbloxBoundPlaces'].includes(event.code)) {
            Module['pressPlace'](event.code);
            event.preventDefault();
        }
    });
    window.addEventListener('keyup', event => Module['releasePlace'](event.code));
    window.addEventListener('blur', () => places.clear());
    if (typeof GLFW !== 'undefined') {
        window.removeEventListener('keydown', GLFW.onKeydown, true);
        window.removeEventListener('keypress', GLFW.onKeyPress, true);
        window.removeEventListener('keyup', GLFW.onKeyup, true);
    }
});

EM_JS(void, bindKeyPlace, (const char* place), {
    Module['skewbloxBoundPlaces'].push(UTF8ToString(place));
});

// One call a frame: bit i is the i-th bound place pressed since the last read, bit heldShift + i
// the same place held now. A tap is spent by the read.
EM_JS(int, readKeyPlaces, (int heldShift), {
    const places = Module['skewbloxKeys'];
    let bits = 0;
    Module['skewbloxBoundPlaces'].forEach((name, i) => {
        const state = places.get(name);
        if (state !== undefined) {
            bits |= 1 << i;
        }
        if (state === 'down') {
            bits |= 1 << (heldShift + i);
        }
        if (state === 'tapped') {
            places.delete(name);
        }
    });
    return bits;
});
// clang-format on

constexpr int heldBitsShift = 16;
static_assert(actionCount <= heldBitsShift, "pressed and held places share one int");

} // namespace

void watchKeys(GLFWwindow*) {
    followKeyPlaces();
    for (const Binding& binding : bindings) {
        bindKeyPlace(binding.keyCode);
    }
}

Controls readKeys(GLFWwindow*) {
    const int bits = readKeyPlaces(heldBitsShift);
    Controls controls;
    for (int row = 0; row < actionCount; ++row) {
        if ((bits & (1 << row)) != 0) {
            controls.pressed.add(bindings[row].action);
        }
        if ((bits & (1 << (heldBitsShift + row))) != 0) {
            controls.held.add(bindings[row].action);
        }
    }
    return controls;
}
