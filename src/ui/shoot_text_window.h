#pragma once
// Floating earning texts ("+12") that rise from where the money was made. A collected piece shows its text
// at once; a drawer sale queues one text per piece and a green total, released over about two seconds, in
// two columns from 30 pieces on. Text objects come from the pool template "ShootTextItem".
#include <vector>

#include <glm/glm.hpp>

#include "platform/object.h"
#include "tables/game_types.h"
#include "ui/shoot_text_info.h"
#include "ui/shoot_text_queue.h"
#include "ui/window_base.h"

namespace engine {
class GameObject;
}
class TablewareItem;

class ShootTextWindow : public engine::Cloneable<ShootTextWindow, WindowBase> {
public:
    ShootTextQueue waitShootTextGroup;   // left (or only) column
    ShootTextQueue waitShootTextGroup2;  // right column of large sales
    float CreatTime = 0.0f;
    float intervalTime = 0.0f;

    void Open(CloseCallback onClose, const WindowParams& param) override;
    bool OnMessage(UIMsgID msgID, const WindowParams& param) override;
    void Update() override;

    // One collected piece: shown at once (totalPrice is not used).
    void AddText(engine::GameObject* node, int id, int totalPrice, TablewareType kind);
    // A sale of n pieces of the tableware id, one kind per piece, and its total.
    void AddText(int n, engine::GameObject* node, int id, int totalPrice, const std::vector<int>& kinds);
    void CreatText(const ShootTextInfo& info);

    static constexpr const char* kItemTemplate = "ShootTextItem";

    // A text on its way up: where it started (the window's local units), how long it has flown, and how far
    // it was pushed up to stay clear of the texts that came after it.
    struct Flying {
        engine::Ref<engine::GameObject> item;
        glm::vec3 start{0.0f};
        float age = 0.0f;
        float lift = 0.0f;
    };
    const std::vector<Flying>& FlyingTexts() const { return m_flying; }
    // The text's box in the window's local units, centred where it is now.
    static glm::vec4 BoxOf(const engine::GameObject& item);  // x, y centre; z, w half width and height

private:
    void Fly(float dt);
    void MakeRoom(size_t newest);
    std::vector<Flying> m_flying;  // oldest first
    static ShootTextInfo PieceText(glm::vec3 at, const TablewareItem* row, int kind, bool inSale);
    glm::vec3 StartPoint(engine::GameObject* node) const;
};
