#pragma once

#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <vector>

// Counts the calls of one GL function loaded by GLEW, for the life of the object, by putting a
// recording function in GLEW's pointer and the original back at the end. Name the function by
// its usual GL name: GlCallCounter<&glGetUniformLocation> lookups;
// Only functions that GLEW loads (above OpenGL 1.1) go through such a pointer; glBindTexture,
// glGenTextures and glDeleteTextures cannot be counted this way.
// One counter per function at a time; pointer arguments are recorded as the pointers.
template <auto* Slot, typename Function = std::remove_pointer_t<decltype(Slot)>>
class GlCallCounter;

template <auto* Slot, typename Result, typename... Args>
class GlCallCounter<Slot, Result (*)(Args...)> {
  public:
    using Call = std::tuple<std::decay_t<Args>...>;

    GlCallCounter() {
        if (*Slot == &record) {
            throw std::logic_error("this GL function is already being counted");
        }
        original = *Slot;
        recorded.clear();
        *Slot = &record;
    }
    ~GlCallCounter() { *Slot = original; }
    GlCallCounter(const GlCallCounter&) = delete;
    GlCallCounter& operator=(const GlCallCounter&) = delete;

    int count() const { return static_cast<int>(recorded.size()); }
    const std::vector<Call>& calls() const { return recorded; } // arguments, oldest first

  private:
    static Result record(Args... args) {
        recorded.emplace_back(args...);
        return original(args...);
    }

    static inline Result (*original)(Args...) = nullptr;
    static inline std::vector<Call> recorded;
};
