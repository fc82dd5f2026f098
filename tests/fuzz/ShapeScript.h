#pragma once

#include <vector>

// Points every piece draw at a list of shapes for its lifetime, then restores the clock it
// found: the n-th draw gives shapes[n], and the list starts over when it runs out. Unlike the
// tests' ScriptedClock it keeps nothing on the heap once it is gone, so the fuzzer's leak check
// sees every run hand back all it allocated.
class ShapeScript {
  public:
    explicit ShapeScript(const std::vector<int>& shapes); // at least one shape, each 0..15
    ~ShapeScript();
    ShapeScript(const ShapeScript&) = delete;
    ShapeScript& operator=(const ShapeScript&) = delete;
};
