#pragma once
// One disinfection machine with its row of sterilizer ports. Locked machines show a lock with a ring and
// are bought by a two-second press; unlocking hands the machine's ports to play.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/object.h"
#include "platform/pointer.h"

class DisinItem;
class DisinMachine;
class SterilizerItem;

class PlayState;
class DisinfectionItem : public engine::Cloneable<DisinfectionItem>,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    void Awake() override;
    void Update() override;

    void InitItem(const DisinItem* itemData, DisinMachine* disinGroup, int lineNum);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    const DisinItem* m_ItemData = nullptr;
    bool m_Islock = true;
    float longPressTime = 0.0f;
    bool isLongPress = false;
    engine::Material* m_Material = nullptr;  // lock ring: the renderer of m_Lock's first child
    engine::Ref<DisinMachine> DisinGroup;
    engine::Ref<engine::GameObject> ProgressBar;   // "ProgressBar" under m_Lock
    engine::Ref<engine::GameObject> ProgressBack;  // "锁底" under m_Lock
    glm::vec3 barScale{1.0f};
    glm::vec3 backScale{1.0f};
    engine::Ref<engine::GameObject> m_Lock;
    engine::Ref<engine::GameObject> m_GoldNum;
    std::vector<engine::Ref<SterilizerItem>> Sterilizers;  // authored, in port order
    int m_LineNum = 0;

    std::shared_ptr<PlayState> play;  // set with the scene
private:
    void UnlockPorts();
    void SetPortsPressable(bool pressable);
    void CompleteUnlock();
    void RestoreLockScale();
};
