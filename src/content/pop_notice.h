#pragma once
// A few words that pop up over the scene beside what they are about, drift up a little and fade: white on
// a coloured plate, so they read over anything. The notice removes itself when its time is up, or, for one
// that explains, at the player's next press; showing it again while it is up only starts its time again.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/object.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
struct Texture;
}  // namespace engine

namespace content {

// docs/art.md's pop, the scale `age` seconds into it: from 60 % to 108 % to 100 % in kPopSeconds.
inline constexpr float kPopSeconds = 0.25f;
float PopScale(float age);

class PopNotice : public engine::Cloneable<PopNotice> {
public:
    struct Look {
        std::shared_ptr<engine::Mesh> quad;  // the plate's mesh and texture (a notice without them has none)
        std::shared_ptr<engine::Texture> plate;
        glm::vec4 color{1.0f};  // of the plate; the words are white
        float size = 0.3f;      // world units from one line to the next
        int chars = 12;         // how many characters wide the plate is
        float seconds = 1.4f;
        bool pressDismisses = false;  // a press anywhere fades it at once
    };
    // The notice `name` under `parent`, at `position` and `turn` in its frame, made or started again.
    static engine::GameObject* Show(engine::Transform& parent, const std::string& name,
                                    const std::string& text, glm::vec3 position, glm::quat turn,
                                    const Look& look);

    // The same, once in the player's whole game: the store remembers `key` once it has been shown. Returns
    // whether it showed now.
    static bool ShowOnce(std::string_view key, engine::Transform& parent, const std::string& text,
                         glm::vec3 position, glm::quat turn, const Look& look);

    void Update() override;
    void Restart() { m_age = 0.0f; }
    float Seconds() const { return m_seconds; }

private:
    glm::vec3 m_home{0.0f};
    glm::quat m_turn{1.0f, 0.0f, 0.0f, 0.0f};
    float m_seconds = 1.4f;
    float m_age = 0.0f;
    bool m_pressDismisses = false;
};

// The look of a tip that explains something new: two lines of `size` on Ink, up for 8 s or until the next
// press.
PopNotice::Look TipLook(std::shared_ptr<engine::Mesh> quad, std::shared_ptr<engine::Texture> plate,
                        float size);

}  // namespace content
