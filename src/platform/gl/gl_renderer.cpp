// Implements: the frame (clear, the list's views, read back): mesh draws with the lit, unlit and outline
// shaders, and the list's quads and text runs in their order, rings (ring meshes too, see DrawListBuilder)
// and radial fills among them in plain pieces; the start-up compile (Prewarm).
//
// No material is read here: the draw list carries what a mesh's material says (DrawMesh, filled by
// DrawListBuilder), so the renderer, which does not even see Material's definition, draws plain data.
#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/mesh.h"

namespace engine::gl {

GlRenderer::GlRenderer() : m_cache(std::make_unique<GlCache>()) {}

GlRenderer::~GlRenderer() = default;

// Each distinct text is queued once in the renderer's lifetime, so a failure that comes back every
// frame does not fill the log. m_reported remembers the texts after ReportErrors has emptied
// m_errors.
void GlRenderer::Error(std::string text) {
    if (std::find(m_reported.begin(), m_reported.end(), text) != m_reported.end()) return;
    m_reported.push_back(text);
    m_errors.push_back(std::move(text));
}

bool GlRenderer::ReportErrors() {
    for (const std::string& error : m_errors)
        log::Error(error);
    // Empties the queue and tells whether it held anything, so a second call with no new error
    // returns false.
    return !std::exchange(m_errors, {}).empty();
}

// ------------------------------------------------------------------------------------------------- frame

void GlRenderer::Render(const DrawList& list) {
    const glm::ivec2 size = list.screen;
    // The list supplies the culling figures; DrawMeshItem counts mesh draws as they happen, and
    // the batches' counts are fetched after the last view.
    m_stats = FrameStats{};
    m_stats.culled = list.stats.culled;
    m_stats.objectsVisited = list.stats.objectsVisited;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
    // glClear obeys the depth mask, so with writes off the old depth values would survive into
    // this frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A new frame number makes the stamps in m_lightFrame stale, so each mesh program receives
    // this frame's light at its first draw.
    ++m_frame;
    m_boundMeshProgram = 0;
    m_lightDir = list.light.direction;
    m_lightColor = list.light.color;
    m_ambient = list.light.ambient;
    // Textures are resolved once, before any view, so that quads and meshes can name them by index
    // and uploads do not change bindings in the middle of a batch. The pointers lead into the
    // cache's map, whose entries stay put when others are added.
    m_textures.resize(list.textures.size());
    for (size_t i = 0; i < list.textures.size(); ++i)
        m_textures[i] = &m_cache->Texture(list.textures[i]);
    for (const DrawCamera& view : list.cameras)
        DrawView(list, view);
    glViewport(0, 0, size.x, size.y);
    // Has to follow the views, because it may erase entries that m_textures points to.
    m_cache->Collect();
    m_stats.quadDraws = m_quads.DrawCalls() + m_text.DrawCalls();
    m_quads.ResetStats();
    m_text.ResetStats();
    if (std::string e = m_text.TakeError(); !e.empty()) Error(e);
    if (std::string e = m_programs.TakeError(); !e.empty()) Error(e);
}

// Issues a tiny draw for each requested part under the states DrawView uses, so that a driver
// which compiles at draw time does that work before the first real frame. States changed in
// DrawView, SetBlending or DrawMeshItem need the same change here, or the warmed combination is
// not the one a frame meets.
void GlRenderer::Prewarm(glm::ivec2 size, PrewarmParts parts) {
    auto wanted = [parts](PrewarmPart part) { return (parts & PrewarmBit(part)) != 0; };
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(size.x, 1), std::max(size.y, 1));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // -1 means unknown: the next SetBlending then sets the GL state whatever was recorded before.
    m_blending = -1;
    // The three vertices coincide, so the triangle has no area and colours no pixel. The mesh dies
    // with this call, and the Collect at the end of the next Render frees its buffers.
    auto mesh = std::make_shared<Mesh>();
    mesh->positions.assign(3, glm::vec3(0.0f));
    mesh->normals.assign(3, glm::vec3(0.0f, 0.0f, -1.0f));
    mesh->uvs.assign(3, glm::vec2(0.0f));
    mesh->indices = {0, 1, 2};
    const GpuMesh& gpu = m_cache->Mesh(mesh);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_cache->White().id);
    glBindVertexArray(gpu.vao);
    // Meshes opaque and see-through.
    const auto drawMeshes = [&](MeshVariant variant, std::initializer_list<bool> blendings) {
        const MeshProgram& p = m_programs.Mesh(variant);
        // A failed build is only passed over here; its message stays in m_programs until Render
        // takes it.
        if (!p.id) return;
        glUseProgram(p.id);
        glEnable(GL_CULL_FACE);
        for (const bool blended : blendings) {
            SetBlending(blended);
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        }
    };
    if (wanted(PrewarmPart::Meshes)) {
        // Mirrors the choice in DrawMeshItem: with m_seeThroughApart set, a frame uses the
        // Textured variant for opaque meshes only; otherwise the same program meets both blend
        // states.
        if (m_seeThroughApart)
            drawMeshes(MeshVariant::Textured, {false});
        else
            drawMeshes(MeshVariant::Textured, {false, true});
    }
    if (wanted(PrewarmPart::SeeThroughMeshes) && m_seeThroughApart)
        drawMeshes(MeshVariant::SeeThrough, {true});
    // Warms both blend states of the Textured variant whatever m_seeThroughApart says.
    if (wanted(PrewarmPart::MeshesForLater)) drawMeshes(MeshVariant::Textured, {false, true});
    glBindVertexArray(0);
    // Quads of every kind a first start shows: plain, textured (any texture but the white one samples like
    // all of them, see GlCache), rounded shapes and the guide's mask; then text, from an atlas of its own
    // (the engine's does not exist yet; a different height makes the batch upload the real one whole).
    glDisable(GL_CULL_FACE);
    SetBlending(true);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    GlCache::SetSampling();
    // All four corners are at the origin, so these quads cover nothing either.
    const glm::vec3 corners[4] = {};
    const glm::vec2 uvs[4] = {};
    const GLuint white = m_cache->White().id;
    const MaskUniforms mask;
    m_quads.Begin(m_programs, glm::mat4(1.0f), white);
    // The solid and textured parts pass the same default params and differ only in their texture:
    // the white one given to Begin, or the temporary one.
    if (wanted(PrewarmPart::QuadSolid)) m_quads.Add(white, corners, uvs, glm::vec4(1.0f), QuadParams{});
    if (wanted(PrewarmPart::QuadTextured)) m_quads.Add(texture, corners, uvs, glm::vec4(1.0f), QuadParams{});
    if (wanted(PrewarmPart::QuadShape))
        m_quads.Add(white, corners, uvs, glm::vec4(1.0f), QuadParams{QuadMode::Shape});
    if (wanted(PrewarmPart::QuadMask))
        m_quads.Add(white, corners, uvs, glm::vec4(1.0f), QuadParams{QuadMode::Mask}, &mask);
    // The queued quads must be drawn before their temporary texture is deleted.
    m_quads.Flush();
    m_quads.ResetStats();
    glDeleteTextures(1, &texture);
    if (wanted(PrewarmPart::Text)) {
        m_text.Begin(m_prewarmAtlas, glm::mat4(1.0f));
        m_text.Add(TextQuad{}, glm::mat4(1.0f));
        m_text.Flush();
        m_text.ResetStats();
    }
    glUseProgram(0);
    // Blending was on for the quads and text, which leaves depth writes off, so they are turned on
    // again here.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    // Sends the queued commands on their way without waiting for them to finish.
    glFlush();
}

