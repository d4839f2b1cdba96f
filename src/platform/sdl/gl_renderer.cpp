// Implements: the frame (clear, 3D pass, interface pass, read back),
// and the 3D pass: mesh renderers with the lit, unlit, outline and ring shaders, sprites, world-space text
// and particle systems, drawn with the main camera; opaque meshes sorted by texture and mesh, see-through
// things back to front within their sorting order; objects outside the view are skipped.
// Leaves out: shadows, more than one light, several cameras, multisampling.
//
// Material properties read here: "_Color" (all), main texture, "_Outline" (hull width in the object's units,
// any lit/unlit/outline material) with "_OutlineColor", "_Angle" and "_Inner" (ring), "_Cull" (0 draws both
// sides of a mesh).
#include "platform/sdl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/render_list.h"
#include "platform/text_engine.h"
#include "platform/text_font.h"
#include "platform/world.h"

namespace engine::sdl {

namespace {

bool IsTransparent(const Material& m) {
    return m.Shader() == "ring" || m.GetColor("_Color").a < 0.999f;
}

// glm stores matrices by column, so for i from 0 to 2 this is where the object's local axis i ends
// up, and its length is the scale along that axis. CollectRenderer and AddLabel use it for that.
glm::vec3 Column(const glm::mat4& m, int i) {
    return glm::vec3(m[i]);
}

// Whether a walk of the world would meet component a before b.
bool DrawnBefore(const World& world, const Component* a, const Component* b) {
    const GameObject* ga = a->GetGameObject();
    const GameObject* gb = b->GetGameObject();
    // Both components must sit on an object, as the pointers are followed without a check.
    if (ga != gb) return world.HierarchyBefore(ga, gb);
    // On one object the component list decides. Passing the same component twice yields true, so a
    // sort predicate must rule that case out first, as sameRank does.
    for (const auto& c : ga->Components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}

}  // namespace

GlRenderer::GlRenderer() : m_cache(std::make_unique<GlCache>()) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Error(std::string text) {
    // Each distinct text is queued once: m_reported remembers it even after TakeErrors has emptied
    // the queue, so a failure that repeats every frame does not flood the log.
    if (std::find(m_reported.begin(), m_reported.end(), text) != m_reported.end()) return;
    // Copied here before the move on the next line leaves text empty.
    m_reported.push_back(text);
    m_errors.push_back(std::move(text));
}

std::vector<std::string> GlRenderer::TakeErrors() {
    // Hands over the pending texts and leaves an empty list; m_reported is kept, so texts already
    // taken are not queued again.
    return std::exchange(m_errors, {});
}

GlRenderer::Kind GlRenderer::KindOf(const Component& component) {
    // One dynamic_cast per component type for the whole run, not per component per frame.
    const std::type_info* type = &typeid(component);
    // Compares addresses of type_info. Should one type ever have two such objects, it merely gets
    // a second entry with the same kind.
    for (const auto& [t, kind] : m_kinds)
        if (t == type) return kind;
    Kind kind = Kind::None;
    if (dynamic_cast<const Canvas*>(&component))
        kind = Kind::Canvas;
    else if (dynamic_cast<const MeshRenderer*>(&component))
        kind = Kind::Mesh;
    else if (dynamic_cast<const SpriteRenderer*>(&component))
        kind = Kind::Sprite;
    else if (dynamic_cast<const TextLabel*>(&component))
        kind = Kind::Label;
    else if (dynamic_cast<const ParticleSystem*>(&component))
        kind = Kind::Particles;
    else if (dynamic_cast<const DirectionalLight*>(&component))
        kind = Kind::Light;
    // Kind::None is remembered as well, so a type the renderer does not draw pays for the failed
    // casts once.
    m_kinds.emplace_back(type, kind);
    return kind;
}

// ------------------------------------------------------------------------------------------------- frame

void GlRenderer::Render(Engine& engine, glm::ivec2 size) {
    // A window of zero width or height is treated as one pixel, which keeps the viewport valid.
    size = glm::max(size, glm::ivec2(1));
    m_stats = FrameStats{};
    m_textEngine = &engine.GetTextEngine();
    m_textEngine->BeginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    const Camera* camera = engine.Cameras().Main();
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask: with depth writes off, the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++m_frame;
    // Quad, text and interface drawing bind programs of their own, so the remembered mesh program
    // cannot be relied on from the last frame. The new frame number likewise makes DrawMeshItem
    // upload the light again.
    m_boundMeshProgram = 0;

    // The lists hold borrowed pointers to components, materials and meshes, good for this frame
    // only; they are refilled by Collect before anything reads them.
    m_opaque.clear();
    m_transparent.clear();
    m_canvasParticles.clear();
    // Fallback light values, which Collect replaces when it finds a light in the scene.
    m_haveLight = false;
    m_lightDir = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));
    m_lightColor = glm::vec3(0.75f);
    m_ambient = glm::vec3(0.45f);
    if (camera) {
        const glm::mat4 view = camera->ViewMatrix();
        m_viewProjection = camera->ProjectionMatrix() * view;
        const Transform* t = camera->GetTransform();
        m_cameraPos = t->Position();
        m_cameraForward = t->Forward();
        m_cameraRight = t->Right();
        m_cameraUp = t->Up();
        m_orthographic = camera->orthographic;
        const float screenHeight = camera->PixelSize().y;
        // Screen pixels per world unit, used by AddLabel to pick the text resolution.
        // Orthographic: a height of 1080 and a size of 5 give 1080 / 10 = 108 at any distance.
        // Perspective: the figure holds at depth 1, about 935 for 1080 pixels and a 60 degree
        // view, and AddLabel divides it by the depth.
        m_pixelsPerUnit = m_orthographic
                              ? screenHeight / (2.0f * std::max(camera->orthographicSize, 1e-4f))
                              : screenHeight / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
        // det < 0 is the usual right-handed view; anything else turns triangles over on screen.
        m_viewMirrored = glm::determinant(m_viewProjection) > 0.0f;
        // Transposed so that m[i] is row i. A point is inside the view when -w <= x, y, z <= w in
        // clip space, so the row sums and differences are the six planes, positive on the inner
        // side: m[3] + m[0] is w + x >= 0, the left edge.
        const glm::mat4 m = glm::transpose(m_viewProjection);
        const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                     m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        // Dividing by the length of the normal turns the plane equation into a distance in world
        // units, which CollectRenderer can compare with a radius.
        for (int i = 0; i < 6; ++i)
            m_frustum[i] = planes[i] / glm::length(glm::vec3(planes[i]));
    } else {
        for (glm::vec4& plane : m_frustum)
            plane = glm::vec4(0, 0, 0, 1);  // nothing is outside
    }
    // Must follow the camera block: culling reads m_frustum, and depths are measured from
    // m_cameraPos along m_cameraForward. It also fills m_canvasParticles.
    Collect(engine);
    m_world = &engine.GetWorld();
    if (camera) {
        // The whole screen was cleared above: the strips beside a pillar-boxed view keep the background.
        const glm::ivec4 view(camera->PixelRect());
        glViewport(view.x, view.y, view.z, view.w);
        DrawScene();
        glViewport(0, 0, size.x, size.y);
    }
    // Runs without a camera too, over the full window, which is why the viewport was set back
    // after the scene.
    DrawCanvases(engine, size);
    m_cache->Collect();
    // Read the counters before they are reset below.
    m_stats.quadDraws = m_quads.DrawCalls() + m_text.DrawCalls();
    m_quads.ResetStats();
    m_text.ResetStats();
    if (std::string e = m_text.TakeError(); !e.empty()) Error(e);
    if (std::string e = m_programs.TakeError(); !e.empty()) Error(e);
}

