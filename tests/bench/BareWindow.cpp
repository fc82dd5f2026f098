// The floor under the game's own costs: a GLFW window with the game's four context hints and
// nothing drawn in it but the clear. With no argument it presents one frame and exits (the
// start-up and memory floor); "--paced <seconds>" clears and presents for that long, one frame
// per 60 Hz period, sleeping out the rest of each period as the game's loop does (the idle CPU
// floor).
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

constexpr double period = 1.0 / 60;

bool parseSeconds(int argc, char** argv, double& seconds) {
    if (argc == 1) {
        seconds = 0;
        return true;
    }
    if (argc != 3 || std::strcmp(argv[1], "--paced") != 0) {
        return false;
    }
    char* end = nullptr;
    seconds = std::strtod(argv[2], &end);
    return *end == '\0' && seconds > 0;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    if (!parseSeconds(argc, argv, seconds)) {
        std::cerr << "usage: " << argv[0] << " [--paced <seconds>]" << std::endl;
        return 2;
    }
    if (glfwInit() == GLFW_FALSE) {
        std::cerr << "Failed to initialize GLFW." << std::endl;
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_RESIZABLE, 0);
    glfwWindowHint(GLFW_SAMPLES, 4);
    GLFWwindow* window = glfwCreateWindow(800, 600, "Skewblox", nullptr, nullptr);
    if (window == nullptr) {
        std::cerr << "Failed to open GLFW window." << std::endl;
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        std::cerr << reinterpret_cast<const char*>(glewGetErrorString(status)) << std::endl;
        glfwTerminate();
        return 1;
    }
    // The game's own grey, and both buffers cleared as the game clears them every frame.
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);

    const double start = glfwGetTime();
    double lastSwap = start;
    do {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
        const double sinceSwap = glfwGetTime() - lastSwap;
        if (sinceSwap < period) {
            std::this_thread::sleep_for(std::chrono::duration<double>(period - sinceSwap));
        }
        lastSwap = glfwGetTime();
        glfwPollEvents();
    } while (glfwGetTime() - start < seconds && glfwWindowShouldClose(window) == GLFW_FALSE);

    glfwTerminate();
    return 0;
}
