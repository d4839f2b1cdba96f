#pragma once
// The driver of the play scene "GameStart": builds the opening layout when it is created, opens the play
// windows on its first update, and every frame runs the basket-arrival timer and the two breakdown timers.
// LevelUp() is the one place where experience is added and the level raised. It holds the scene references
// and the scene's PlayState (play/play_state.h), which keeps the play state itself, and the pointer queries.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/mono_singleton.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "platform/texture.h"
#include "ui/station_view.h"

class BlankItem;
class Cabint;
class PlayState;

class GameManager : public MonoSingleton<GameManager> {
public:
    // ---- scene references, set by the scene builder before the tree is adopted
    engine::Ref<engine::GameObject> m_DisinBasketParent;    // disinfection baskets wait under it
    engine::Ref<engine::GameObject> m_WashBasketParent;     // the wash rail's baskets
    engine::Ref<engine::GameObject> m_CabinetBasketParent;  // the cabinet rail's baskets
    engine::Ref<engine::GameObject> m_WasherParent;         // the row of dishwashers; placed at creation
    engine::Ref<BlankItem> m_WashBlank;
    engine::Ref<BlankItem> m_DisinBlank;
    engine::Ref<BlankItem> m_CabinetBlank;
    // The board of a station's rail, by its row (ui/station_view.h); an absent one for None.
    engine::Ref<BlankItem> BlankOf(StationView view) const;

    // ---- the play state, given by the scene builder: created with the scene, shared with what it builds
    std::shared_ptr<PlayState> play;

    engine::Ref<Cabint> Cabinet;  // a station: play reaches it as an ICabinet (play/station_roles.h)
    engine::Ref<engine::GameObject> DisinBtn;  // washed loads fly to it
    std::shared_ptr<engine::Texture> clearTex, dirtyTex, goldTex, goldDirtyTex;

    // ---- scratch state of the pointer queries; callers take results from the return values
    bool forif = false;
    glm::vec3 pos{0.0f};
    engine::PointerEventData pointerEventData;   // the last UI hit test's pointer
    engine::Ref<engine::GameObject> gr;          // the root whose UI was last raycast
    std::vector<engine::RaycastResult> results;  // UI hits of the last test, topmost first; borrowed objects

    void Awake() override;
    void Start() override;
    void Update() override;

    // One experience point; raises the level (and runs its event) when the level's threshold is reached, in
    // one step of the play state.
    // `progress` is added first, in the same step (the main window's level shortcut).
    void LevelUp(float progress = 0.0f);
    // The opening state: pool preloaded, opening baskets on the wash rail, dishwasher row placed.
    void GenerateObject();

    // ---- pointer queries: the mouse on a desktop, touch 0 (and 1) on a handheld
    bool GetClick();        // pressed this frame
    bool GetClickAlways();  // a pointer is down
    bool GetClickUp();      // released this frame
    bool GetMove();
    bool GetDoubleClick();
    bool GetDoubleClickAlways();
    bool GetDoubleClickUp();
    bool ClickLeftScreen();
    bool ClickRightScreen();
    glm::vec3 GetNumPos();  // screen pixels of the pointer; (0, 0, 0) on a handheld without a touch
    glm::vec3 GetPos();     // the pointer on the 1080 x 2340 reference screen
    glm::vec3 GetMousePos();
    glm::vec3 GetHandPos();  // (0, 0, 0) without a touch
    // UI hit tests at the pointer (or at vv). Objects named "miss" are transparent to the single-hit test.
    bool GetTouch(engine::GameObject* examisin, bool getAll, const glm::vec2* vv = nullptr);
    bool GetTouchAnything(engine::GameObject* examisin, const glm::vec2* vv = nullptr);
    engine::GameObject* GetCanvasTouch(engine::GameObject* canvas);
    engine::GameObject* GetCanvasTouch(engine::GameObject* canvas, glm::vec2 vector2);

private:
    glm::vec3 ToReference(glm::vec2 screen) const;
    // Fills results with the UI hits at position that lie under root, topmost first.
    void RaycastUi(engine::GameObject* root, glm::vec2 position);
};
