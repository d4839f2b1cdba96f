/*
 * Folds what the renderer would read into two running digests, one for the scene and one for the
 * poses of decorations, and compares them with those of the last drawn frame. NoteInput latches
 * input, and TakeRedraw then has Digest gather the decorations and the camera's frustum before
 * AddObject walks the world, since the walk looks both up. The interface items follow in a pass of
 * their own. A field the renderer reads but nobody hashes here can change without a frame being
 * drawn, so a new one needs its line here too.
 */
#include "platform/redraw_check.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/redraw_hasher.h"
#include "platform/render.h"
#include "platform/text_engine.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine {

namespace {

// The address alone would miss a texture changed in place, so version and size follow it. A null
// pointer still adds its one word, so losing the texture changes the digest.
void AddTexture(RedrawHasher& h, const Texture* t) {
    h.Add(t);
    if (!t) return;
    h.Add(t->version);
    h.Add(t->width);
    h.Add(t->height);
}

void AddSprite(RedrawHasher& h, const Sprite* s) {
    h.Add(s);
    if (!s) return;
    AddTexture(h, s->texture.get());
    h.Add(s->rect);
    h.Add(s->pivot);
}

void AddMaterial(RedrawHasher& h, const Material* m) {
    h.Add(m);
    if (!m) return;
    h.Add(m->Digest());
    AddTexture(h, m->MainTexture().get());
}

void AddMesh(RedrawHasher& h, const Mesh* mesh) {
    h.Add(mesh);
    if (!mesh) return;
    h.Add(mesh->Version());
    h.Add(static_cast<uint64_t>(mesh->positions.size()));
    h.Add(static_cast<uint64_t>(mesh->indices.size()));
}

// Which bit of RedrawCheck::m_decorationBits an object's address falls on.
unsigned DecorationBit(const GameObject* object) {
    // The shift by 52 keeps the top 12 bits of the product, 0 to 4095, which matches the 64 words
    // of 64 bits in m_decorationBits; resizing that array means changing the shift.
    return static_cast<unsigned>((reinterpret_cast<uintptr_t>(object) * 0x9e3779b97f4a7c15ull) >> 52);
}

}  // namespace

// Sets the latch and leaves clearing it to TakeRedraw. Whether a move counts depends on the button
// state in `input`, not on the event itself, so a drag counts and a hover doesn't.
void RedrawCheck::NoteInput(const std::vector<InputEvent>& events, const Input& input) {
    for (const InputEvent& e : events)
        if (e.type != InputEvent::Type::PointerMove || input.GetMouseButton(0)) m_input = true;
}

bool RedrawCheck::TakeRedraw(Engine& engine) {
    const double now = engine.GetWorld().Time().time;
    if (m_input) m_inputAt = now;
    Digests digests;
    // Runs even when the answer is already yes, because a drawn frame has to store its digests.
    // When it returns false the digests stay zero and are stored so; the first still frame
    // afterwards then differs from them and is drawn, which takes the last particles off the
    // picture.
    const bool still = Digest(engine, digests);
    bool redraw = !m_valid || m_input || !still || digests.scene != m_drawn.scene;
    // Here the decorations alone have moved. At 2 frames a second the wait is 0.5 s: with the last
    // frame drawn at 10.0, a change at 10.3 is left undrawn and one at 10.5 is drawn.
    if (!redraw && digests.decorations != m_drawn.decorations)
        redraw = Lively(engine, now) || now - m_drawnAt >= 1.0 / kDecorationFps;
    m_input = false;
    // A frame left undrawn keeps the last digests, so that changes add up until one is drawn.
    if (redraw) {
        m_valid = true;
        m_drawn = digests;
        m_drawnAt = now;
    }
    return redraw;
}

// Measured in game time: input at 12.0 keeps decorations at the full rate until just before 17.0.
// The far negative start of m_inputAt makes a run without input begin unlively.
bool RedrawCheck::Lively(Engine& engine, double now) const {
    return now - m_inputAt < kLivelySeconds || engine.Tweens().AnyEnding() ||
           engine.Animators().AnyEnding() || engine.Cameras().IsBlending();
}

// A clear bit proves the object is absent; a set bit may belong to another address with the same
// hash, so the search confirms it. The search needs m_decorations sorted.
inline bool RedrawCheck::InDecorations(const GameObject* object) const {
    const unsigned bit = DecorationBit(object);
    return (m_decorationBits[bit / 64] >> (bit % 64) & 1u) &&
           std::binary_search(m_decorations.begin(), m_decorations.end(), object);
}

// Climbs the parents because interface items arrive as a flat list; AddObject hands the answer
// down as `decorated` instead and tests just the object itself.
bool RedrawCheck::IsDecoration(const GameObject* object) const {
    if (m_decorations.empty()) return false;
    for (; object; object = object->Parent())
        if (InDecorations(object)) return true;
    return false;
}

