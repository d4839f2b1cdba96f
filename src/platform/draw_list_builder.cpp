// Implements: the frame (screen, clear colour, light, the two views) and the 3D pass.
#include "platform/draw_list_builder.h"

#include <algorithm>
#include <cmath>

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

namespace engine {

namespace {

// A ring material counts as transparent whatever its alpha, because only the transparent loop of
// EmitScene turns it into a ring quad.
bool IsTransparent(const Material& m) {
    return m.Shader() == "ring" || m.GetColor("_Color").a < 0.999f;
}

glm::vec3 Column(const glm::mat4& m, int i) {
    return glm::vec3(m[i]);
}

// Whether a walk of the world would meet component a before b.
bool DrawnBefore(const World& world, const Component* a, const Component* b) {
    // Two components of one object go by their place in its component list. Passing the same
    // component twice answers true, so a sort has to rule that out first, as sameRank does.
    const GameObject* ga = a->GetGameObject();
    const GameObject* gb = b->GetGameObject();
    if (ga != gb) return world.HierarchyBefore(ga, gb);
    for (const auto& c : ga->Components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}

}  // namespace

// The vectors keep their capacity. Texture slot 0 is put back at once as null, since TextureIndex
// and the quads count on index 0 being the white texel. The screen size is left alone; BuildOnce
// sets it right after.
void DrawList::Clear() {
    clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    light = DrawLight{};
    light.direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));
    cameras.clear();
    commands.clear();
    meshes.clear();
    quads.clear();
    texts.clear();
    glyphs.clear();
    masks.clear();
    textures.clear();
    textures.emplace_back();
    atlas = nullptr;
    stats = DrawStats{};
}

uint32_t DrawListBuilder::TextureIndex(const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    // A frame uses a few dozen textures, mostly the same one many times in a row.
    std::vector<std::shared_ptr<Texture>>& textures = m_out->textures;
    // Searches from the newest entry and stops before slot 0: with three entries it tries 2, then
    // 1. An unknown texture goes at the end, so indices already handed out stay valid.
    for (size_t i = textures.size(); i-- > 1;)
        if (textures[i] == texture) return static_cast<uint32_t>(i);
    textures.push_back(texture);
    return static_cast<uint32_t>(textures.size() - 1);
}

void DrawListBuilder::Append(DrawCommand::Kind kind, uint32_t index) {
    std::vector<DrawCommand>& commands = m_out->commands;
    const DrawCamera& camera = m_out->cameras.back();
    // Extends the last command when the new item directly follows it: {Quads, 4, 1} and index 5
    // give {Quads, 4, 2}. The test against firstCommand keeps a view from growing a command of the
    // view before it. A camera must be open.
    if (commands.size() > camera.firstCommand && commands.back().kind == kind &&
        commands.back().first + commands.back().count == index) {
        ++commands.back().count;
        return;
    }
    commands.push_back({kind, index, 1});
}

void DrawListBuilder::BeginCamera(const DrawCamera& camera) {
    m_out->cameras.push_back(camera);
    // Overrides whatever firstCommand the caller passed in, so each view starts where the commands
    // now end.
    m_out->cameras.back().firstCommand = static_cast<uint32_t>(m_out->commands.size());
}

void DrawListBuilder::EndCamera() {
    DrawCamera& camera = m_out->cameras.back();
    camera.commandCount = static_cast<uint32_t>(m_out->commands.size()) - camera.firstCommand;
    // A view with nothing in it is left out, so a consumer never sets up a pass for nothing.
    if (camera.commandCount == 0) m_out->cameras.pop_back();
}

// The quad joins the draw order here, before the caller fills it in. The reference holds only
// until the next quad is added, which may move the vector.
DrawQuad& DrawListBuilder::NewQuad() {
    m_out->quads.emplace_back();
    Append(DrawCommand::Kind::Quads, static_cast<uint32_t>(m_out->quads.size() - 1));
    return m_out->quads.back();
}

