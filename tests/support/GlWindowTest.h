#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

// Fixture for tests against a real OpenGL context: one 800 x 600 window per test binary, with
// the game's own context hints, current for every test and GLEW loaded. When no window can be
// opened every test fails with the reason; none is skipped.
// Each test starts with no program current and texture 0 bound on unit 0, as currentProgram
// and currentTexture say.
class GlWindowTest : public testing::Test {
  public:
    static void SetUpTestSuite();    // opens the window unless an earlier suite did
    static void TearDownTestSuite(); // after the binary's last suite: closes it and ends GLFW
                                     // (a binary whose last suite is not a GL one: at exit)

    static GLFWwindow* window(); // null when it could not be opened

  protected:
    void SetUp() override;
};
