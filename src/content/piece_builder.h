#pragma once
// One piece of tableware as an object: a renderer with the piece's mesh and its own material, in the
// normal tint or in the gold look's white (the gold texture gives the colour). Shared by the piece
// templates, the piles of the basket template and the drawer slots.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/kit.h"
#include "platform/game_object.h"

namespace content {

enum class PieceLook { Normal, Gold };

// A child of parent showing the piece `model` with `texture`.
engine::GameObject* AddPiece(engine::GameObject* parent, std::string name, const TablewareModel& model,
                             PieceLook look, const std::shared_ptr<engine::Texture>& texture,
                             glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f),
                             glm::vec3 scale = glm::vec3(1.0f));

// Where piece k (from 0, bottom first) of a pile of ten lies in a basket, by the piece's kind.
void PilePose(const TablewareModel& model, int k, glm::vec3& position, glm::vec3& euler);

}  // namespace content