void DrawListBuilder::AddTextRun(uint32_t firstGlyph, const glm::mat4& place) {
    // The caller notes the glyph count before adding its glyphs, and the run is what came after:
    // from 10 to 14 is a run of four. Text that produced no glyphs leaves neither a run nor a
    // command.
    const auto end = static_cast<uint32_t>(m_out->glyphs.size());
    if (end == firstGlyph) return;
    m_out->texts.push_back({firstGlyph, end - firstGlyph, place});
    Append(DrawCommand::Kind::Text, static_cast<uint32_t>(m_out->texts.size() - 1));
}

// ------------------------------------------------------------------------------------------------- frame

// A pass that only gathers the glyphs the atlas lacks, when there are any, then the real one: they are
// rasterised together (see GlyphAtlas::AddGathered). A frame without new text is built once.
void DrawListBuilder::Build(Engine& engine, glm::ivec2 screen, DrawList& out) {
    GlyphAtlas& atlas = engine.GetTextEngine().Atlas();
    atlas.Gather(true);
    BuildOnce(engine, screen, out);
    atlas.Gather(false);
    // The second pass begins with Clear, so it replaces the first list and does not add to it.
    // When nothing was gathered, the first list is already the finished frame.
    if (atlas.AddGathered()) BuildOnce(engine, screen, out);
}

void DrawListBuilder::BuildOnce(Engine& engine, glm::ivec2 screen, DrawList& out) {
    // The helpers all write through m_out, so it is set before anything else and dropped at the
    // end: they work only inside this call.
    m_out = &out;
    out.Clear();
    // A screen of zero width or height becomes one pixel, so no later step divides by zero or gets
    // an empty screen.
    out.screen = glm::max(screen, glm::ivec2(1));
    m_world = &engine.GetWorld();
    m_textEngine = &engine.GetTextEngine();
    m_textEngine->BeginFrame();
    out.atlas = &m_textEngine->Atlas();
    m_opaque.clear();
    m_transparent.clear();
    m_canvasParticles.clear();

    const Camera* camera = engine.Cameras().Main();
    if (camera) out.clearColor = glm::vec4(glm::vec3(camera->backgroundColor), 1.0f);
    // The frustum and the camera's position and axes have to be set before Collect, which culls
    // and measures depth with them.
    BeginScene(engine);
    // Runs even without a camera, as it also finds the light and the particles that belong to
    // canvases. The scene items it gathers are then not emitted.
    Collect(engine);
    if (camera) {
        DrawCamera view;
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.viewProjection = view.projection * view.view;
        // The whole screen is cleared first: the strips beside a pillar-boxed view keep the background.
        view.viewport = glm::ivec4(camera->PixelRect());
        view.depthTest = true;
        // det < 0 is the usual right-handed view; anything else turns triangles over on screen.
        view.mirrored = glm::determinant(view.viewProjection) > 0.0f;
        BeginCamera(view);
        EmitScene();
        EndCamera();
    }
    // Comes after the scene's view is closed, so whatever views it opens follow the scene in draw
    // order and lie over it.
    EmitCanvases(engine);
    m_out = nullptr;
}

// ------------------------------------------------------------------------------------------------ 3D pass

void DrawListBuilder::BeginScene(Engine& engine) {
    const Camera* camera = engine.Cameras().Main();
    if (!camera) {
        // With no camera there is nothing to cull against, so every mesh passes the test; the
        // scene is not drawn in that case.
        m_frustum = Frustum::Everything();
        return;
    }
    const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    const Transform* t = camera->GetTransform();
    m_cameraPos = t->Position();
    m_cameraForward = t->Forward();
    m_cameraRight = t->Right();
    m_cameraUp = t->Up();
    m_orthographic = camera->orthographic;
    const float screenHeight = camera->PixelSize().y;
    // Screen pixels covered by one world unit, in perspective at depth 1. At 1080 pixels high, an
    // orthographicSize of 5 gives 1080 / 10 = 108, and a field of view of 90 degrees gives 1080 /
    // 2 = 540, which AddLabel then divides by the depth.
    m_pixelsPerUnit = m_orthographic
                          ? screenHeight / (2.0f * std::max(camera->orthographicSize, 1e-4f))
                          : screenHeight / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
    m_frustum = Frustum::Of(viewProjection);
}

