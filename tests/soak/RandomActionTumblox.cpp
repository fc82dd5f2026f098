#include "RandomActionTumblox.h"

#include <array>

#include "game/Actions.h"

namespace {

constexpr std::array<Action, 7> playedActions = {
    Action::moveLeft, Action::moveRight, Action::turnClockwise, Action::turnCounterClockwise,
    Action::stepDown, Action::hardDrop,  Action::hold};
// Chance per frame that an action that is up goes down. Moves and turns come often, drops and holds
// seldom, so a piece lives for a while and is moved about before it lands.
constexpr std::array<double, 7> pressChance = {0.08, 0.08, 0.05, 0.05, 0.04, 0.012, 0.01};
// Chance per frame that an action that is held comes up: a press lasts two frames on average.
constexpr double releaseChance = 0.5;

} // namespace

RandomActionTumblox::RandomActionTumblox(std::uint32_t seed) : random(seed) {}

void RandomActionTumblox::playFrame() {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    ActionSet next;
    for (std::size_t i = 0; i < playedActions.size(); ++i) {
        const Action action = playedActions[i];
        if (chance(random) < (held[action] ? 1.0 - releaseChance : pressChance[i])) {
            next.add(action);
        }
    }
    held = next;
    drawnThisFrame = false;
    Rules::update(1.0 / 60, Controls{held, held}, running);
    ++frames;
    if (drawnThisFrame) {
        glfwSwapBuffers(window.handle);
        glfwPollEvents();
    }
}

void RandomActionTumblox::rebuildScene() {
    ++rebuilds;
    Tumblox::rebuildScene();
}

void RandomActionTumblox::drawScene() {
    if (frames % drawEvery != 0) {
        return;
    }
    Tumblox::drawScene();
    drawnThisFrame = true;
    ++drawnFrames;
}
