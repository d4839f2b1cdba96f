#pragma once
// Small helpers of the framework layer: finding nodes by name, texture to sprite, lenient text-to-number
// conversions, a planar direction angle and world-to-UI reference coordinates.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/texture.h"

namespace engine {
class Camera;
}

class Tools {
public:
    // Digits only, at least one ("$" also accepts one final line break, as the original pattern does).
    static inline const std::string A = "^[0-9]+$";

    // The first node named `name` in depth-first pre-order (the root itself first); nullptr if none.
    static engine::Transform* FindRecursively(engine::Transform* root, std::string_view name);

    // The behaviour T on the node FindRecursively finds; nullptr without a message when there is no such
    // node, nullptr with an error line when the node lacks T.
    template <class T>
    static T* FindBehaviour(engine::Transform* root, const std::string& name) {
        engine::Transform* node = FindRecursively(root, name);
        if (!node) return nullptr;
        T* found = node->Owner()->GetComponent<T>();
        if (!found) engine::log::Error(name + " is not has component ");
        return found;
    }

    // The whole texture as a sprite, pivot at its centre.
    static std::shared_ptr<engine::Sprite> ToSprite(const std::shared_ptr<engine::Texture>& self);

    static bool IsNumber(std::string_view str);
    // std::nullopt stands for an absent text. A conversion failure (out of range, not a number) is
    // logged and gives 0.
    static int Str2Int(std::optional<std::string_view> str);
    static float Str2Float(std::optional<std::string_view> str);
    static bool Str2Boolean(std::optional<std::string_view> str);

    // Direction of from_ - to_ in the x-y plane, degrees from +x, in (-180, 180]. Not a number when the two
    // points coincide in x and y.
    static float angle_360(glm::vec3 from_, glm::vec3 to_);

    // The screen position of `pos` in the UI's reference units, from the screen centre. The reference
    // resolution is the CanvasScaler's on the active scene object named "UIRoot".
    static glm::vec3 WorldToUI(const engine::Camera* camera, glm::vec3 pos);
};