// Must be called before the buffers are swapped, since the back buffer's content is undefined
// afterwards. The size is used as given, without the clamp that Render applies.
void GlRenderer::ReadBackBuffer(std::vector<uint8_t>& rgba, glm::ivec2 size) {
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL delivers the bottom row first, and the result starts with the top one. For 2 x 3 pixels a
    // row is 8 bytes, so output row 0 is copied from offset 16 and row 2 from offset 0.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bottomUp.data() + row * static_cast<size_t>(size.y - 1 - y), row,
                    rgba.data() + row * static_cast<size_t>(y));
    // The window may have no alpha channel, or keep what blending left there: the screen is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
}

// ------------------------------------------------------------------------------------------------ 3D pass

const Canvas* GlRenderer::OutermostCanvas(const GameObject& object) {
    // The walk goes on to the root and each hit replaces the one before, so the highest canvas
    // remains. Disabled canvases count as well: what lies under one stays out of the scene, and
    // callers check Enabled themselves.
    const Canvas* outermost = nullptr;
    for (const GameObject* go = &object; go; go = go->Parent())
        for (const auto& c : go->Components())
            if (c->IsAlive() && KindOf(*c) == Kind::Canvas) {
                outermost = static_cast<const Canvas*>(c.get());
                // Leaves the component loop only; the walk up the parents continues.
                break;
            }
    return outermost;
}

