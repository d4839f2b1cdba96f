/*
 * Sorts components into the drawn kinds by a chain of casts on the first sight of each concrete
 * type, then answers from a small table of the types already met.
 */
#include "platform/draw_kind.h"

#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/particles.h"
#include "platform/render.h"

namespace engine {

DrawKind DrawKinds::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    // Types are matched by the address of their type_info. None is stored as well, so a type that
    // is not drawn also goes through the casts just once.
    for (const auto& [t, kind] : m_kinds)
        if (t == type) return kind;
    DrawKind kind = DrawKind::None;
    if (dynamic_cast<const Canvas*>(&component))
        kind = DrawKind::Canvas;
    else if (dynamic_cast<const MeshRenderer*>(&component))
        kind = DrawKind::Mesh;
    else if (dynamic_cast<const SpriteRenderer*>(&component))
        kind = DrawKind::Sprite;
    else if (dynamic_cast<const TextLabel*>(&component))
        kind = DrawKind::Label;
    else if (dynamic_cast<const ParticleSystem*>(&component))
        kind = DrawKind::Particles;
    else if (dynamic_cast<const DirectionalLight*>(&component))
        kind = DrawKind::Light;
    else if (dynamic_cast<const Image*>(&component))
        kind = DrawKind::Image;
    else if (dynamic_cast<const Text*>(&component))
        kind = DrawKind::Text;
    m_kinds.emplace_back(type, kind);
    return kind;
}

}  // namespace engine
