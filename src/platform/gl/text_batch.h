#pragma once
// Draws the text engine's glyph quads with the distance-field program: the fill and the outline are two
// thresholds on the field, each smoothed over about one screen pixel, so text is sharp at any scale and an
// outline costs nothing extra. Keeps the engine's glyph atlas uploaded as a one-channel texture. Needs a
// current OpenGL 3.3 context for its whole life. Order is kept, as in QuadBatch.
#include "platform/gl/gl_api.h"

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/quad_stream.h"
#include "platform/text_engine.h"

namespace engine::gl {

class TextBatch {
public:
    TextBatch() = default;
    ~TextBatch();
    TextBatch(const TextBatch&) = delete;
    TextBatch& operator=(const TextBatch&) = delete;

    // Starts a run of quads from `atlas`, seen through viewProjection (the caller sets blend and depth).
    void Begin(GlyphAtlas& atlas, const glm::mat4& viewProjection);
    // `place` takes the quad's layout coordinates (x, y, 0, 1) to the space viewProjection looks at.
    void Add(const TextQuad& quad, const glm::mat4& place);
    void Flush();  // uploads what the atlas gained, then draws what is pending
    int DrawCalls() const { return m_drawCalls; }
    static uint64_t SourcesDigest(uint64_t digest);  // its program's sources folded into `digest`
    void ResetStats() { m_drawCalls = 0; }
    // The program's build error, once, or empty.
    std::string TakeError();

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        uint32_t color;    // RGBA8
        uint32_t outline;  // RGBA8
        glm::vec2 edges;   // fill, outline
    };
    bool EnsureProgram();
    void UploadAtlas();

    GlyphAtlas* m_atlas = nullptr;
    glm::mat4 m_viewProjection{1.0f};
    GLuint m_program = 0;
    GLint m_viewProjectionLoc = -1;
    bool m_programTried = false;
    std::string m_error;
    QuadStream m_stream;
    GLuint m_texture = 0;
    uint64_t m_uploadedGeneration = 0;
    int m_uploadedHeight = 0;
    std::vector<Vertex> m_vertices;
    int m_drawCalls = 0;
};

}  // namespace engine::gl