void GlRenderer::Collect(Engine& engine) {
    const World& world = engine.GetWorld();
    const RenderList& list = engine.Renderers();
    const Component* light = nullptr;
    for (size_t i = 0; i < list.Size(); ++i) {
        const Component* c = list.At(i);
        const GameObject* object = c->GetGameObject();
        // The list also holds templates, inactive objects and components not attached to an
        // object, so each is checked here. The null test has to come before the calls on object.
        if (!c->IsAlive() || !object || object->GetWorld() != &world || !object->IsAlive() ||
            !object->ActiveInHierarchy())
            continue;
        const Kind kind = KindOf(*c);
        // Particle systems are gathered from their own list further down.
        if (kind == Kind::None || kind == Kind::Canvas || kind == Kind::Particles) continue;
        // Everything under a canvas belongs to the interface pass.
        if (OutermostCanvas(*object)) continue;
        // Counted before the enabled and view tests, so it includes renderers that end up not
        // drawn.
        ++m_stats.objectsVisited;
        // Removing an entry moves the last one into its place in the list, so list order is no
        // guide: choosing by hierarchy keeps the same light from frame to frame.
        if (kind == Kind::Light) {
            // The first in the hierarchy lights the scene.
            if (!light || DrawnBefore(world, c, light)) light = c;
            continue;
        }
        CollectRenderer(*c, kind, *object);
    }
    if (light) {
        const auto* l = static_cast<const DirectionalLight*>(light);
        // Intensity scales the directional colour only; the ambient part is taken as it is.
        m_haveLight = true;
        m_lightDir = glm::normalize(light->GetTransform()->Forward());
        m_lightColor = l->color * l->intensity;
        m_ambient = l->ambient;
    }
    // Particle systems under a canvas are drawn over that canvas's graphics, the others in the scene.
    for (const Ref<ParticleSystem>& ref : engine.Particles().Systems()) {
        const ParticleSystem* ps = ref.Get();
        if (!ps || !ps->Enabled() || ps->Particles().empty()) continue;
        const GameObject* object = ps->GetGameObject();
        if (!object || object->GetWorld() != &world || !object->IsAlive() || !object->ActiveInHierarchy())
            continue;
        if (const Canvas* canvas = OutermostCanvas(*object)) {
            // A system under a disabled canvas is dropped altogether, as it does not fall through
            // to the scene list.
            if (canvas->Enabled()) m_canvasParticles.push_back({canvas, ps});
            continue;
        }
        Item item{Kind::Particles, ps};
        // The depth is measured along the view direction, not straight to the object: something 10
        // ahead and 3 to the side has depth 10. The whole system sorts as one item by its object's
        // position, however far its particles have spread.
        item.depth = glm::dot(object->GetTransform()->Position() - m_cameraPos, m_cameraForward);
        m_transparent.push_back(item);
    }
    // An insertion sort into hierarchy order: each system is swapped back until the one before it
    // comes earlier in the world. Its cost is nearly linear when the list is already in order.
    for (size_t i = 1; i < m_canvasParticles.size(); ++i)
        for (size_t j = i;
             j > 0 && DrawnBefore(world, m_canvasParticles[j].system, m_canvasParticles[j - 1].system); --j)
            std::swap(m_canvasParticles[j], m_canvasParticles[j - 1]);
}

