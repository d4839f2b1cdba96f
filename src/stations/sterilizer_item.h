#pragma once
// One sterilizer port of a disinfection machine. Pressing a free port, or sliding a held finger onto it,
// takes one piece from the selected disinfection basket; a finished piece is collected the same way and
// pays gold and one experience per port. Pieces that need several ports share one group list. An armed
// port breaks half-way through its next piece and loses it unless touched within ten seconds.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "play/station_roles.h"
#include "tables/game_types.h"

class TablewareItem;

class PlayState;
class SterilizerItem : public engine::Cloneable<SterilizerItem>,
                       public engine::IPointerDownHandler,
                       public engine::IPointerEnterHandler,
                       public ISterilizerPort {
public:
    void Awake() override;  // a port starts in a group of its own, also when it was copied from another
    void Start() override;
    void Update() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;

    void PointerEvent();  // the gesture logic for this port
    void CanDisin();      // places a piece from the selected disinfection basket here
    void OnDisin(const TablewareItem* ItemData) override;
    void AfterDisin();
    void SetWareType(TablewareType m_WareType);
    void Malfunction() override;  // arms a breakdown
    void StartBroken();
    void OnBroken();  // the countdown ran out: the piece is lost
    void Maintain();  // repaired

    // The group of this port; a single-port piece has an empty one.
    SterilizerGroup& Group() { return *Sterilizers; }
    // Every port of the group, or this one alone when the group is empty.
    std::vector<SterilizerItem*> GroupOrSelf();

    bool IsFree() const override { return !m_OnUse && !m_Islock; }
    void JoinGroup(std::shared_ptr<SterilizerGroup> group) override { Sterilizers = std::move(group); }
    void HoldDish(engine::GameObject* dish, TablewareType look) override;
    bool CanBreakDown() const override { return !m_Islock && !broke; }

    bool m_Islock = true;
    bool m_AfterUse = false;
    float m_UseTime = 0.0f;
    bool m_OnUse = false;
    int LineNum = 0;
    int Index = 0;
    float MultiplyNum = 1.0f;
    std::shared_ptr<SterilizerGroup> Sterilizers = std::make_shared<SterilizerGroup>();
    engine::Ref<engine::GameObject> SmokeObj;
    engine::Ref<engine::GameObject> BrokenObj;  // its child text label is the countdown
    const TablewareItem* m_ItemData = nullptr;
    bool OnUnlock = false;
    engine::Material* m_Material = nullptr;  // ring of the first child's renderer
    float disinTime = 0.0f;
    bool broke = false;
    bool OnBroke = false;
    float brokeTime = 0.0f;
    engine::Ref<engine::GameObject> dishItem;  // held by the group's first port only
    TablewareType wareType = TablewareType::Normal;
    engine::Ref<engine::GameObject> brokenText;
    int BrokenTime = 0;
    // Collections refused because the cabinet had no room for the piece; the port's look follows it.
    int refusedCollections = 0;
    std::shared_ptr<PlayState> play;  // set with the scene
};
