#pragma once
// A material: a shader name and named properties. Shaders the renderer knows: "lit", "unlit", "ring"
// (shows an arc of "_Angle" degrees of 360), "outline" (width "_Outline"), "mask" (the guide mask:
// darkens all but a circle of radius "_Slider" or a rectangle of half-width "_SliderX" and half-height
// "_SliderY" around "_Center").
#include <map>
#include <memory>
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
    void SetShader(std::string shader) { m_shader = std::move(shader); }

    void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        auto it = m_floats.find(name);
        return it == m_floats.end() ? fallback : it->second;
    }
    bool HasFloat(std::string_view name) const { return m_floats.find(name) != m_floats.end(); }
    void SetVector(std::string_view name, glm::vec4 value) { m_vectors[std::string(name)] = value; }
    glm::vec4 GetVector(std::string_view name, glm::vec4 fallback = glm::vec4(0.0f)) const {
        auto it = m_vectors.find(name);
        return it == m_vectors.end() ? fallback : it->second;
    }
    void SetColor(std::string_view name, glm::vec4 value) { m_colors[std::string(name)] = value; }
    glm::vec4 GetColor(std::string_view name = "_Color", glm::vec4 fallback = glm::vec4(1.0f)) const {
        auto it = m_colors.find(name);
        return it == m_colors.end() ? fallback : it->second;
    }
    void SetMainTexture(std::shared_ptr<Texture> texture) { m_mainTexture = std::move(texture); }
    const std::shared_ptr<Texture>& MainTexture() const { return m_mainTexture; }

    const std::map<std::string, float, std::less<>>& Floats() const { return m_floats; }
    const std::map<std::string, glm::vec4, std::less<>>& Vectors() const { return m_vectors; }
    const std::map<std::string, glm::vec4, std::less<>>& Colors() const { return m_colors; }

private:
    std::string m_shader = "lit";
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, glm::vec4, std::less<>> m_vectors;
    std::map<std::string, glm::vec4, std::less<>> m_colors;
    std::shared_ptr<Texture> m_mainTexture;
};

}  // namespace engine
