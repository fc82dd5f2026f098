#pragma once

#include <GL/glew.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

// Records the names given to one glDelete* function loaded by GLEW (glDeleteVertexArrays,
// glDeleteBuffers), for the life of the object, as tests/gl's GlCallCounter does for its calls.
// A GL may hand a deleted name out again at once (Mesa 25 does), so whether a name still names
// an object cannot tell whether it was deleted; the names passed to the GL can.
template <auto* Slot> class GlDeletedNames {
  public:
    GlDeletedNames() {
        if (*Slot == &record) {
            throw std::logic_error("this GL function is already being recorded");
        }
        original = *Slot;
        recorded.clear();
        *Slot = &record;
    }
    ~GlDeletedNames() { *Slot = original; }
    GlDeletedNames(const GlDeletedNames&) = delete;
    GlDeletedNames& operator=(const GlDeletedNames&) = delete;

    const std::vector<GLuint>& names() const { return recorded; } // oldest first
    // How often the name was deleted.
    long times(GLuint name) const { return std::count(recorded.begin(), recorded.end(), name); }

  private:
    static void GLAPIENTRY record(GLsizei count, const GLuint* names) {
        recorded.insert(recorded.end(), names, names + count);
        original(count, names);
    }

    static inline void(GLAPIENTRY* original)(GLsizei, const GLuint*) = nullptr;
    static inline std::vector<GLuint> recorded;
};