// Has to run after drawing and before the buffers are swapped, since the back buffer's contents
// are undefined after a swap.
void GlRenderer::ReadBackBuffer(std::vector<uint8_t>& rgba, glm::ivec2 size) {
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, while the output starts at the top: with a height of 3,
    // output row 0 comes from row 2 and row 2 from row 0.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bottomUp.data() + row * static_cast<size_t>(size.y - 1 - y), row,
                    rgba.data() + row * static_cast<size_t>(y));
    // The window may have no alpha channel, or keep what blending left there: the screen is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
}

// ------------------------------------------------------------------------------------------------ views

void GlRenderer::SetBlending(bool on) {
    // m_blending caches the last setting as 0 or 1, which spares GL calls between items of one
    // kind. Code that changes blending or the depth mask directly must set it to -1 before relying
    // on this function again.
    if (m_blending == static_cast<int>(on)) return;
    m_blending = on;
    if (on) {
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that coverage adds up: 0.5 drawn over 1 stays 1, where
        // the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended items are tested against depth but do not write it, so one of them cannot hide
        // another drawn later behind it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Plays the view's commands strictly in list order, which decides what covers what among blended
// items. It sets the view members that DrawMeshItem, AddQuad and RingSegments read, so those are
// valid only from within this call.
void GlRenderer::DrawView(const DrawList& list, const DrawCamera& view) {
    glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    m_viewportSize = glm::vec2(std::max(view.viewport.z, 1), std::max(view.viewport.w, 1));
    m_viewProjection = view.viewProjection;
    m_viewMirrored = view.mirrored;
    // A view without a depth test (the interface) keeps the state of the others all the same, its every
    // point moved onto the near plane, where the test passes it in front of whatever the scene drew.
    if (!view.depthTest) {
        // glm indexes by column, then row, so these two entries make the new clip z equal to -w.
        // After the division that is -1, a depth of 0, while x, y and w stay as they were.
        glm::mat4 toNear(1.0f);
        toNear[2][2] = 0.0f;
        toNear[3][2] = -1.0f;
        m_viewProjection = toNear * view.viewProjection;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // The previous view ended by setting the depth mask directly, so the cached value no longer
    // describes the GL state.
    m_blending = -1;
    bool quadsOpen = false;
    const uint32_t end = view.firstCommand + view.commandCount;
    for (uint32_t c = view.firstCommand; c < end; ++c) {
        const DrawCommand& command = list.commands[c];
        switch (command.kind) {
            case DrawCommand::Kind::Mesh:
                // Quads still waiting in the batch come earlier in the list and must be drawn
                // before these meshes.
                if (quadsOpen) {
                    m_quads.Flush();
                    quadsOpen = false;
                }
                // The batches bind programs of their own. Without this reset DrawMeshItem could
                // take its program for bound, skip glUseProgram and write uniforms into another
                // one.
                m_boundMeshProgram = 0;
                for (uint32_t i = command.first; i < command.first + command.count; ++i) {
                    SetBlending(list.meshes[i].transparent);
                    DrawMeshItem(list.meshes[i]);
                }
                break;
            case DrawCommand::Kind::Quads:
                // Quads commands that follow one another share one batch, so Begin runs only for
                // the first of them.
                if (!quadsOpen) {
                    glDisable(GL_CULL_FACE);
                    SetBlending(true);
                    m_quads.Begin(m_programs, m_viewProjection, m_cache->White().id);
                    quadsOpen = true;
                }
                for (uint32_t i = command.first; i < command.first + command.count; ++i)
                    AddQuad(list, list.quads[i]);
                break;
            case DrawCommand::Kind::Text:
                // Glyphs cannot be drawn without their atlas, so the command is skipped.
                if (!list.atlas) break;
                // Brings earlier quads to the screen first, so that the text lies on top of them.
                m_quads.Flush();
                glDisable(GL_CULL_FACE);
                SetBlending(true);
                m_text.Begin(*list.atlas, m_viewProjection);
                for (uint32_t r = command.first; r < command.first + command.count; ++r) {
                    const DrawTextRun& run = list.texts[r];
                    for (uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g)
                        m_text.Add(list.glyphs[g], run.place);
                }
                m_text.Flush();
                break;
        }
    }
    // Draws the quads left over when the list ends on a Quads command.
    m_quads.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::AddQuad(const DrawList& list, const DrawQuad& quad) {
    const GpuTexture& texture = *m_textures[quad.texture];
    std::array<glm::vec2, 4> uvs;
    // Quad uvs span the image, not its padded storage: for a 300-pixel-wide image in a 512-pixel
    // texture, u = 1 becomes about 0.586.
    for (int i = 0; i < 4; ++i)
        uvs[i] = quad.uvs[i] * texture.uvScale;
    if (quad.shape == QuadShape::Ring) {
        m_quads.AddRing(texture.id, quad.corners.data(), uvs.data(), quad.color,
                        RingCut{quad.params.x, quad.params.y, quad.params.z}, RingSegments(quad));
        return;
    }
    QuadParams params;
    switch (quad.shape) {
        case QuadShape::Textured:
            params.mode = QuadMode::Textured;
            break;
        case QuadShape::Solid:
            params.mode = QuadMode::Solid;
            break;
        case QuadShape::Ring:  // drawn in pieces above
        case QuadShape::Mask:
            params.mode = QuadMode::Mask;
            break;
        case QuadShape::Rounded:
            params = QuadParams{QuadMode::Shape, quad.params.x, quad.params.y, quad.params.z};
            break;
    }
    MaskUniforms mask;
    // A negative index means no mask, and Add then gets null. The uniforms are a local, so Add
    // must be done with the pointer when it returns.
    if (quad.mask >= 0) {
        const DrawMask& m = list.masks[static_cast<size_t>(quad.mask)];
        mask.center = m.center;
        mask.shape = m.shape;
        mask.scale = m.scale;
    }
    m_quads.Add(texture.id, quad.corners.data(), uvs.data(), quad.color, params,
                quad.mask >= 0 ? &mask : nullptr);
}

int GlRenderer::RingSegments(const DrawQuad& quad) const {
    // The quad's diagonal on screen; a piece's outer edge then spans about six pixels.
    const glm::vec4 a = m_viewProjection * glm::vec4(quad.corners[0], 1.0f);
    const glm::vec4 b = m_viewProjection * glm::vec4(quad.corners[2], 1.0f);
    // A corner at or behind the eye has no usable screen position, so the ring gets the largest
    // count.
    if (a.w <= 1e-6f || b.w <= 1e-6f) return 64;
    const glm::vec2 pa = glm::vec2(a) / a.w * 0.5f * m_viewportSize,
                    pb = glm::vec2(b) / b.w * 0.5f * m_viewportSize;
    // The factor turns the diagonal of a square into its side. A ring 100 pixels across has a
    // diagonal of about 141 and a circumference of about 314, which gives 53 pieces; one of 10
    // pixels would need 6 and is raised to 8, and one of 150 would need 79 and is held at 64.
    const float diameter = glm::length(pb - pa) * 0.7071f;
    return std::clamp(static_cast<int>(std::ceil(3.1416f * diameter / 6.0f)), 8, 64);
}

// Expects the caller to have set blending for this item and Render to have filled m_textures.
// Everything else that varies per object is set here, so items can come in any order.
void GlRenderer::DrawMeshItem(const DrawMesh& item) {
    const bool transparent = item.transparent;
    const MeshVariant variant =
        transparent && m_seeThroughApart ? MeshVariant::SeeThrough : MeshVariant::Textured;
    const MeshProgram& p = m_programs.Mesh(variant);
    // A mesh whose program failed to build is left out and not counted.
    if (!p.id) return;
    if (m_boundMeshProgram != p.id) {
        glUseProgram(p.id);
        m_boundMeshProgram = p.id;
    }
    // Uniform values stay with their program, so the light is sent once per frame to each variant,
    // even across several views. It must come after glUseProgram, because glUniform writes to the
    // program in use.
    if (auto& stamp = m_lightFrame[static_cast<size_t>(variant)]; stamp != m_frame) {
        stamp = m_frame;
        glUniform3fv(p.lightDir, 1, glm::value_ptr(m_lightDir));
        glUniform3fv(p.lightColor, 1, glm::value_ptr(m_lightColor));
        glUniform3fv(p.ambient, 1, glm::value_ptr(m_ambient));
    }
    // May upload the mesh and leave no vertex array bound, so the array is bound only further
    // down.
    const GpuMesh& gpu = m_cache->Mesh(item.mesh);
    const SubMesh sub = item.mesh->GetSubMesh(item.submesh);
    const GLsizei count =
        static_cast<GLsizei>(std::min<uint32_t>(sub.indexCount, static_cast<uint32_t>(gpu.indexCount)));
    if (count <= 0) return;

    const glm::mat4 mvp = m_viewProjection * item.model;
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    // Keeps normals perpendicular under uneven scale: doubling x turns the surface direction (1,
    // -1, 0) into (2, -1, 0) and its normal (1, 1, 0) into (0.5, 1, 0), whose dot product is still
    // 0. The shader restores the length.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const glm::vec4 color = item.color;
    glUniform4fv(p.color, 1, glm::value_ptr(color));
    glUniform1f(p.lit, item.lit ? 1.0f : 0.0f);
    const GpuTexture& texture = *m_textures[item.texture];
    // Unit 0 is the one ProgramSet assigned to uTexture when it built the program.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glUniform2fv(p.uvScale, 1, glm::value_ptr(texture.uvScale));
    glUniform1f(p.outline, 0.0f);

    // A mirrored object (negative scale) turns over on screen just as a mirrored view does.
    const bool flipped = m_viewMirrored != (glm::determinant(glm::mat3(item.model)) < 0.0f);
    // Two mirrorings cancel: a mirrored object in a mirrored view is counter-clockwise again. This
    // is set even without culling, since the outline pass below depends on it.
    glFrontFace(flipped ? GL_CW : GL_CCW);
    if (item.cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(gpu.vao);
    // With an index buffer bound, GL takes this pointer as a byte offset into it: firstIndex 6
    // becomes 24.
    const auto* first =
        reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.firstIndex) * sizeof(uint32_t));
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, first);
    ++m_stats.meshDraws;

    // The outline: the mesh pushed out along its normals, only its far side drawn, in one flat colour (the
    // same program over the white texture).
    const float outline = item.outline;
    // For an opaque mesh, the depth just written hides the hull behind the body, and only the rim
    // that sticks out remains visible.
    if (outline > 0.0f) {
        glUniform1f(p.outline, outline);
        glUniform1f(p.lit, 0.0f);
        glm::vec4 outlineColor = item.outlineColor;
        // The outline fades with its mesh: an outline alpha of 0.8 on a mesh at 0.5 gives 0.4.
        if (transparent) outlineColor.a *= color.a;
        glUniform4fv(p.color, 1, glm::value_ptr(outlineColor));
        // uUvScale still holds the value of the item's own texture, which makes no difference
        // because the white texture is the same everywhere.
        glBindTexture(GL_TEXTURE_2D, m_cache->White().id);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, first);
        glCullFace(GL_BACK);
        // The uniform would otherwise stay with the program and inflate whatever it draws next.
        glUniform1f(p.outline, 0.0f);
        ++m_stats.meshDraws;
    }
    glBindVertexArray(0);
}

}  // namespace engine::gl
