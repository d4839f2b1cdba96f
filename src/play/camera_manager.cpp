/*
 * Fits the main camera to the screen and switches play between the three stations. Creation and
 * each frame both go through FitScreen, which changes the camera only when the screen size differs
 * from the last one fitted. A station switch first prepares that station's basket selection and
 * rail position, then raises its virtual camera above the other two, and last records the new view
 * in the play state.
 */
#include "play/camera_manager.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "play/basket_item.h"
#include "play/blank_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"

float CameraManager::FieldOfViewScale(int w, int h) {
    if (w <= 0 || h <= 0) return 1.0f;
    // Integer products, as the layout was authored for 1080 x 1920.
    const long long wide = static_cast<long long>(w), high = static_cast<long long>(h);
    // The screen's height once scaled to a width of 1080, never below 1920. For 1080 x 2340,
    // 2527200 exceeds 2073600, so the height is 2340 and the factor 2340 / 1920 = 1.21875.
    const float height =
        high * 1080 > wide * 1920 ? static_cast<float>(high * 1080) / static_cast<float>(wide) : 1920.0f;
    return height / 1920.0f;
}

void CameraManager::Awake() {
    Register();
    FitScreen();
}

void CameraManager::Update() {
    FitScreen();
}

void CameraManager::FitScreen() {
    const glm::ivec2 screen = engine::Engine::Get().GetInput().ScreenSize();
    if (screen == m_fittedScreen) return;
    engine::Camera* camera = engine::Camera::Main();
    // Leaving before m_fittedScreen is set makes the next Update try again, so a main camera that
    // appears late is still fitted.
    if (!camera) return;
    camera->maxAspect = kWidestAspect;
    // A resized window takes back the widening of the old size, so that any number of resizes leaves the
    // authored field of view times the factor of the current screen.
    const float before = m_fittedScreen.x > 0 ? FieldOfViewScale(m_fittedScreen.x, m_fittedScreen.y) : 1.0f;
    camera->fieldOfView *= FieldOfViewScale(screen.x, screen.y) / before;
    m_fittedScreen = screen;
}

void CameraManager::SetPriorities(int wash, int disin, int cabinet) {
    if (m_WashCamera) m_WashCamera->SetPriority(wash);
    if (m_DisinCamera) m_DisinCamera->SetPriority(disin);
    if (m_CabinetCamera) m_CabinetCamera->SetPriority(cabinet);
}

// Without a play state only the camera priorities change; the other two station setters behave the
// same.
void CameraManager::SetWashPriority() {
    if (play) play->SelectFirstWashBasket();
    GameManager* game = play ? play->Scene() : nullptr;
    if (game && game->m_WashBlank) game->m_WashBlank->RefreshPos();
    SetPriorities(1, 0, 0);
    if (play) play->SetView(StationView::Wash);
}

void CameraManager::SetDisinPriority() {
    if (play) play->SetDisinBasketPos();
    GameManager* game = play ? play->Scene() : nullptr;
    if (game && game->m_DisinBlank) game->m_DisinBlank->RefreshPos();
    SetPriorities(0, 1, 0);
    if (play) play->SetView(StationView::Disin);
}

void CameraManager::SetCabinetPriority() {
    if (play) play->SetCabinetBasketPos();
    GameManager* game = play ? play->Scene() : nullptr;
    if (game && game->m_CabinetBlank) game->m_CabinetBlank->RefreshPos();
    SetPriorities(0, 0, 1);
    if (play) play->SetView(StationView::Cabinet);
}

void CameraManager::Show(StationView view) {
    switch (view) {
        case StationView::Wash:
            return SetWashPriority();
        case StationView::Disin:
            return SetDisinPriority();
        case StationView::Cabinet:
            return SetCabinetPriority();
        case StationView::None:
            return;
    }
}
