#pragma once
// Turns a flat thing that faces -Z (a star, a glow) square to the main camera every frame, so it never shows
// edge-on as a thin line, however the object it hangs from lies.
#include "platform/component.h"
#include "platform/object.h"

namespace content {

class FaceCamera : public engine::Cloneable<FaceCamera> {
public:
    void Update() override;
};

}  // namespace content