void GlRenderer::CollectRenderer(const Component& c, Kind kind, const GameObject& object) {
    const auto* renderer = static_cast<const Renderer*>(&c);
    if (!renderer->enabled) return;
    const glm::mat4 model = object.GetTransform()->LocalToWorld();
    const glm::vec3 position = glm::vec3(model[3]);
    Item item{kind, &c};
    item.model = model;
    item.sortingOrder = renderer->sortingOrder;
    // Taken at the object's origin, not the middle of its mesh. All submeshes of one renderer
    // share this depth, so DrawScene separates them by index.
    item.depth = glm::dot(position - m_cameraPos, m_cameraForward);
    // Sprites and labels always go to the blended pass and are not tested against the view.
    if (kind != Kind::Mesh) {
        m_transparent.push_back(item);
        return;
    }
    const auto* mr = static_cast<const MeshRenderer*>(&c);
    if (!mr->mesh || mr->mesh->indices.empty()) return;
    // Skip what lies wholly outside the view: the bounds' sphere against the six planes.
    const Bounds& b = mr->mesh->GetBounds();
    const glm::vec3 centre = glm::vec3(model * glm::vec4(b.Center(), 1.0f));
    // The largest axis scale is used, so the sphere still encloses an unevenly scaled mesh.
    // Extents (3, 4, 0) have length 5; with scale (1, 2, 1) the radius is 10.
    const float scale = std::max(
        {glm::length(Column(model, 0)), glm::length(Column(model, 1)), glm::length(Column(model, 2))});
    float radius = glm::length(b.Extents()) * scale;
    // The outline hull reaches beyond the bounds by its width in object units, hence the same
    // scale: 0.1 at scale 2 adds 0.2. Only the first material's outline is counted.
    if (const Material* m0 = mr->materials.empty() ? nullptr : mr->materials[0].get())
        radius += m0->GetFloat("_Outline") * scale;
    // Lying fully behind one plane is enough to skip. With radius 10, a centre 12 behind a plane
    // is culled and one 8 behind is kept. A sphere outside near a corner may pass all six tests,
    // which costs a draw but loses nothing.
    for (const glm::vec4& plane : m_frustum)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            ++m_stats.culled;
            return;
        }
    // Runs to the larger of the two counts: a submesh without a material is skipped, while a
    // material past the last submesh still makes an item.
    const int count = std::max(mr->mesh->SubMeshCount(), static_cast<int>(mr->materials.size()));
    for (int i = 0; i < count; ++i) {
        Material* material = i < static_cast<int>(mr->materials.size()) ? mr->materials[i].get() : nullptr;
        if (!material) continue;
        // The one item is reused: these fields are overwritten on each turn and a copy goes into
        // the list.
        item.material = material;
        item.submesh = i;
        item.sortA = material->MainTexture().get();
        item.sortB = mr->mesh.get();
        (IsTransparent(*material) ? m_transparent : m_opaque).push_back(item);
    }
}

