/*
 * Hangs single pieces of tableware under a parent and works out where each piece of a pile lies.
 * The two functions share no state: PilePose only writes a position and euler angles, in the form
 * AddPiece takes them. The pose depends on nothing but the kind and k, so a pile comes out the
 * same each time.
 */
#include "content/piece_builder.h"

#include "content/build_util.h"

namespace content {

engine::GameObject* AddPiece(engine::GameObject* parent, std::string name, const TablewareModel& model,
                             PieceLook look, const std::shared_ptr<engine::Texture>& texture,
                             glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    const glm::vec4 tint = look == PieceLook::Gold ? glm::vec4(1.0f) : model.tint;
    return build::MeshChild(parent, std::move(name), model.mesh, build::Lit(tint, texture), position, euler,
                            scale);
}

// The wobble factor runs -3, -1, 1, 3, -2, 0, 2 and then repeats, so no piece strays more than
// 0.018; k = 1 gives -0.006.
void PilePose(const TablewareModel& model, int k, glm::vec3& position, glm::vec3& euler) {
    // A little sideways wobble so a stack reads as separate pieces.
    const float wobble = ((k * 37) % 7 - 3) * 0.006f;
    // Most kinds set only a position, so without this the caller's old angles would remain.
    euler = glm::vec3(0.0f);
    switch (model.kind) {
        case Tableware::disc:
        case Tableware::square:
            position = {wobble, 0.05f * k, -wobble};
            break;
        case Tableware::bowl:
            position = {wobble, 0.045f * k, 0.0f};
            break;
        case Tableware::compote:
            position = {wobble, 0.04f * k, 0.0f};
            break;
        case Tableware::pan:
            position = {0.0f, 0.045f * k, wobble};
            break;
        case Tableware::cup:
            // Two rows of five, standing.
            position = {k < 5 ? -0.26f : 0.26f, 0.0f, (k % 5 - 2) * 0.36f};
            // Turns each cup by -30 to 29 degrees; k = 1 gives 23.
            euler = {0.0f, float((k * 53) % 60) - 30.0f, 0.0f};
            break;
        case Tableware::cutlery:
        case Tableware::spatula:
            // A bundle lying along the basket, every other piece turned round.
            position = {(k - 4.5f) * 0.1f, 0.02f * (k % 3), wobble * 4.0f};
            euler = {0.0f, k % 2 ? 180.0f : 0.0f, 0.0f};
            break;
        default:
            position = {0.0f, 0.05f * k, 0.0f};
            break;
    }
}

}  // namespace content