const Canvas* DrawListBuilder::OutermostCanvas(const GameObject& object) {
    // The walk goes on up to the root, and each canvas found replaces the one below it, so the
    // topmost wins. The break leaves only the component loop. A disabled canvas counts as well:
    // what lies under it still stays out of the scene. Null means no canvas above.
    const Canvas* outermost = nullptr;
    for (const GameObject* go = &object; go; go = go->Parent())
        for (const auto& c : go->Components())
            if (c->IsAlive() && m_kinds.Of(*c) == DrawKind::Canvas) {
                outermost = static_cast<const Canvas*>(c.get());
                break;
            }
    return outermost;
}

void DrawListBuilder::Collect(Engine& engine) {
    const World& world = *m_world;
    const RenderList& list = engine.Renderers();
    const Component* light = nullptr;
    for (size_t i = 0; i < list.Size(); ++i) {
        const Component* c = list.At(i);
        const GameObject* object = c->GetGameObject();
        // Passes over components that are destroyed, have no object, sit in another world or are
        // inactive in the hierarchy, before anything reads their transform.
        if (!c->IsAlive() || !object || object->GetWorld() != &world || !object->IsAlive() ||
            !object->ActiveInHierarchy())
            continue;
        const DrawKind kind = m_kinds.Of(*c);
        // Canvases and their graphics are the interface pass's; particles are found below.
        if (kind != DrawKind::Mesh && kind != DrawKind::Sprite && kind != DrawKind::Label &&
            kind != DrawKind::Light)
            continue;
        // Everything under a canvas belongs to the interface pass.
        if (OutermostCanvas(*object)) continue;
        ++m_out->stats.objectsVisited;
        if (kind == DrawKind::Light) {
            // The first in the hierarchy lights the scene.
            if (!light || DrawnBefore(world, c, light)) light = c;
            continue;
        }
        CollectRenderer(*c, kind, *object);
    }
    // Without a light in the scene, the defaults set by Clear stay in force.
    if (light) {
        const auto* l = static_cast<const DirectionalLight*>(light);
        m_out->light.direction = glm::normalize(light->GetTransform()->Forward());
        m_out->light.color = l->color * l->intensity;
        m_out->light.ambient = l->ambient;
    }
    // Particle systems under a canvas are drawn over that canvas's graphics, the others in the scene.
    for (const Ref<ParticleSystem>& ref : engine.Particles().Systems()) {
        const ParticleSystem* ps = ref.Get();
        if (!ps || !ps->Enabled() || ps->Particles().empty()) continue;
        const GameObject* object = ps->GetGameObject();
        if (!object || object->GetWorld() != &world || !object->IsAlive() || !object->ActiveInHierarchy())
            continue;
        if (const Canvas* canvas = OutermostCanvas(*object)) {
            // Particles under a disabled canvas are drawn nowhere: neither here nor in the scene.
            if (canvas->Enabled()) m_canvasParticles.push_back({canvas, ps});
            continue;
        }
        Item item{DrawKind::Particles, ps};
        // The whole system gets one depth, taken at its object's position, so it sorts as a unit
        // among the blended items and its particles are not sorted against each other.
        item.depth = glm::dot(object->GetTransform()->Position() - m_cameraPos, m_cameraForward);
        m_transparent.push_back(item);
    }
    // An insertion sort in place, into hierarchy order: systems C, A, B become A, C, B and then A,
    // B, C. The canvases themselves are not compared.
    for (size_t i = 1; i < m_canvasParticles.size(); ++i)
        for (size_t j = i;
             j > 0 && DrawnBefore(world, m_canvasParticles[j].system, m_canvasParticles[j - 1].system); --j)
            std::swap(m_canvasParticles[j], m_canvasParticles[j - 1]);
}

