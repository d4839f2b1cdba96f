/*
 * Builds a room as a detached root with a floor box and a wall box beneath it.
 */
#include "content/build_util.h"
#include "content/kit.h"
#include "content/scene_parts.h"

namespace content {

std::unique_ptr<engine::GameObject> MakeRoom(std::string name, const Kit& kit, const Room& room) {
    std::unique_ptr<engine::GameObject> root = engine::GameObject::Make(std::move(name));
    build::SetPose(root.get(), room.at);
    build::MeshChild(root.get(), "Floor", kit.box, build::Lit(room.floorColor), room.floorAt, glm::vec3(0.0f),
                     room.floorSize);
    build::MeshChild(root.get(), "Wall", kit.box, build::Lit(room.wallColor), room.wallAt, glm::vec3(0.0f),
                     room.wallSize);
    // Ownership of the root passes to the caller, and the two boxes stay children of it.
    return root;
}

}  // namespace content
