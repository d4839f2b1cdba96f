/*
 * Sorts components into drawn kinds through three caches: one on the component, one on its object
 * and one here per dynamic type. A negative cached value means not looked up yet. MaskOf asks Of
 * for each component, and Of falls back to OfType, where the chain of casts runs.
 */
#include "platform/draw_kind.h"

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/particles.h"
#include "platform/render.h"

namespace engine {

DrawKind DrawKinds::Of(const Component& component) {
    if (component.m_drawKind >= 0) return static_cast<DrawKind>(component.m_drawKind);
    const DrawKind kind = OfType(component);
    component.m_drawKind = static_cast<int8_t>(kind);
    return kind;
}

uint32_t DrawKinds::MaskOf(const GameObject& object) {
    if (object.m_drawKinds >= 0) return static_cast<uint32_t>(object.m_drawKinds);
    uint32_t mask = 0;
    for (const auto& c : object.Components())
        mask |= Bit(Of(*c));
    // Kinds fill bits 0 to 8, so the signed field stays non-negative. An object with only undrawn
    // components gets 1 (the None bit), one without components 0.
    object.m_drawKinds = static_cast<int32_t>(mask);
    return mask;
}

DrawKind DrawKinds::OfType(const Component& component) {
    const std::type_info* type = &typeid(component);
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
    // None is stored too, so undrawn types skip the casts next time.
    m_kinds.emplace_back(type, kind);
    return kind;
}

}  // namespace engine
