#pragma once
// A material: a shader name and named properties. Shaders the renderer knows: "lit", "unlit", "ring"
// (shows an arc of "_Angle" degrees of 360), "outline" (width "_Outline"), "mask" (the guide mask:
// darkens all but a circle of radius "_Slider" or a rectangle of half-width "_SliderX" and half-height
// "_SliderY" around "_Center").
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/texture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string shader, glm::vec4 color = glm::vec4(1.0f)) : m_shader(std::move(shader)) {
        SetColor("_Color", color);
    }

    const std::string& Shader() const { return m_shader; }
    void SetShader(std::string shader) {
        m_shader = std::move(shader);
        m_digest.reset();
    }

    void SetFloat(std::string_view name, float value) { Set(m_floats, name, value); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        auto it = m_floats.find(name);
        return it == m_floats.end() ? fallback : it->second;
    }
    bool HasFloat(std::string_view name) const { return m_floats.find(name) != m_floats.end(); }
    void SetVector(std::string_view name, glm::vec4 value) { Set(m_vectors, name, value); }
    glm::vec4 GetVector(std::string_view name, glm::vec4 fallback = glm::vec4(0.0f)) const {
        auto it = m_vectors.find(name);
        return it == m_vectors.end() ? fallback : it->second;
    }
    void SetColor(std::string_view name, glm::vec4 value) { Set(m_colors, name, value); }
    glm::vec4 GetColor(std::string_view name = "_Color", glm::vec4 fallback = glm::vec4(1.0f)) const {
        auto it = m_colors.find(name);
        return it == m_colors.end() ? fallback : it->second;
    }
    void SetMainTexture(std::shared_ptr<Texture> texture) { m_mainTexture = std::move(texture); }
    const std::shared_ptr<Texture>& MainTexture() const { return m_mainTexture; }

    const std::map<std::string, float, std::less<>>& Floats() const { return m_floats; }
    const std::map<std::string, glm::vec4, std::less<>>& Vectors() const { return m_vectors; }
    const std::map<std::string, glm::vec4, std::less<>>& Colors() const { return m_colors; }

    // A digest of the shader and the properties' values (not the texture, whose pixels have a version of
    // their own), kept until the next change: the redraw check reads it for every material in view, every
    // frame. Properties can be set but never removed, so a new name always changes the digest.
    uint64_t Digest() const;

private:
    // Setting a property to the value it has changes nothing, and allocates nothing.
    template <class Map, class Value>
    void Set(Map& map, std::string_view name, Value value) {
        const auto it = map.find(name);
        if (it != map.end()) {
            if (it->second == value) return;
            it->second = value;
        } else {
            map.emplace(std::string(name), value);
        }
        m_digest.reset();
    }

    std::string m_shader = "lit";
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, glm::vec4, std::less<>> m_vectors;
    std::map<std::string, glm::vec4, std::less<>> m_colors;
    std::shared_ptr<Texture> m_mainTexture;
    mutable std::optional<uint64_t> m_digest;
};

}  // namespace engine
