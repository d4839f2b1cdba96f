#pragma once
// A scrollable basket rail: the board the baskets stand on. A press on the board (or passed through from an
// unlocked basket) starts a drag that moves the container of the rail's baskets along its local x axis,
// between its resting position and a limit that follows the number of baskets of the station in view.
#include <memory>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "ui/station_view.h"

class PlayState;

class BlankItem : public engine::Cloneable<BlankItem>,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    bool OnDrag = false;
    glm::vec3 oriMousePos{0.0f};              // pointer pixels at the last drag step
    engine::Ref<engine::GameObject> Baskets;  // the container that moves; set with the scene
    float Xpos = 0.0f;                        // resting local x: the upper limit
    float maxXPos = 0.0f;                     // lower limit, recomputed before each use
    glm::vec3 StartPos{0.0f};                 // local position of Baskets at creation
    bool AutoMove = false;                    // sliding back into range; drag steps wait
    std::shared_ptr<PlayState> play;          // whose rails it scrolls; set with the scene

    static constexpr float AutoMoveSeconds = 0.2f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Scroll extent in the rail's local units, from the rail of the station in view (not this rail's).
    float GetBasketCount() const;
    // The extent for a rail of that many baskets in that view: none while three fit, else the slots past
    // the third and a margin, so that the last basket comes fully into view.
    static float ScrollExtent(StationView view, size_t baskets);
    // Slides the container back into range after the rail's content shrank.
    void UpdatePos();
    // The container back to its creation position at once.
    void RefreshPos();
};
