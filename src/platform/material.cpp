#include "platform/material.h"

#include "platform/redraw_hasher.h"

namespace engine {

uint64_t Material::Digest() const {
    if (m_digest) return *m_digest;
    RedrawHasher h;
    h.Add(std::string_view(m_shader));
    // The names too: the same values under other names are another look.
    const auto addAll = [&h](const auto& map) {
        h.Add(static_cast<uint64_t>(map.size()));
        for (const auto& [name, value] : map) {
            h.Add(std::string_view(name));
            h.Add(value);
        }
    };
    addAll(m_floats);
    addAll(m_vectors);
    addAll(m_colors);
    m_digest = h.Value();
    return *m_digest;
}

}  // namespace engine
