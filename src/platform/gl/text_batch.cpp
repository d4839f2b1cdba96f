// Implements: text drawing from the engine's glyph atlas: the atlas as an R8 texture (whole after it was
// remade, else only the rows written since the last draw), and one program that draws the fill and the
// outline of distance-field glyphs; shadows come as quads of their own from the text engine.
// Leaves out: subpixel (LCD) rendering, gamma-correct blending.
#include "platform/gl/text_batch.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/gl_program.h"

namespace engine::gl {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aEdges;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec2 vEdges;
out vec4 vColor;
out vec4 vOutline;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vEdges = aEdges;
}
)";

// The inputs come in the quad programs' order and shapes (two vec2, then two vec4), so that the driver sets
// triangles up for both with one routine (see kQuadFragment). fwidth is how much the field changes across
// one screen pixel, so the smoothstep spans about a pixel whatever the size the glyph shows at (and along a
// world label seen at an angle).
const char* kFragment = R"(
in vec2 vUv;
in vec2 vEdges;
in vec4 vColor;
in vec4 vOutline;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.5, 1.0 / 255.0);
    float fill = smoothstep(vEdges.x - w, vEdges.x + w, d);
    float shape = smoothstep(vEdges.y - w, vEdges.y + w, d);
    vec4 c = mix(vOutline, vColor, fill);
    fragColor = vec4(c.rgb, c.a * shape);
}
)";

}  // namespace

uint64_t TextBatch::SourcesDigest(uint64_t digest) {
    return DigestSources({kVertex, kFragment}, digest);
}

TextBatch::~TextBatch() {
    if (m_texture) glDeleteTextures(1, &m_texture);
    if (m_program) glDeleteProgram(m_program);
}

std::string TextBatch::TakeError() {
    std::string e;
    e.swap(m_error);
    return e;
}

bool TextBatch::EnsureProgram() {
    if (m_programTried) return m_program != 0;
    m_programTried = true;
    std::string error;
    m_program = LinkProgram(kVertex, kFragment, "", error);
    if (!m_program) {
        m_error = "the text shader does not build: " + error;
        return false;
    }
    m_viewProjectionLoc = glGetUniformLocation(m_program, "uViewProjection");
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "uAtlas"), 0);

    m_stream.Create(sizeof(Vertex), {{3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                                     {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
                                     {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
                                     {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, outline)},
                                     {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, edges)}});
    glGenTextures(1, &m_texture);
    return true;
}

void TextBatch::Begin(GlyphAtlas& atlas, const glm::mat4& viewProjection) {
    Flush();
    m_atlas = &atlas;
    m_viewProjection = viewProjection;
}

void TextBatch::Add(const TextQuad& q, const glm::mat4& place) {
    const uint32_t color = PackColor(q.color), outline = PackColor(q.outlineColor);
    const glm::vec2 edges(q.fillEdge, q.outlineEdge);
    const glm::vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
    const glm::vec2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back(
            {glm::vec3(place * glm::vec4(corners[i], 0.0f, 1.0f)), uvs[i], color, outline, edges});
}

void TextBatch::UploadAtlas() {
    GlyphAtlas& atlas = *m_atlas;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (m_uploadedGeneration != atlas.Generation() || m_uploadedHeight != atlas.Height()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_uploadedGeneration = atlas.Generation();
        m_uploadedHeight = atlas.Height();
        atlas.TakeDirtyRows();
        return;
    }
    const glm::ivec2 rows = atlas.TakeDirtyRows();
    if (rows.y > rows.x)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.x, atlas.Width(), rows.y - rows.x, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Pixels().data() + static_cast<size_t>(rows.x) * atlas.Width());
}

void TextBatch::Flush() {
    if (m_vertices.empty() || !m_atlas) {
        m_vertices.clear();
        return;
    }
    if (!EnsureProgram()) {
        m_vertices.clear();
        return;
    }
    UploadAtlas();
    glUseProgram(m_program);
    glUniformMatrix4fv(m_viewProjectionLoc, 1, GL_FALSE, glm::value_ptr(m_viewProjection));
    m_stream.Draw(m_vertices, m_texture);
    ++m_drawCalls;
    m_vertices.clear();
}

}  // namespace engine::gl
