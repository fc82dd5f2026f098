#pragma once

#include <GLFW/glfw3.h>

#include <array>

#include "app/PadActions.h"
#include "game/Actions.h"

constexpr int noPadButton = -1;

// One row per action: every control that asks for it, on each source.
struct Binding {
    Action action;
    int key;                       // GLFW's code: the key's place on a US keyboard
    const char* keyCode;           // the same place as a page's KeyboardEvent.code names it
    std::array<int, 2> padButtons; // GLFW's gamepad buttons; noPadButton fills a row's spare
    StickPush stickPush;           // the left stick's push that acts as the d-pad does
};

// Keys go by their place, whatever the layout prints on them: the counter-clockwise turn is the
// key right of L. The stick is not pushed up for a hard drop, so that a flick of the stick
// never drops a piece by mistake.
// clang-format off
constexpr std::array<Binding, actionCount> bindings = {{
    // action                      key                  page place    pad buttons                                 stick push
    {Action::quit,                 GLFW_KEY_ESCAPE,     "Escape",     {padButtonBack, noPadButton},               StickPush::none},
    {Action::stepDown,             GLFW_KEY_DOWN,       "ArrowDown",  {padButtonDpadDown, noPadButton},           StickPush::down},
    {Action::hardDrop,             GLFW_KEY_SPACE,      "Space",      {padButtonDpadUp, noPadButton},             StickPush::none},
    {Action::moveLeft,             GLFW_KEY_LEFT,       "ArrowLeft",  {padButtonDpadLeft, noPadButton},           StickPush::left},
    {Action::moveRight,            GLFW_KEY_RIGHT,      "ArrowRight", {padButtonDpadRight, noPadButton},          StickPush::right},
    {Action::turnClockwise,        GLFW_KEY_UP,         "ArrowUp",    {padButtonA, noPadButton},                  StickPush::none},
    {Action::turnCounterClockwise, GLFW_KEY_SEMICOLON,  "Semicolon",  {padButtonB, noPadButton},                  StickPush::none},
    {Action::hold,                 GLFW_KEY_LEFT_SHIFT, "ShiftLeft",  {padButtonLeftBumper, padButtonRightBumper}, StickPush::none},
}};
// clang-format on

constexpr bool rowsInActionOrder() {
    for (int row = 0; row < actionCount; ++row) {
        if (static_cast<int>(bindings[row].action) != row) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInActionOrder(), "bindings[action] is the action's row");
