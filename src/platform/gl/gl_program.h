#pragma once
// The renderer's shader programs, each compiled once, on first use. Mesa's software renderer shades every
// fragment through the whole program, branches and all, and a `discard` anywhere turns off its early depth
// test: so the common cases get small programs of their own (meshes, plain quads) and the rare one (the
// guide mask) pays for its extra work alone; rings are drawn in plain pieces. It also compiles every program
// again for each blend, depth and texture state it meets, each time costing a first frame tens of
// milliseconds: so a mesh without a texture samples a white one instead of having a program of its own, and
// the quads of the scene and of the interface share one depth state.
#include "platform/digest.h"
#include "platform/gl/gl_api.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine::gl {

// Opaque and see-through meshes are drawn by two programs built from the same text. Mesa's software renderer
// keys its shader cache entry for a program's second blend state by what compiling the first left behind,
// so another context can compile only a program's first state for this one to find. With one state each,
// an empty cache has the two compiled at once (see SdlParallelPrewarm), and a warm one costs a program more.
enum class MeshVariant { Textured, SeeThrough, Count };
enum class QuadMode { Textured, Solid, Mask, Shape, Count };

struct MeshProgram {
    GLuint id = 0;
    GLint mvp = -1, normalMatrix = -1, outline = -1;
    GLint color = -1, texture = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1;
    GLint uvScale = -1;  // the texture's share of its storage (see GlCache)
};

struct QuadProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1;
    GLint maskCenter = -1, maskShape = -1, maskScale = -1;  // the guide mask (see gl_program.cpp)
};

// A program handed to the driver to compile and link, not yet asked whether that worked.
struct PendingProgram {
    GLuint program = 0, vertex = 0, fragment = 0;
};
PendingProgram StartProgram(const char* vertex, const char* fragment, const char* defines);
// The program, or 0 with the compiler's or linker's log in `error`; the pending shaders are let go.
GLuint FinishProgram(const PendingProgram& pending, std::string& error);

// Builds the programs as they are first asked for. A program that fails to build is reported once and
// comes back with id 0 (its draws are skipped).
class ProgramSet {
public:
    ProgramSet() = default;
    ~ProgramSet();
    ProgramSet(const ProgramSet&) = delete;
    ProgramSet& operator=(const ProgramSet&) = delete;

    const MeshProgram& Mesh(MeshVariant variant);
    const QuadProgram& Quad(QuadMode mode);
    // The first build error since the last call, or empty.
    std::string TakeError();
    // Hands every program to the driver at once, to be finished when first asked for. Where the driver
    // compiles in another process (a browser), it works while the game builds its scene.
    void StartAll();

private:
    std::array<MeshProgram, static_cast<size_t>(MeshVariant::Count)> m_mesh{};
    std::array<QuadProgram, static_cast<size_t>(QuadMode::Count)> m_quad{};
    std::array<bool, static_cast<size_t>(MeshVariant::Count)> m_meshTried{};
    std::array<bool, static_cast<size_t>(QuadMode::Count)> m_quadTried{};
    std::array<PendingProgram, static_cast<size_t>(MeshVariant::Count)> m_meshStarted{};
    std::array<PendingProgram, static_cast<size_t>(QuadMode::Count)> m_quadStarted{};
    static void FinishAndDrop(const PendingProgram& pending);
    std::string m_error;
};

// A digest of shader sources (FNV-1a), for knowing whether the driver has compiled these very programs.
uint64_t DigestSources(std::initializer_list<const char*> sources, uint64_t digest = kFnv1aStart);
// The digest of the set's sources, its variants' defines and the version line included.
uint64_t ProgramSetSourcesDigest();

// Compiles and links one program from GLSL 3.30 sources (the version line and `defines` go first), for
// programs kept outside the set. 0 with the compiler's or linker's log in `error` when it fails.
GLuint LinkProgram(const char* vertex, const char* fragment, const char* defines, std::string& error);

}  // namespace engine::gl