void DrawListBuilder::CollectRenderer(const Component& c, DrawKind kind, const GameObject& object) {
    // The cast holds because Collect passes on only meshes, sprites and labels; lights and
    // particles have left its loop or are gathered elsewhere.
    const auto* renderer = static_cast<const Renderer*>(&c);
    if (!renderer->enabled) return;
    const glm::mat4 model = object.GetTransform()->LocalToWorld();
    const glm::vec3 position = glm::vec3(model[3]);
    Item item{kind, &c};
    item.model = model;
    item.sortingOrder = renderer->sortingOrder;
    // Distance along the view direction, not straight to the camera: an object 3 units ahead and 4
    // to the side has depth 3, not 5. Behind the camera it is negative.
    item.depth = glm::dot(position - m_cameraPos, m_cameraForward);
    // Sprites and labels are blended whatever their colour and are not tested against the frustum.
    if (kind != DrawKind::Mesh) {
        m_transparent.push_back(item);
        return;
    }
    const auto* mr = static_cast<const MeshRenderer*>(&c);
    if (!mr->mesh || mr->mesh->indices.empty()) return;
    // Skip what lies wholly outside the view: the bounds' sphere against the six planes (the redraw check
    // ignores the same things).
    glm::vec3 centre;
    float radius;
    mr->WorldSphere(model, centre, radius);
    if (m_frustum.Excludes(centre, radius)) {
        // Counted once per renderer, however many submeshes it has.
        ++m_out->stats.culled;
        return;
    }
    // Goes through material slots as well as submeshes, and a slot without a material draws
    // nothing: two submeshes with one material give a single item.
    const int count = std::max(mr->mesh->SubMeshCount(), static_cast<int>(mr->materials.size()));
    for (int i = 0; i < count; ++i) {
        const Material* material =
            i < static_cast<int>(mr->materials.size()) ? mr->materials[i].get() : nullptr;
        if (!material) continue;
        // One item is refilled for each slot and copied into a list, so a mesh with mixed
        // materials can have parts in both the opaque and the transparent list.
        item.material = material;
        item.submesh = i;
        (IsTransparent(*material) ? m_transparent : m_opaque).push_back(item);
    }
}