void GlRenderer::DrawScene() {
    // Opaque things front to back: the depth test then spares the shading of what is hidden, which is most
    // of the cost of a frame in a software renderer.
    // Ties go by the hierarchy (a parent before its children, components in their order), as a walk of the
    // world would list them: the order is total, so sorting needs no buffer.
    const World& world = *m_world;
    // Comparing an item with itself must give false, or std::sort has undefined behaviour; equal
    // components therefore fall through to the submesh index instead of reaching DrawnBefore.
    auto sameRank = [&world](const Item& a, const Item& b) {
        if (a.component != b.component) return DrawnBefore(world, a.component, b.component);
        return a.submesh < b.submesh;
    };
    std::sort(m_opaque.begin(), m_opaque.end(), [&](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : sameRank(a, b);
    });
    // Sorting order outranks distance: order 1 at depth 20 is drawn after order 0 at depth 5.
    // Within one order the farthest comes first, so nearer things blend over it.
    std::sort(m_transparent.begin(), m_transparent.end(), [&](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth != b.depth ? a.depth > b.depth : sameRank(a, b);
    });

    glEnable(GL_DEPTH_TEST);
    // A surface at exactly the stored depth passes, so of two that coincide the later one shows.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : m_opaque)
        DrawMeshItem(item, false);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly: 0.5 drawn over an opaque 1.0
    // leaves 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still hidden by opaque ones but leave no depth of their own; the sorted
    // order alone decides how they overlap.
    glDepthMask(GL_FALSE);
    bool quadsOpen = false;
    for (const Item& item : m_transparent) {
        if (item.kind == Kind::Mesh) {
            // Neighbouring quads share a batch, which must be drawn before a mesh that sorts after
            // them. The batch bound its own program, so the remembered one is forgotten.
            // AddLabel's text program is covered too, as labels are drawn only while quadsOpen is
            // set.
            if (quadsOpen) {
                m_quads.Flush();
                quadsOpen = false;
                m_boundMeshProgram = 0;
            }
            DrawMeshItem(item, true);
            continue;
        }
        if (!quadsOpen) {
            // Quads show from both sides, and a mesh drawn before may have left culling on.
            glDisable(GL_CULL_FACE);
            m_quads.Begin(m_programs, m_viewProjection);
            quadsOpen = true;
        }
        switch (item.kind) {
            case Kind::Sprite:
                AddSprite(*static_cast<const SpriteRenderer*>(item.component), item.model);
                break;
            case Kind::Label:
                AddLabel(*static_cast<const TextLabel*>(item.component), item.model, item.depth);
                break;
            case Kind::Particles:
                AddParticles(*static_cast<const ParticleSystem*>(item.component), m_cameraRight, m_cameraUp);
                break;
            default:
                break;
        }
    }
    // Draws the last run of quads, which no mesh came along to flush.
    m_quads.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::DrawMeshItem(const Item& item, bool transparent) {
    const auto& mr = *static_cast<const MeshRenderer*>(item.component);
    const Material& m = *item.material;
    const std::string& shader = m.Shader();
    const bool ring = shader == "ring";
    // The ring shader wins over the texture: a ring uses its own variant with or without one.
    const MeshVariant variant = ring              ? MeshVariant::Ring
                                : m.MainTexture() ? MeshVariant::Textured
                                                  : MeshVariant::Plain;
    const MeshProgram& p = m_programs.Mesh(variant);
    if (!p.id) return;
    if (m_boundMeshProgram != p.id) {
        glUseProgram(p.id);
        m_boundMeshProgram = p.id;
    }
    // Uniforms stay with their program, so each variant needs the light once per frame. This has
    // to come after glUseProgram, since glUniform writes to the current program.
    if (auto& stamp = m_lightFrame[static_cast<size_t>(variant)]; stamp != m_frame) {
        stamp = m_frame;
        glUniform3fv(p.lightDir, 1, glm::value_ptr(m_lightDir));
        glUniform3fv(p.lightColor, 1, glm::value_ptr(m_lightColor));
        glUniform3fv(p.ambient, 1, glm::value_ptr(m_ambient));
    }
    const GpuMesh& gpu = m_cache->Mesh(mr.mesh);
    const SubMesh sub = mr.mesh->GetSubMesh(item.submesh);
    const GLsizei count =
        static_cast<GLsizei>(std::min<uint32_t>(sub.indexCount, static_cast<uint32_t>(gpu.indexCount)));
    if (count <= 0) return;

    const glm::mat4 mvp = m_viewProjection * item.model;
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    // The inverse transpose keeps normals at right angles to unevenly scaled surfaces: where scale
    // (2, 1, 1) doubles x on the surface, it halves x in the normal.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const bool unlit = shader == "unlit" || ring || shader == "mask";
    const glm::vec4 color = m.GetColor("_Color");
    glUniform4fv(p.color, 1, glm::value_ptr(color));
    glUniform1f(p.lit, unlit ? 0.0f : 1.0f);
    if (variant != MeshVariant::Plain) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_cache->Texture(m.MainTexture()));
    }
    if (ring) {
        // Without "_Inner", a textured ring gets 0 and takes its shape from the texture, and an
        // untextured one gets a hole of 0.38. A missing "_Angle" means the full circle.
        const float inner = m.GetFloat("_Inner", m.MainTexture() ? 0.0f : 0.38f);
        glUniform3f(p.ring, 1.0f, m.GetFloat("_Angle", 360.0f), inner);
    }
    // The plain program also draws hulls, and the mesh itself must not be pushed out.
    glUniform1f(p.outline, 0.0f);

    // A mirrored object (negative scale) turns over on screen just as a mirrored view does.
    const bool flipped = m_viewMirrored != (glm::determinant(glm::mat3(item.model)) < 0.0f);
    // A mirrored object in a mirrored view cancels out, so the front face is clockwise only when
    // exactly one of the two is mirrored.
    glFrontFace(flipped ? GL_CW : GL_CCW);
    const bool cull = m.GetFloat("_Cull", 1.0f) != 0.0f && !ring;
    if (cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(gpu.vao);
    // With an index buffer bound through the vertex array, GL reads this pointer as a byte offset:
    // first index 300 becomes 1200.
    const auto* first =
        reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.firstIndex) * sizeof(uint32_t));
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, first);
    ++m_stats.meshDraws;

    // The outline: the mesh pushed out along its normals, only its far side drawn, in one flat colour.
    const float outline = ring ? 0.0f : m.GetFloat("_Outline");
    if (outline > 0.0f) {
        // The hull is one flat colour: the plain program, whatever drew the mesh itself.
        const MeshProgram& hull = m_programs.Mesh(MeshVariant::Plain);
        if (!hull.id) return;
        if (m_boundMeshProgram != hull.id) {
            glUseProgram(hull.id);
            m_boundMeshProgram = hull.id;
        }
        // The hull may use another program than the mesh, so its matrices are set again. When it
        // is the same program, the colour and lit values changed here are put right by the next
        // mesh, which sets its own.
        glUniformMatrix4fv(hull.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix3fv(hull.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform1f(hull.outline, outline);
        glUniform1f(hull.lit, 0.0f);
        glm::vec4 outlineColor = m.GetColor("_OutlineColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        // The outline fades with its mesh: an opaque outline on a mesh of alpha 0.4 is drawn at
        // 0.4.
        if (transparent) outlineColor.a *= color.a;
        glUniform4fv(hull.color, 1, glm::value_ptr(outlineColor));
        // Set whatever "_Cull" says, as the hull's near side would cover the mesh. The winding
        // chosen above still applies, so mirrored objects keep the correct side.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        // In the opaque pass the mesh has already written its depth, so the hull's far side shows
        // only where the mesh does not cover it.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, first);
        glCullFace(GL_BACK);
        glUniform1f(hull.outline, 0.0f);
        ++m_stats.meshDraws;
    }
    glBindVertexArray(0);
}

void GlRenderer::AddSprite(const SpriteRenderer& sr, const glm::mat4& model) {
    glm::vec2 pivot(0.5f);
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    GLuint texture = m_cache->White();
    // With no sprite, or a texture of no size, the defaults above stand: a white rectangle centred
    // on the origin. The size test also prevents a division by zero below.
    if (sr.sprite && sr.sprite->texture && sr.sprite->texture->width > 0 && sr.sprite->texture->height > 0) {
        const Sprite& s = *sr.sprite;
        const glm::vec2 texSize(s.texture->width, s.texture->height);
        pivot = s.pivot;
        // A rect without width or height means the whole texture. Otherwise pixels become
        // fractions: (64, 0, 32, 32) in a 128 x 64 texture runs from (0.5, 0) to (0.75, 0.5).
        const glm::vec4 rect = s.rect.z > 0 && s.rect.w > 0 ? s.rect : glm::vec4(0, 0, texSize);
        uvMin = glm::vec2(rect.x, rect.y) / texSize;
        uvMax = glm::vec2(rect.x + rect.z, rect.y + rect.w) / texSize;
        texture = m_cache->Texture(s.texture);
    }
    const QuadParams params{texture == m_cache->White() ? QuadMode::Solid : QuadMode::Textured};
    // Flipping swaps texture coordinates, not corners, so the rectangle stays where the pivot put
    // it.
    if (sr.flipX) std::swap(uvMin.x, uvMax.x);
    if (sr.flipY) std::swap(uvMin.y, uvMax.y);
    // Places the pivot on the object's origin: pivot (0.5, 0) with size (2, 1) spans (-1, 0) to
    // (1, 1).
    const glm::vec2 lo = -pivot * sr.size, hi = (glm::vec2(1.0f) - pivot) * sr.size;
    const glm::vec3 corners[4] = {
        glm::vec3(model * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(model * glm::vec4(hi.x, lo.y, 0, 1)),
        glm::vec3(model * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(model * glm::vec4(lo.x, hi.y, 0, 1))};
    // In the same order as the corners: round the rectangle from the low corner, x first.
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    m_quads.Add(texture, corners, uvs, sr.color, params);
}

void GlRenderer::AddLabel(const TextLabel& label, const glm::mat4& model, float depth) {
    if (label.text.empty() || label.size <= 0.0f) return;
    const FontFace face = m_textEngine->Face(false);
    if (!face.font) return;
    // Laid out in the label's own units: one line height is `size`, the block centred on the origin.
    const FontMetrics& metrics = face.font->Metrics();
    TextLayoutOptions options;
    // The label's size is a line height, so the font size is found by dividing by the font's line
    // height per unit: metrics adding up to 1.25 and a size of 0.5 give 0.4.
    options.fontSize = label.size / (metrics.ascent + metrics.descent + metrics.lineGap);
    options.anchor = {label.alignment == TextLabel::Align::Left    ? 0.0f
                      : label.alignment == TextLabel::Align::Right ? 1.0f
                                                                   : 0.5f,
                      0.5f};
    LayOutText(face, label.text, options, m_labelLayout);
    const float scaleY = glm::length(Column(model, 1));
    // Pixels per world unit at the label's distance; the floor on depth avoids dividing by zero or
    // a negative number when the label is at or behind the camera.
    const float perUnit = m_orthographic ? m_pixelsPerUnit : m_pixelsPerUnit / std::max(depth, 0.05f);
    TextLook look;
    look.color = label.color;
    m_textQuads.clear();
    // The object's Y scale is included, so the resolution matches the height at which the text
    // appears on screen.
    m_textEngine->BuildQuads(m_labelLayout, perUnit * scaleY, look, m_textQuads);
    if (m_textQuads.empty()) return;
    // Text goes through a batch of its own. Quads sorted before the label must be drawn first, and
    // the text is flushed at once below so that later quads land over it.
    m_quads.Flush();
    m_text.Begin(m_textEngine->Atlas(), m_viewProjection);
    for (const TextQuad& q : m_textQuads)
        m_text.Add(q, model);
    m_text.Flush();
}

void GlRenderer::AddParticles(const ParticleSystem& ps, glm::vec3 right, glm::vec3 up) {
    const Material* material = ps.material.get();
    const bool textured = material && material->MainTexture();
    const GLuint texture = textured ? m_cache->Texture(material->MainTexture()) : m_cache->White();
    const glm::vec4 tint = material ? material->GetColor("_Color") : glm::vec4(1.0f);
    // Untextured particles are round.
    const QuadParams params = textured ? QuadParams{} : QuadParams::Ring(360.0f, 0.0f);
    static const glm::vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : ps.Particles()) {
        // Age from 0 at birth to 1 at the end: 1.5 seconds left of 2 gives 0.25. The floor covers
        // a start lifetime of zero.
        const float t = std::clamp(1.0f - p.remainingLifetime / std::max(p.startLifetime, 1e-4f), 0.0f, 1.0f);
        // endSize is a factor on the particle's own size, not a size: size 2 with endSize 0 at t =
        // 0.25 is scaled by 0.75, so half the width is 0.75. endColor multiplies in the same way.
        const float half = 0.5f * p.size * glm::mix(1.0f, ps.endSize, t);
        const glm::vec4 color = p.color * glm::mix(glm::vec4(1.0f), ps.endColor, t) * tint;
        // Built from the camera's axes, so each quad faces the viewer. Positions are used as world
        // coordinates, without the object's matrix, and the particles keep their list order rather
        // than being sorted by depth.
        const glm::vec3 r = right * half, u = up * half;
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                      p.position - r + u};
        m_quads.Add(texture, corners, kUvs, color, params);
    }
}

}  // namespace engine::sdl