// Under a decoration only the poses go into the decorations' digest: a renderer that appears, goes or
// changes colour there is a change of the scene like any other.
void RedrawCheck::AddObject(const GameObject& object, bool decorated, RedrawHasher& scene,
                            RedrawHasher& decorations) {
    // Ends the walk for the whole subtree, not for this object alone.
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    const uint32_t kinds = m_kinds.MaskOf(object);
    // Everything under a canvas is drawn by the interface pass, from the UI system's list.
    if (kinds & DrawKinds::Bit(DrawKind::Canvas))
        for (const auto& c : object.Components())
            if (c->IsAlive() && m_kinds.Of(*c) == DrawKind::Canvas) return;
    // These are the kinds the switch below hashes. A new case there needs its bit here as well, or
    // objects holding just that kind are skipped before the switch.
    constexpr uint32_t kDrawn = DrawKinds::Bit(DrawKind::Mesh) | DrawKinds::Bit(DrawKind::Sprite) |
                                DrawKinds::Bit(DrawKind::Label) | DrawKinds::Bit(DrawKind::Light);
    const bool drawn = (kinds & kDrawn) != 0;
    // A leaf that draws nothing adds nothing; its pose is not worth a matrix.
    const std::vector<GameObject*>& children = object.ActiveChildren();
    // An object that draws nothing but has active children must go on: its matrix has to be
    // brought up to date before theirs are computed from it.
    if (!drawn && children.empty()) return;
    decorated = decorated || InDecorations(&object);
    // From the roots down: the parent's is fresh.
    const glm::mat4& model = object.GetTransform()->LocalToWorldBelowFreshParent();
    RedrawHasher& pose = decorated ? decorations : scene;
    RedrawHasher& h = scene;
    for (const auto& owned : object.Components()) {
        if (!drawn) break;
        const Component* c = owned.get();
        if (!c->IsAlive()) continue;
        switch (m_kinds.Of(*c)) {
            case DrawKind::Mesh: {
                const auto& r = static_cast<const MeshRenderer&>(*c);
                if (!r.enabled || !r.mesh || r.mesh->indices.empty()) break;
                glm::vec3 centre;
                float radius;
                r.WorldSphere(model, centre, radius);
                // A culled renderer adds no words at all, so entering or leaving the view changes
                // the digest. Its address goes to the scene even under a decoration, so one that
                // bobs across the edge of the view is drawn at once.
                if (m_frustum.Excludes(centre, radius)) break;
                h.Add(c);
                pose.Add(model);
                h.Add(r.sortingOrder);
                AddMesh(h, r.mesh.get());
                h.Add(static_cast<uint64_t>(r.materials.size()));
                for (const auto& m : r.materials)
                    AddMaterial(h, m.get());
                break;
            }
            case DrawKind::Sprite: {
                const auto& r = static_cast<const SpriteRenderer&>(*c);
                if (!r.enabled) break;
                // The quad reaches at most this far from the object's origin, wherever its pivot lies.
                const glm::vec2 pivot = r.sprite ? r.sprite->pivot : glm::vec2(0.5f);
                // The corners relative to the pivot. For size (2, 1), a centred pivot gives lo
                // (-1, -0.5), hi (1, 0.5) and a reach of about 1.12; a pivot at (0, 0) gives hi
                // (2, 1) and about 2.24.
                const glm::vec2 lo = -pivot * r.size, hi = (glm::vec2(1.0f) - pivot) * r.size;
                const float reach =
                    std::max({glm::length(lo), glm::length(hi), glm::length(glm::vec2(lo.x, hi.y)),
                              glm::length(glm::vec2(hi.x, lo.y))});
                if (m_frustum.Excludes(glm::vec3(model[3]), reach * MaxAxisScale(model))) break;
                h.Add(c);
                pose.Add(model);
                h.Add(r.sortingOrder);
                AddSprite(h, r.sprite.get());
                h.Add(r.color);
                h.Add(r.size);
                h.Add(r.flipX);
                h.Add(r.flipY);
                break;
            }
            case DrawKind::Label: {
                // Its extent comes from the font's layout: watched wherever it is.
                const auto& r = static_cast<const TextLabel&>(*c);
                if (!r.enabled) break;
                h.Add(c);
                pose.Add(model);
                h.Add(r.sortingOrder);
                h.Add(std::string_view(r.text));
                h.Add(r.size);
                h.Add(r.color);
                h.Add(static_cast<int>(r.alignment));
                break;
            }
            case DrawKind::Light: {
                const auto& l = static_cast<const DirectionalLight&>(*c);
                h.Add(c);
                // Only the z axis of the matrix counts, so moving a light without turning it
                // changes nothing. Lights aren't tested against the frustum.
                pose.Add(glm::vec3(model[2]));
                h.Add(l.color);
                h.Add(l.intensity);
                h.Add(l.ambient);
                break;
            }
            default:
                break;
        }
    }
    // Inactive children add nothing: the list of active ones spares the walk a visit to each.
    for (const GameObject* child : children)
        AddObject(*child, decorated, scene, decorations);
}

