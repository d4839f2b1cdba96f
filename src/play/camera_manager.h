#pragma once
// Switches the view between the three stations (wash area, disinfection area, cabinet) by the priorities of
// their virtual cameras, records the station in view (PlayState::InterfaceNum), resets that station's
// rail and makes sure it has a selected basket. On creation it widens the main camera's field of view on
// screens taller than 9:16, and pillar-boxes the view on screens wider than 9:16; it fits both again
// whenever the screen changes size. The desktop keys 1, 2 and 3 belong to the main window, which also runs
// the guide's steps for its buttons.
#include <memory>

#include <glm/glm.hpp>

#include "framework/mono_singleton.h"
#include "platform/object.h"
#include "ui/station_view.h"

namespace engine {
class VirtualCamera;
}
class PlayState;

class CameraManager : public MonoSingleton<CameraManager> {
public:
    engine::Ref<engine::VirtualCamera> m_WashCamera;  // set with the scene
    engine::Ref<engine::VirtualCamera> m_DisinCamera;
    engine::Ref<engine::VirtualCamera> m_CabinetCamera;
    std::shared_ptr<PlayState> play;  // set with the scene

    // The stations are framed for a 9:16 screen: a taller one shows more above and below them (the
    // widened field of view), a wider one shows them in a centred 9:16 column, as the main window's
    // controls are laid out, since more to the sides would uncover the next station.
    static constexpr float kWidestAspect = 1080.0f / 1920.0f;

    void Awake() override;
    void Update() override;

    void SetWashPriority();
    void SetDisinPriority();
    void SetCabinetPriority();
    // The station's view, by its row (ui/station_view.h); nothing for StationView::None.
    void Show(StationView view);

    // The factor applied to the authored field of view for a screen of w x h pixels (1 up to 9:16).
    static float FieldOfViewScale(int w, int h);

private:
    void SetPriorities(int wash, int disin, int cabinet);
    void FitScreen();

    glm::ivec2 m_fittedScreen{0};  // the screen the main camera was last fitted to; 0: not yet
};
