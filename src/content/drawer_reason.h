#pragma once
// What a drawer says beyond its price and its fill. Locked and not for sale yet, it says what must be bought
// first (the washer it waits for, or the drawer before it). Opened with no clean piece of its kind waiting
// on the rail, it says so, so that the player does not press empty slots.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/object.h"

class DrawerItem;

namespace engine {
class Mesh;
struct Texture;
}  // namespace engine

namespace content {

class DrawerReason : public engine::Cloneable<DrawerReason> {
public:
    static constexpr const char* kNothingText = "Nothing to file yet: clean\npieces of this kind come here";
    static constexpr float kNothingSeconds = 3.0f;
    static constexpr const char* kNothingName = "NothingToFile";  // the hint's object, under the tray

    std::shared_ptr<engine::Mesh> quad;  // the hint's plate
    std::shared_ptr<engine::Texture> plate;

    void Update() override;

    // The words for a locked drawer that cannot be bought yet; empty when it can (or is open).
    static std::string Reason(const DrawerItem& drawer);

private:
    void HintWhenEmpty(const DrawerItem& drawer);

    std::string m_shown;
    bool m_open = false;
};

}  // namespace content
