#include "RandomKeyTumblox.h"

#include <algorithm>
#include <iterator>

#include "game/Actions.h"

namespace {

constexpr std::array<Action, 7> playedKeys = {
    Action::moveLeft, Action::moveRight, Action::turnClockwise, Action::turnCounterClockwise,
    Action::stepDown, Action::hardDrop,  Action::hold};
// Chance per frame that a key that is up goes down. Moves and turns come often, drops and holds
// seldom, so a piece lives for a while and is moved about before it lands.
constexpr std::array<double, 7> pressChance = {0.08, 0.08, 0.05, 0.05, 0.04, 0.012, 0.01};
// Chance per frame that a key that is down comes up: a press lasts two frames on average.
constexpr double releaseChance = 0.5;

} // namespace

RandomKeyTumblox::RandomKeyTumblox(std::uint32_t seed) : random(seed) {}

void RandomKeyTumblox::playFrame() {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (std::size_t i = 0; i < keysDown.size(); ++i) {
        keysDown[i] = chance(random) < (keysDown[i] ? 1.0 - releaseChance : pressChance[i]);
    }
    drawnThisFrame = false;
    update(1.0 / 60);
    ++frames;
    if (drawnThisFrame) {
        glfwSwapBuffers(window.handle);
        glfwPollEvents();
    }
}

bool RandomKeyTumblox::actionDown(Action key) {
    const auto found = std::find(playedKeys.begin(), playedKeys.end(), key);
    return found != playedKeys.end() && keysDown[std::distance(playedKeys.begin(), found)];
}

void RandomKeyTumblox::rebuildScene() {
    ++rebuilds;
    Tumblox::rebuildScene();
}

void RandomKeyTumblox::drawScene() {
    if (frames % drawEvery != 0) {
        return;
    }
    Tumblox::drawScene();
    drawnThisFrame = true;
    ++drawnFrames;
}
