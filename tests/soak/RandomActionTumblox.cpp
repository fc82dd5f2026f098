#include "RandomActionTumblox.h"

#include "game/Actions.h"

namespace {

// Chance per frame that an action that is up goes down. Moves and turns come often, drops and holds
// seldom, so a piece lives for a while and is moved about before it lands; any other action comes
// as often as a move.
double pressChance(Action action) {
    switch (action) {
    case Action::hardDrop:
        return 0.012;
    case Action::hold:
        return 0.01;
    case Action::stepDown:
        return 0.04;
    default:
        return 0.06;
    }
}
// Chance per frame that an action that is held comes up: a press lasts two frames on average.
constexpr double releaseChance = 0.5;

} // namespace

RandomActionTumblox::RandomActionTumblox(std::uint32_t seed) : random(seed) {}

void RandomActionTumblox::playFrame() {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    ActionSet next;
    for (const Action action : allActions) {
        if (action != Action::quit &&
            chance(random) < (held[action] ? 1.0 - releaseChance : pressChance(action))) {
            next.add(action);
        }
    }
    held = next;
    drawnThisFrame = false;
    window.presses.follow(ControlSource::keys, held);
    Rules::update(1.0 / 60, window.presses.take(), running);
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
