#pragma once
// What a component is to the renderer and to the redraw check: which of the drawn kinds, if any. Found with
// one dynamic_cast per component type for the run, and then kept by the component itself.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

enum class DrawKind : uint8_t { None, Canvas, Mesh, Sprite, Label, Particles, Light, Image, Text };

class DrawKinds {
public:
    DrawKind Of(const Component& component);
    // The kinds of the object's components, alive or destroyed this frame, as bits (Bit), kept by the
    // object until its components change.
    uint32_t MaskOf(const GameObject& object);
    static constexpr uint32_t Bit(DrawKind kind) { return 1u << static_cast<uint32_t>(kind); }

private:
    DrawKind OfType(const Component& component);

    std::vector<std::pair<const std::type_info*, DrawKind>> m_kinds;
};

}  // namespace engine