void DrawListBuilder::EmitScene() {
    // Opaque things front to back: the depth test then spares the shading of what is hidden, which is most
    // of the cost of a frame in a software renderer.
    // Ties go by the hierarchy (a parent before its children, components in their order), as a walk of the
    // world would list them: the order is total, so sorting needs no buffer.
    const World& world = *m_world;
    auto sameRank = [&world](const Item& a, const Item& b) {
        // The identity test comes first because DrawnBefore answers true for a component against
        // itself, which would break the strict order std::sort requires. Parts of one mesh go by
        // submesh number.
        if (a.component != b.component) return DrawnBefore(world, a.component, b.component);
        return a.submesh < b.submesh;
    };
    std::sort(m_opaque.begin(), m_opaque.end(), [&](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : sameRank(a, b);
    });
    // Sorting order decides first, then far before near so that blending builds up from the back.
    // Items with order 0 at depths 2 and 9 and one with order 1 at depth 50 are drawn as 9, 2, 50.
    std::sort(m_transparent.begin(), m_transparent.end(), [&](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth != b.depth ? a.depth > b.depth : sameRank(a, b);
    });

    auto addMesh = [this](const Item& item, bool transparent) {
        const auto* mr = static_cast<const MeshRenderer*>(item.component);
        // The reference stays good to the end of the lambda, since TextureIndex and Append grow
        // other vectors.
        DrawMesh& mesh = m_out->meshes.emplace_back();
        mesh.mesh = mr->mesh;
        const Material& m = *item.material;
        mesh.material = &m;
        mesh.submesh = item.submesh;
        mesh.model = item.model;
        mesh.transparent = transparent;
        mesh.lit = m.Shader() != "unlit" && m.Shader() != "mask";
        // A material that does not set "_Cull" gets 1, so its back faces are culled.
        mesh.cull = m.GetFloat("_Cull", 1.0f) != 0.0f;
        mesh.color = m.GetColor("_Color");
        mesh.texture = m.MainTexture() ? TextureIndex(m.MainTexture()) : 0;
        mesh.outline = m.GetFloat("_Outline");
        mesh.outlineColor = m.GetColor("_OutlineColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        Append(DrawCommand::Kind::Mesh, static_cast<uint32_t>(m_out->meshes.size() - 1));
    };
    // All opaque meshes go in before the first blended item, so blended things are depth-tested
    // against the finished opaque scene.
    for (const Item& item : m_opaque)
        addMesh(item, false);
    for (const Item& item : m_transparent) {
        switch (item.kind) {
            case DrawKind::Mesh:
                // The material can be used without a null check: CollectRenderer made no mesh item
                // without one. A ring leaves the mesh path and becomes a quad.
                if (item.material->Shader() == "ring")
                    AddRingMesh(*static_cast<const MeshRenderer*>(item.component)->mesh, *item.material,
                                item.model);
                else
                    addMesh(item, true);
                break;
            case DrawKind::Sprite:
                AddSprite(*static_cast<const SpriteRenderer*>(item.component), item.model);
                break;
            case DrawKind::Label:
                AddLabel(*static_cast<const TextLabel*>(item.component), item.model, item.depth);
                break;
            case DrawKind::Particles:
                AddParticles(*static_cast<const ParticleSystem*>(item.component), m_cameraRight, m_cameraUp);
                break;
            default:
                break;
        }
    }
}

void DrawListBuilder::AddSprite(const SpriteRenderer& sr, const glm::mat4& model) {
    glm::vec2 pivot(0.5f);
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    uint32_t texture = 0;
    // Without a texture of real size the sprite keeps the defaults above: a centred pivot and
    // texture 0, drawn as a plain rectangle in its colour.
    if (sr.sprite && sr.sprite->texture && sr.sprite->texture->width > 0 && sr.sprite->texture->height > 0) {
        const Sprite& s = *sr.sprite;
        const glm::vec2 texSize(s.texture->width, s.texture->height);
        pivot = s.pivot;
        // A rect without positive width and height stands for the whole texture. In a 256 by 128
        // texture, the rect (64, 32, 64, 32) gives coordinates from (0.25, 0.25) to (0.5, 0.5).
        const glm::vec4 rect = s.rect.z > 0 && s.rect.w > 0 ? s.rect : glm::vec4(0, 0, texSize);
        uvMin = glm::vec2(rect.x, rect.y) / texSize;
        uvMax = glm::vec2(rect.x + rect.z, rect.y + rect.w) / texSize;
        texture = TextureIndex(s.texture);
    }
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite turns over
    // within its rectangle and the pivot stays put.
    if (sr.flipX) std::swap(uvMin.x, uvMax.x);
    if (sr.flipY) std::swap(uvMin.y, uvMax.y);
    // Puts the pivot at the object's origin: size (2, 4) with pivot (0.5, 0) runs from (-1, 0) to
    // (1, 4).
    const glm::vec2 lo = -pivot * sr.size, hi = (glm::vec2(1.0f) - pivot) * sr.size;
    DrawQuad& q = NewQuad();
    q.corners = {
        glm::vec3(model * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(model * glm::vec4(hi.x, lo.y, 0, 1)),
        glm::vec3(model * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(model * glm::vec4(lo.x, hi.y, 0, 1))};
    q.uvs = {uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax, glm::vec2(uvMin.x, uvMax.y)};
    q.color = sr.color;
    q.texture = texture;
    q.shape = texture ? QuadShape::Textured : QuadShape::Solid;
}

void DrawListBuilder::AddRingMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    const Bounds& b = mesh.GetBounds();
    // The mesh's triangles are not used: one flat quad spans its bounds in x and y, halfway
    // through its depth, and the ring is cut out of that.
    const float z = 0.5f * (b.min.z + b.max.z);
    DrawQuad& q = NewQuad();
    q.corners = {glm::vec3(model * glm::vec4(b.min.x, b.min.y, z, 1)),
                 glm::vec3(model * glm::vec4(b.max.x, b.min.y, z, 1)),
                 glm::vec3(model * glm::vec4(b.max.x, b.max.y, z, 1)),
                 glm::vec3(model * glm::vec4(b.min.x, b.max.y, z, 1))};
    q.uvs = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    q.color = material.GetColor("_Color");
    const bool textured = material.MainTexture() != nullptr;
    q.texture = textured ? TextureIndex(material.MainTexture()) : 0;
    q.shape = QuadShape::Ring;
    // By default a full turn starting at angle 0. The inner radius falls back to 0 with a texture,
    // giving a disc, and to 0.38 without one, giving a ring.
    q.params = glm::vec3(material.GetFloat("_Angle", 360.0f),
                         material.GetFloat("_Inner", textured ? 0.0f : 0.38f), 0.0f);
}

void DrawListBuilder::AddLabel(const TextLabel& label, const glm::mat4& model, float depth) {
    if (label.text.empty() || label.size <= 0.0f) return;
    const FontFace face = m_textEngine->Face(false);
    if (!face.font) return;
    // Laid out in the label's own units: one line height is `size`, the block centred on the origin.
    const FontMetrics& metrics = face.font->Metrics();
    TextLayoutOptions options;
    // The metrics add up to the line height at font size 1, so dividing by them makes a line
    // `size` units high: a sum of 1.2 and a size of 0.6 give a font size of 0.5.
    options.fontSize = label.size / (metrics.ascent + metrics.descent + metrics.lineGap);
    options.anchor = {label.alignment == TextLabel::Align::Left    ? 0.0f
                      : label.alignment == TextLabel::Align::Right ? 1.0f
                                                                   : 0.5f,
                      0.5f};
    LayOutText(face, label.text, options, m_labelLayout);
    const float scaleY = glm::length(Column(model, 1));
    // Tells the text engine how large the glyphs appear on screen. With 540 pixels per unit at
    // depth 1, a label at depth 10 gets 54, and a vertical scale of 2 makes it 108. The floor of
    // 0.05 keeps a depth of zero or less from dividing badly.
    const float perUnit = m_orthographic ? m_pixelsPerUnit : m_pixelsPerUnit / std::max(depth, 0.05f);
    TextLook look;
    look.color = label.color;
    // Has to be read before BuildQuads appends, as AddTextRun takes everything from here on as
    // this label's glyphs.
    const auto first = static_cast<uint32_t>(m_out->glyphs.size());
    m_textEngine->BuildQuads(m_labelLayout, perUnit * scaleY, look, m_out->glyphs);
    AddTextRun(first, model);
}

void DrawListBuilder::AddParticles(const ParticleSystem& ps, glm::vec3 right, glm::vec3 up) {
    const Material* material = ps.material.get();
    const bool textured = material && material->MainTexture();
    const uint32_t texture = textured ? TextureIndex(material->MainTexture()) : 0;
    const glm::vec4 tint = material ? material->GetColor("_Color") : glm::vec4(1.0f);
    for (const Particle& p : ps.Particles()) {
        // Runs from 0 at birth to 1 at the end of life: with 1 second left of 4 it is 0.75. A
        // particle of size 2 with endSize 0 then has a half width of 0.5 * 2 * 0.25 = 0.25.
        const float t = std::clamp(1.0f - p.remainingLifetime / std::max(p.startLifetime, 1e-4f), 0.0f, 1.0f);
        const float half = 0.5f * p.size * glm::mix(1.0f, ps.endSize, t);
        // The offsets follow the axes passed in; EmitScene gives the camera's right and up, so its
        // quads face the viewer whatever the system's rotation.
        const glm::vec3 r = right * half, u = up * half;
        DrawQuad& q = NewQuad();
        q.corners = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        q.uvs = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
        q.color = p.color * glm::mix(glm::vec4(1.0f), ps.endColor, t) * tint;
        q.texture = texture;
        // Untextured particles are round.
        if (!textured) {
            q.shape = QuadShape::Ring;
            // The full 360 degrees with an inner radius of 0 make a filled disc.
            q.params = glm::vec3(360.0f, 0.0f, 0.0f);
        }
    }
}

}  // namespace engine
