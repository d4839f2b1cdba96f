#pragma once
// Draws a frame's draw list into the window's back buffer: the consumer side of the seam, with no walk of
// the world of its own. Needs a current OpenGL 3.3 core context for its whole life.
//
// Why no offscreen frame: with Mesa's software renderer the copy to the window costs 3 ms a frame and its
// own shader compile (40 ms) at start-up. A screenshot draws the scene again instead (see SdlBackend).
#include "platform/gl/gl_api.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/gl_cache.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/prewarm_queue.h"
#include "platform/gl/quad_batch.h"
#include "platform/gl/text_batch.h"

namespace engine {
struct DrawCamera;
struct DrawList;
struct DrawMesh;
struct DrawQuad;
}  // namespace engine

namespace engine::gl {

// The start-up compile in pieces, each one program in the states a first frame draws it in, the costliest
// first: pieces can be compiled on contexts of their own at once (see SdlParallelPrewarm).
//   Meshes             the mesh program opaque, and see-through too unless see-through meshes are apart
//   SeeThroughMeshes   the see-through mesh program, when see-through meshes are apart (see SeeThroughApart)
//   MeshesForLater     the mesh program opaque and see-through, as a later start on this cache draws it
enum class PrewarmPart {
    Meshes,
    SeeThroughMeshes,
    Text,
    QuadShape,
    QuadTextured,
    QuadSolid,
    QuadMask,
    MeshesForLater,
    Count
};
constexpr PrewarmParts PrewarmBit(PrewarmPart part) {
    return PrewarmParts{1} << static_cast<int>(part);
}
constexpr PrewarmParts kAllPrewarmParts = PrewarmBit(PrewarmPart::Count) - 1;
// The guide's mask shows on no first frame, and later starts on no frame of this one: their pieces wait.
constexpr PrewarmParts kFirstFrameParts =
    kAllPrewarmParts & ~PrewarmBit(PrewarmPart::QuadMask) & ~PrewarmBit(PrewarmPart::MeshesForLater);

struct FrameStats {
    int meshDraws = 0;
    int quadDraws = 0;
    int culled = 0;
    int objectsVisited = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the list into the back buffer, whose size is the list's screen.
    void Render(const DrawList& list);
    // Builds the programs and has the driver compile them for every state the first frame draws in, with
    // triangles of no area (nothing changes on screen). Safe to run on another thread while that thread has
    // the context and nothing else uses it.
    void Prewarm(glm::ivec2 size, PrewarmParts parts = kAllPrewarmParts);
    // The back buffer as opaque RGBA8 rows from the top (call it after Render, before the swap).
    void ReadBackBuffer(std::vector<uint8_t>& rgba, glm::ivec2 size);

    // See-through meshes drawn by a program of their own (MeshVariant::SeeThrough) rather than the opaque
    // ones' (the same picture): for a start whose helpers compile the two programs at once. Set it before
    // the first Prewarm; a start without helpers keeps one program, one fewer to load from the cache.
    void SeeThroughApart() { m_seeThroughApart = true; }
    // Hands every shader program to the driver now (see ProgramSet::StartAll).
    void StartPrograms() { m_programs.StartAll(); }
    // A digest of every program's sources (see ShaderCacheNote).
    static uint64_t ProgramsDigest() { return TextBatch::SourcesDigest(ProgramSetSourcesDigest()); }

    const FrameStats& Stats() const { return m_stats; }
    // Logs the problems met while drawing since the last call (a shader that failed), each once in the
    // renderer's life, at error level; true if there were any. Both windowed backends report through this
    // after every draw, so a broken program reads the same on the desktop and on the page.
    bool ReportErrors();

private:
    void Error(std::string text);
    void DrawView(const DrawList& list, const DrawCamera& view);
    // The two states everything is drawn in: opaque (depth tested and written, not blended) and see-through
    // (tested, not written, blended), for the scene and the interface alike. Mesa compiles each program
    // again for each state it meets, so the start-up compile must meet exactly these.
    void SetBlending(bool on);
    void AddQuad(const DrawList& list, const DrawQuad& quad);
    // How many pieces a whole ring of this quad is drawn in: enough that its edge shows no corners.
    int RingSegments(const DrawQuad& quad) const;
    void DrawMeshItem(const DrawMesh& item);

    std::unique_ptr<GlCache> m_cache;
    QuadBatch m_quads;
    TextBatch m_text;  // drawn in turn with m_quads: adding to one flushes the other
    ProgramSet m_programs;
    bool m_seeThroughApart = false;
    GLuint m_boundMeshProgram = 0;
    uint64_t m_frame = 0;
    std::array<uint64_t, static_cast<size_t>(MeshVariant::Count)> m_lightFrame{};  // light set for this frame

    // Per frame.
    std::vector<const GpuTexture*> m_textures;  // the list's textures, uploaded (valid until Collect)
    int m_blending = -1;                        // unknown at the start of a view
    glm::vec3 m_lightDir{0.0f, -1.0f, 0.0f};
    glm::vec3 m_lightColor{1.0f};
    glm::vec3 m_ambient{0.45f};
    glm::mat4 m_viewProjection{1.0f};
    glm::vec2 m_viewportSize{1.0f};
    bool m_viewMirrored = false;
    GlyphAtlas m_prewarmAtlas{16};  // what the start-up compile draws its text from
    FrameStats m_stats;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_reported;
};

}  // namespace engine::gl