bool RedrawCheck::Digest(Engine& engine, Digests& out) {
    // Particles aren't hashed: one living particle in an enabled, active system forces a draw each
    // frame, in view or not.
    for (const Ref<ParticleSystem>& ref : engine.Particles().Systems()) {
        const ParticleSystem* ps = ref.Get();
        if (ps && ps->Enabled() && !ps->Particles().empty() && ps->GetGameObject() &&
            ps->GetGameObject()->ActiveInHierarchy())
            return false;
    }
    // Glyphs the atlas had no room for show once the next drawn frame has made room.
    if (engine.GetTextEngine().Atlas().Full()) return false;
    m_decorations.clear();
    engine.Tweens().EndlessTargets(m_decorations);
    engine.Animators().LoopingObjects(m_decorations);
    // Sorted once both sources are in, for the binary search. An object listed twice does no harm
    // there or in the bits.
    std::sort(m_decorations.begin(), m_decorations.end());
    m_decorationBits.fill(0);
    for (const GameObject* object : m_decorations) {
        // Bit 130, for example, is bit 2 of word 2. Each decoration must set its bit, since a
        // missing one would hide it from InDecorations.
        const unsigned bit = DecorationBit(object);
        m_decorationBits[bit / 64] |= uint64_t{1} << (bit % 64);
    }

    RedrawHasher h, decorations;
    h.Add(glm::vec2(engine.GetInput().ScreenSize()));
    const Camera* camera = engine.Cameras().Main();
    // Without a main camera the null address is hashed and the world is skipped, leaving the
    // interface.
    h.Add(camera);
    if (camera) {
        const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        h.Add(viewProjection);
        h.Add(camera->PixelRect());
        h.Add(camera->backgroundColor);
        // Must be set before the roots are walked, as AddObject culls against it.
        m_frustum = Frustum::Of(viewProjection);
        // In hierarchy order, which is the drawing order of equals: a change of order changes the digest.
        engine.GetWorld().ForEachRoot(
            [&](const GameObject* root) { AddObject(*root, false, h, decorations); });
    }

    // The interface pass, as the UI system laid it out this frame.
    for (const CanvasBatch& batch : engine.Ui().Canvases()) {
        h.Add(batch.canvas);
        h.Add(batch.sortingOrder);
        h.Add(batch.scaleFactor);
        for (const UiDrawItem& item : batch.items) {
            const Graphic* g = item.graphic;
            if (!g || !g->IsAlive() || !g->IsActiveAndEnabled()) continue;
            h.Add(g);
            RedrawHasher& pose = IsDecoration(g->GetGameObject()) ? decorations : h;
            for (const glm::vec2& corner : item.corners)
                pose.Add(corner);
            // Goes with the corners, so a decoration that pulses in scale keeps to the slow rate
            // too.
            pose.Add(item.pixelScale);
            h.Add(g->color);
            AddMaterial(h, g->material.get());
            // The kind picks the static_cast below; a graphic of another kind adds just the words
            // above.
            const DrawKind kind = m_kinds.Of(*g);
            if (kind == DrawKind::Image) {
                const auto& image = static_cast<const Image&>(*g);
                AddSprite(h, image.sprite.get());
                h.Add(static_cast<int>(image.type));
                h.Add(static_cast<int>(image.fillMethod));
                h.Add(image.fillOrigin);
                h.Add(image.fillAmount);
                h.Add(image.fillClockwise);
                h.Add(image.preserveAspect);
                const Image::Shape& shape = image.shape;
                h.Add(shape.radius);
                h.Add(shape.border);
                h.Add(shape.borderColor);
                h.Add(shape.depth);
                h.Add(shape.lipColor);
                h.Add(shape.pressed);
                h.Add(shape.shadowOffset);
                h.Add(shape.shadowBlur);
                h.Add(shape.shadowColor);
            } else if (kind == DrawKind::Text) {
                const auto& text = static_cast<const Text&>(*g);
                h.Add(std::string_view(text.text));
                h.Add(text.fontSize);
                h.Add(static_cast<int>(text.fontStyle));
                h.Add(static_cast<int>(text.alignment));
                h.Add(text.lineSpacing);
                h.Add(text.wrap);
                h.Add(text.overflowVertical);
                h.Add(text.resizeTextForBestFit);
                h.Add(text.resizeTextMinSize);
                h.Add(text.outlineColor);
                h.Add(text.outlineWidth);
                h.Add(text.shadowColor);
                h.Add(text.shadowOffset);
                // Goes to the scene even under a decoration, so a text box that changes size is
                // drawn at once.
                h.Add(item.size);
            }
        }
    }
    out.scene = h.Value();
    out.decorations = decorations.Value();
    return true;
}

}  // namespace engine
