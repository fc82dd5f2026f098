/*
 * Runs the same four lifetime tests against GL buffers, shaders, programs and textures. The tests
 * reach the wrappers through the static functions of a kind struct, mostly by way of the fixture,
 * so a test body holds no code for one kind alone. They compare three accounts of the same object:
 * the registry's holder count, the GL's own answer about the name and, where possible, the number
 * of delete calls. The registries are global, so the tests compare their sizes with one noted at
 * the start rather than with a fixed number.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "GlCallCounter.h"
#include "gl/FragmentShader.h"
#include "gl/GlNameRegistry.h"
#include "gl/GpuBuffer.h"
#include "gl/ProgramTextureTable.h"
#include "gl/ShaderProgram.h"
#include "gl/Texture.h"
#include "gl/VertexShader.h"
#include "support/GlWindowTest.h"
#include "support/PictureFile.h"
#include "support/TemporaryDirectory.h"

// What every GL wrapper promises of its copies: one GL object shared by all of them through its
// registry, deleted once by the last holder, none for an empty wrapper. Each kind below says how
// to make one of its objects, where it counts holders and how the GL tells that a name is alive.

namespace {

// The GL leaves the value untouched when a query fails, so -1 comes back then.
GLint integer(GLenum query) {
    GLint value = -1;
    glGetIntegerv(query, &value);
    return value;
}

struct BufferKind {
    using Wrapper = GpuBuffer;
    static Wrapper make(const TemporaryDirectory&) {
        return GpuBuffer(std::vector<GLuint>{0, 1, 2});
    }
    static GLuint name(const Wrapper& buffer) { return buffer.name; }
    static bool empty(const Wrapper& buffer) {
        // All three fields count: a move that cleared the name but left a count or target behind
        // would not pass as empty.
        return buffer.name == 0 && buffer.count == 0 && buffer.target == 0;
    }
    static GlNameRegistry& registry() { return bufferRegistry; }
    // The GL says true only once a generated name has been bound, so this relies on make()
    // returning a buffer that has already been bound.
    static bool alive(GLuint name) { return glIsBuffer(name) == GL_TRUE; }
    using Deletions = GlCallCounter<&glDeleteBuffers>;
    static constexpr bool countsDeletions = true;
    // What an empty wrapper must not do: any GL call of its kind.
    struct Effects {
        int count() const { return generated.count() + deleted.count() + bound.count(); }
        const GlCallCounter<&glGenBuffers> generated;
        const GlCallCounter<&glDeleteBuffers> deleted;
        const GlCallCounter<&glBindBuffer> bound;
    };
};

struct ShaderKind {
    using Wrapper = Shader;
    static Wrapper make(const TemporaryDirectory& files) {
        // The temporary VertexShader is converted to the returned Shader and then destroyed. The
        // holder count of 1 that the tests expect after make() therefore also shows that the
        // temporary kept no share.
        return VertexShader(files.write("lifetime.vert", "#version 140\nvoid main() {}\n"));
    }
    static GLuint name(const Wrapper& shader) { return shader.name; }
    static bool empty(const Wrapper& shader) { return shader.name == 0; }
    static GlNameRegistry& registry() { return shaderRegistry; }
    // A deleted shader still answers true while it is attached to a program. Those made here are
    // attached to none, so the answer turns false as soon as the object is deleted.
    static bool alive(GLuint name) { return glIsShader(name) == GL_TRUE; }
    using Deletions = GlCallCounter<&glDeleteShader>;
    static constexpr bool countsDeletions = true;
    struct Effects {
        int count() const { return deleted.count(); }
        const GlCallCounter<&glDeleteShader> deleted;
    };
};

struct ProgramKind {
    using Wrapper = ShaderProgram;
    static Wrapper make(const TemporaryDirectory& files) {
        // Both shader wrappers end with this function, so the program the tests receive has
        // already outlived them.
        const VertexShader vs(files.write("lifetime.vert",
                                          "#version 140\n"
                                          "void main() { gl_Position = vec4(0.0); }\n"));
        const FragmentShader fs(files.write("lifetime.frag",
                                            "#version 140\n"
                                            "out vec4 pixel;\n"
                                            "void main() { pixel = vec4(1.0); }\n"));
        return ShaderProgram(vs, fs);
    }
    static GLuint name(const Wrapper& program) { return program.program; }
    static bool empty(const Wrapper& program) {
        return program.program == 0 && program.textures == nullptr;
    }
    static GlNameRegistry& registry() { return programRegistry; }
    // A program deleted while in use stays alive until another takes its place, so the checks for
    // false need the program not to be the current one.
    static bool alive(GLuint name) { return glIsProgram(name) == GL_TRUE; }
    using Deletions = GlCallCounter<&glDeleteProgram>;
    static constexpr bool countsDeletions = true;
    // An empty handle must neither call the GL nor touch the program texture table.
    struct Effects {
        int count() const {
            // A changed table size adds 1 however large the difference; an entry both added and
            // removed in between does not show.
            return deleted.count() + switches.count() +
                   (programTextureTable.size() != tables ? 1 : 0);
        }
        const GlCallCounter<&glDeleteProgram> deleted;
        const GlCallCounter<&glUseProgram> switches;
        const std::size_t tables = programTextureTable.size();
    };
};

struct TextureKind {
    using Wrapper = Texture;
    static Wrapper make(const TemporaryDirectory& files) {
        const std::string path = files.pathOf("lifetime.png");
        writePictureFile(path, 1, 1, {0xFF00FFFF});
        return Texture(path, GL_NEAREST, GL_NEAREST);
    }
    static GLuint name(const Wrapper& texture) { return texture.name; }
    static bool empty(const Wrapper& texture) { return texture.name == 0; }
    static GlNameRegistry& registry() { return textureRegistry; }
    static bool alive(GLuint name) { return glIsTexture(name) == GL_TRUE; }
    // glDeleteTextures and glBindTexture are OpenGL 1.1, called straight into the library rather
    // than through a pointer of GLEW's, so they cannot be counted; what they leave can.
    struct Deletions {};
    static constexpr bool countsDeletions = false;
    struct Effects {
        // Looks at the active texture unit only, and at the state left behind: a bind undone
        // before this call counts as 0.
        int count() const { return integer(GL_TEXTURE_BINDING_2D) != bound ? 1 : 0; }
        const GLint bound = integer(GL_TEXTURE_BINDING_2D);
    };
};

template <typename Kind> class WrapperLifetimeTest : public GlWindowTest {
  protected:
    using Wrapper = typename Kind::Wrapper;

    Wrapper make() const { return Kind::make(files); }
    static GLuint nameOf(const Wrapper& wrapper) { return Kind::name(wrapper); }
    static int holders(GLuint name) { return Kind::registry().count(name); }
    static bool alive(GLuint name) { return Kind::alive(name); }

    // Where the GL's deletions can be counted, they must be exactly the expected ones.
    static void expectDeletions([[maybe_unused]] const typename Kind::Deletions& deleted,
                                [[maybe_unused]] int expected) {
        // The branch has to be dropped at compile time, because the texture kind's Deletions has
        // no count() and an ordinary if would not compile for it.
        if constexpr (Kind::countsDeletions) {
            EXPECT_EQ(deleted.count(), expected);
        }
    }

    // Outlives the wrappers, which are locals of the test bodies. Repeated make() calls in one
    // test use the same file names in it.
    const TemporaryDirectory files;
};

using WrapperKinds = testing::Types<BufferKind, ShaderKind, ProgramKind, TextureKind>;

// Supplies the suffix of each suite's name, as in WrapperLifetimeTest/GpuBuffer. A kind without a
// branch of its own would be reported as Texture.
class KindNames {
  public:
    template <typename Kind> static std::string GetName(int) {
        if constexpr (std::is_same_v<Kind, BufferKind>) {
            return "GpuBuffer";
        } else if constexpr (std::is_same_v<Kind, ShaderKind>) {
            return "Shader";
        } else if constexpr (std::is_same_v<Kind, ProgramKind>) {
            return "ShaderProgram";
        } else {
            return "Texture";
        }
    }
};

TYPED_TEST_SUITE(WrapperLifetimeTest, WrapperKinds, KindNames);

TYPED_TEST(WrapperLifetimeTest, CopiesShareTheObjectAndTheLastHolderDeletesItOnce) {
    GLuint name = 0;
    // Declared outside both blocks, so that it also sees what the destructors at their ends
    // delete.
    const typename TypeParam::Deletions deleted;
    {
        // Outlives source and copy, which makes it the last holder: the count goes 1, 2, 3, back
        // to 1 at the inner brace and to 0 at the outer.
        typename TypeParam::Wrapper target;
        {
            const typename TypeParam::Wrapper source = this->make();
            // The fixture is a dependent base class here, so its members are found only through
            // this->.
            name = this->nameOf(source);
            ASSERT_NE(name, 0u);
            EXPECT_EQ(this->holders(name), 1);
            target = source;
            EXPECT_EQ(this->nameOf(target), name);
            EXPECT_EQ(this->holders(name), 2);
            const typename TypeParam::Wrapper copy(target);
            EXPECT_EQ(this->nameOf(copy), name);
            EXPECT_EQ(this->holders(name), 3);
        }
        this->expectDeletions(deleted, 0);
        EXPECT_TRUE(this->alive(name)) << "the assigned copy still holds it";
        EXPECT_EQ(this->holders(name), 1);
    }
    this->expectDeletions(deleted, 1);
    EXPECT_FALSE(this->alive(name));
    EXPECT_EQ(this->holders(name), 0);
}

TYPED_TEST(WrapperLifetimeTest, AssignmentReleasesTheOldObjectAndSelfAssignmentNothing) {
    typename TypeParam::Wrapper a = this->make();
    typename TypeParam::Wrapper b = this->make();
    const GLuint x = this->nameOf(a);
    const GLuint y = this->nameOf(b);

    const auto& alias = a; // keeps the compiler quiet about a = a
    // With a single holder, an assignment that released before it acquired would take the count
    // from 1 to 0 and delete the object it is about to keep.
    a = alias;
    EXPECT_TRUE(this->alive(x)) << "self-assignment of the only holder must not delete";
    EXPECT_EQ(this->holders(x), 1);

    // No object is made after this, so the name x cannot be handed out again and make the checks
    // below misleading.
    a = b;
    EXPECT_FALSE(this->alive(x));
    EXPECT_EQ(this->holders(x), 0);
    EXPECT_EQ(this->holders(y), 2);
    b = a;
    EXPECT_EQ(this->nameOf(b), y);
    EXPECT_TRUE(this->alive(y));
    EXPECT_EQ(this->holders(y), 2) << "assigning between two holders of one object";
}

TYPED_TEST(WrapperLifetimeTest, MoveAssignmentExchangesTheObjects) {
    typename TypeParam::Wrapper member;
    // Taken with the empty member already there, so the one entry more expected below is the made
    // object's alone.
    const std::size_t objects = TypeParam::registry().size();
    const typename TypeParam::Deletions deleted;
    member = this->make();
    this->expectDeletions(deleted, 0); // the temporary went with the member's empty fields
    const GLuint first = this->nameOf(member);
    EXPECT_EQ(this->holders(first), 1);
    EXPECT_EQ(TypeParam::registry().size(), objects + 1);

    // The new object exists before the old one is released, so the two names differ and the checks
    // on first cannot hit the new object by mistake.
    member = this->make();
    this->expectDeletions(deleted, 1); // the temporary released the member's former object
    EXPECT_FALSE(this->alive(first));
    EXPECT_EQ(this->holders(first), 0);
    EXPECT_EQ(this->holders(this->nameOf(member)), 1);
    EXPECT_EQ(TypeParam::registry().size(), objects + 1);

    const GLuint second = this->nameOf(member);
    const typename TypeParam::Wrapper moved(std::move(member));
    EXPECT_EQ(this->nameOf(moved), second);
    EXPECT_EQ(this->holders(second), 1) << "a move hands the object over, it adds no holder";
}

TYPED_TEST(WrapperLifetimeTest, EmptyWrappersChangeNothing) {
    const std::size_t objects = TypeParam::registry().size();
    // Set up before the block and read after it, so the destructors of the empty and moved-from
    // wrappers are covered as well as the copies and moves.
    const typename TypeParam::Effects effects;
    {
        typename TypeParam::Wrapper a;
        typename TypeParam::Wrapper b(a);
        a = b;
        b = std::move(a);
        const typename TypeParam::Wrapper c(std::move(b));
        EXPECT_TRUE(TypeParam::empty(c));
    }
    EXPECT_EQ(effects.count(), 0);
    // An entry left under the name 0 would show here, even if no GL call had been made.
    EXPECT_EQ(TypeParam::registry().size(), objects);
}

} // namespace
