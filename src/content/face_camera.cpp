#include "content/face_camera.h"

#include "platform/camera.h"
#include "platform/game_object.h"

namespace content {

void FaceCamera::Update() {
    // A -Z-facing quad with the camera's own rotation shows its face to the camera.
    if (const engine::Camera* camera = engine::Camera::Main())
        GetTransform()->SetRotation(camera->GetTransform()->Rotation());
}

}  // namespace content
