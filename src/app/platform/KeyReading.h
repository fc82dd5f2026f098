#pragma once

#include <GLFW/glfw3.h>

// The keyboard as the rules read it, by the keys' places on a US keyboard (GLFW's codes): a key
// pressed and released again between two reads still reads as down at the next read, once.

// Starts following the keyboard for the window.
void watchKeys(GLFWwindow* handle);

// Whether the key is down, or was tapped since the last read.
bool keyIsDown(GLFWwindow* handle, int key);
