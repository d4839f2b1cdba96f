#pragma once
// Switches the view between the three stations (wash area, disinfection area, cabinet) by the priorities of
// their virtual cameras, records the station in view (GameManager::InterfaceNum), resets that station's
// rail and makes sure it has a selected basket. On creation it widens the main camera's field of view on
// screens taller than 9:16. The desktop keys 1, 2 and 3 belong to the main window, which also runs the
// guide's steps for its buttons.
#include "framework/mono_singleton.h"
#include "platform/object.h"

namespace engine {
class VirtualCamera;
}

class CameraManager : public MonoSingleton<CameraManager> {
public:
    engine::Ref<engine::VirtualCamera> m_WashCamera;  // set with the scene
    engine::Ref<engine::VirtualCamera> m_DisinCamera;
    engine::Ref<engine::VirtualCamera> m_CabinetCamera;

    void Awake() override;

    void SetWashPriority();
    void SetDisinPriority();
    void SetCabinetPriority();

    // The factor applied to the authored field of view for a screen of w x h pixels (1 up to 9:16).
    static float FieldOfViewScale(int w, int h);

private:
    void SetPriorities(int wash, int disin, int cabinet);
};
