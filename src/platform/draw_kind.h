#pragma once
// What a component is to the renderer and to the redraw check: which of the drawn kinds, if any. Found with
// one dynamic_cast per component type for the run, not per component per frame.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;

enum class DrawKind : uint8_t { None, Canvas, Mesh, Sprite, Label, Particles, Light, Image, Text };

class DrawKinds {
public:
    DrawKind Of(const Component& component);

private:
    std::vector<std::pair<const std::type_info*, DrawKind>> m_kinds;
};

}  // namespace engine
