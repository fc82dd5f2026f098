#include "app/KeyReading.h"

#include <emscripten.h>

// emscripten's GLFW reads keys by the character they type, not by their place: Chromium's ";"
// reaches it as no key at all, both Shift keys read as left Shift, and it keeps no tap between
// two reads (no sticky keys). So the page's own key events are followed here, by
// KeyboardEvent.code, which names the place on a US keyboard as GLFW does on the desktop.

namespace {

struct KeyPlace {
    int key;          // GLFW's code
    const char* code; // its place, as KeyboardEvent.code names it
};
constexpr KeyPlace keyPlaces[] = {
    {GLFW_KEY_SPACE, "Space"},    {GLFW_KEY_SEMICOLON, "Semicolon"},
    {GLFW_KEY_ESCAPE, "Escape"},  {GLFW_KEY_RIGHT, "ArrowRight"},
    {GLFW_KEY_LEFT, "ArrowLeft"}, {GLFW_KEY_DOWN, "ArrowDown"},
    {GLFW_KEY_UP, "ArrowUp"},     {GLFW_KEY_LEFT_SHIFT, "ShiftLeft"},
};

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
    const gameKeys = Module['skewbloxGameKeys'] = new Set();
    Module['pressPlace'] = code => places.set(code, 'down');
    Module['releasePlace'] = code => {
        if (places.get(code) === 'down') {
            places.set(code, 'tapped');
        }
    };
    Module['releaseGameKeys'] = () => gameKeys.clear();
    window.addEventListener('keydown', event => {
        if (gameKeys.has(event.code)) {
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

EM_JS(void, claimKeyPlace, (const char* place), {
    Module['skewbloxGameKeys'].add(UTF8ToString(place));
});

EM_JS(int, readKeyPlace, (const char* place), {
    const places = Module['skewbloxKeys'];
    const name = UTF8ToString(place);
    const state = places.get(name);
    if (state === 'tapped') {
        places.delete(name);
    }
    return state !== undefined;
});
// clang-format on

} // namespace

void watchKeys(GLFWwindow*) {
    followKeyPlaces();
    for (const KeyPlace& place : keyPlaces) {
        claimKeyPlace(place.code);
    }
}

bool keyIsDown(GLFWwindow*, int key) {
    for (const KeyPlace& place : keyPlaces) {
        if (place.key == key) {
            return readKeyPlace(place.code) != 0;
        }
    }
    return false;
}
