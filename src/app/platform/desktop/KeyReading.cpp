#include "app/platform/KeyReading.h"

#include "app/KeyPresses.h"
#include "app/Window.h"

namespace {

// GLFW reports every press and release, each in its own call, however quick the taps; a held
// key's repeats come as presses of a key that is down, which the record does not count. GLFW
// names the keys by their place, whatever the layout prints on them, and lets every held key go
// when the window loses the focus.
void keyEvent(GLFWwindow* handle, int key, int, int action, int) {
    auto* window = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    recordKey(window->presses, key, action != GLFW_RELEASE);
}

} // namespace

void watchKeys(GLFWwindow* handle) {
    glfwSetKeyCallback(handle, keyEvent);
}

void readKeys(PressRecord&) {}
