#include "app/platform/KeyReading.h"

#include <emscripten.h>

#include <array>

#include "app/Bindings.h"

// emscripten's GLFW reads keys by the character they type, not by their place: Chromium's ";"
// reaches it as no key at all, both Shift keys read as left Shift, and it reports a key's repeats
// as presses. So the page's own key events are followed here, by KeyboardEvent.code, which names
// the place on a US keyboard as GLFW does on the desktop.

namespace {

// The page keeps each press and release of a bound key, and of a touch control
// (Module.pressAction and Module.releaseAction, by the action's name), in the order they come,
// until the game takes them once a frame. A control already down presses nothing more (a key's
// repeats), and a press of an action that already has its share waiting is dropped with its
// release, so the list stays short whatever floods it. A key held while the page loses the
// focus is let go, as a desktop window does. The game's keys do nothing else on the page (arrows
// and Space never scroll it); every other key keeps its meaning, and once the game has ended
// (Module.releaseGameKeys) its keys are the page's again.
// emscripten's GLFW follows the keyboard as well and takes Tab's default from the page; the game
// reads no key through it, so its listeners go.
// clang-format off
EM_JS(void, followPagePresses, (int keptPerAction, int keysSource, int touchSource), {
    const actions = Module['skewbloxActions'] = [];
    const places = Module['skewbloxKeyPlaces'] = [];
    const events = Module['skewbloxEvents'] = [];
    const down = new Set();
    let keysTaken = true;
    const report = (action, source, isDown) => {
        const control = source * 256 + action;
        if (isDown) {
            const waiting = events.filter(e => e.action === action && e.isDown).length;
            if (down.has(control) || waiting >= keptPerAction) {
                return;
            }
            down.add(control);
        } else if (!down.delete(control)) {
            return;
        }
        events.push({ action, source, isDown });
    };
    const touch = (name, isDown) => {
        const action = actions.indexOf(name);
        if (action < 0) {
            throw new Error('No such action: ' + name);
        }
        report(action, touchSource, isDown);
    };
    Module['pressAction'] = name => touch(name, true);
    Module['releaseAction'] = name => touch(name, false);
    Module['releaseGameKeys'] = () => { keysTaken = false; };
    // A key aimed at one of the page's own controls is the page's, and so is a shortcut with Alt,
    // Ctrl or the system's key (Alt+Left goes back).
    const gameTargets = [window, document.body, document.documentElement, Module['canvas']];
    const aimedAtGame = event => gameTargets.includes(event.target) && !event.altKey &&
        !event.ctrlKey && !event.metaKey;
    window.addEventListener('keydown', event => {
        const action = places.indexOf(event.code);
        if (keysTaken && aimedAtGame(event) && action >= 0) {
            report(action, keysSource, true);
            event.preventDefault();
        }
    });
    window.addEventListener('keyup', event => {
        const action = places.indexOf(event.code);
        if (action >= 0) {
            report(action, keysSource, false);
        }
    });
    window.addEventListener('blur', () => {
        places.forEach((place, action) => report(action, keysSource, false));
    });
    if (typeof GLFW !== 'undefined') {
        window.removeEventListener('keydown', GLFW.onKeydown, true);
        window.removeEventListener('keypress', GLFW.onKeyPress, true);
        window.removeEventListener('keyup', GLFW.onKeyup, true);
    }
});

EM_JS(void, bindAction, (const char* name, const char* place), {
    Module['skewbloxActions'].push(UTF8ToString(name));
    Module['skewbloxKeyPlaces'].push(UTF8ToString(place));
});

// One call a frame: each event since the last, in order, as its action, its source times 256
// and 65536 for a press. Returns how many it wrote.
EM_JS(int, takePageEvents, (int* out, int capacity), {
    const events = Module['skewbloxEvents'].splice(0, capacity);
    events.forEach((e, i) => {
        HEAP32[(out >> 2) + i] = e.action + e.source * 256 + (e.isDown ? 65536 : 0);
    });
    return events.length;
});
// clang-format on

constexpr int sourceShift = 256;
constexpr int pressFlag = 65536;
constexpr int pageSources = 2;
// Each control of each source keeps at most its share of presses, and a release after each and
// one before them: no frame brings more.
constexpr int eventsPerFrame = pageSources * actionCount * (2 * pressesKeptPerAction + 1);

} // namespace

void watchKeys(GLFWwindow*) {
    followPagePresses(pressesKeptPerAction, static_cast<int>(ControlSource::keys),
                      static_cast<int>(ControlSource::touch));
    for (const Binding& binding : bindings) {
        bindAction(actionName(binding.action), binding.keyCode);
    }
}

void readKeys(PressRecord& record) {
    std::array<int, eventsPerFrame> events{};
    const int count = takePageEvents(events.data(), eventsPerFrame);
    for (int i = 0; i < count; ++i) {
        const int event = events[i];
        const auto action = static_cast<Action>(event % sourceShift);
        const auto source = static_cast<ControlSource>(event % pressFlag / sourceShift);
        if ((event & pressFlag) != 0) {
            record.press(action, source);
        } else {
            record.release(action, source);
        }
    }
}
