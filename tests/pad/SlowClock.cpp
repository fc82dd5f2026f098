// Preloaded into the game by the pad tests that count rows: GLFW's clock runs at a quarter of
// its speed, so the fall timer's row a second takes four, longer than a test's looks take even
// on a busy machine, and every row the piece goes down in a look's time is a step of the pad's.
// The frames come at a quarter of the rate too.
#include <GLFW/glfw3.h>
#include <dlfcn.h>

namespace {

constexpr double slowDown = 4.0;

using GetTime = double (*)();

} // namespace

extern "C" double glfwGetTime() {
    static const auto realTime = reinterpret_cast<GetTime>(dlsym(RTLD_NEXT, "glfwGetTime"));
    return realTime() / slowDown;
}
