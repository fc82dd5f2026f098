#include "app/platform/KeyReading.h"

#include "app/StickyKeys.h"

void watchKeys(GLFWwindow* handle) {
    // GLFW's sticky keys keep a tap between two frames until it is read. GLFW names the keys by
    // their place, whatever the layout prints on them.
    glfwSetInputMode(handle, GLFW_STICKY_KEYS, GLFW_TRUE);
}

Controls readKeys(GLFWwindow* handle) {
    return stickyKeyControls([handle](int key) { return glfwGetKey(handle, key) == GLFW_PRESS; });
}
