#pragma once
// Screen-space canvases. A root canvas (one with no canvas above it) covers the whole screen: the UI system
// places its Transform at the screen centre with scale ScaleFactor(), so one canvas unit is ScaleFactor()
// screen pixels and every node under it has its world position in screen pixels (z = 0 at the canvas).
// A nested canvas is drawn as part of its parent's unless it sets overrideSorting.
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/rect_transform.h"

namespace engine {

class Canvas final : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;          // higher draws later, on top, and is hit first
    bool overrideSorting = false;  // a nested canvas with its own sortingOrder
    float scaleFactor = 1.0f;      // used when the root canvas has no CanvasScaler

    bool IsRootCanvas() const;
    Canvas* RootCanvas();  // itself when it is a root
    // Screen pixels per canvas unit: the root canvas's CanvasScaler for the current screen size.
    float ScaleFactor() const;
    // The canvas's rectangle in canvas units, centred on its origin (the whole screen for a root canvas).
    UiRect RootRect() const;
    glm::vec2 ScreenSize() const;  // pixels: the engine's screen (1080x2340 without an engine)
    // Puts a root canvas's Transform where the screen is (the UI system calls it before each layout).
    void ApplyRootPose();

    // The UI system lays out and lists only the canvases that are enabled.
    void OnEnable() override;
    void OnDisable() override;
};

class CanvasScaler final : public Cloneable<CanvasScaler, Component> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 2340.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 scales with the width, 1 with the height, between them on a logarithmic scale.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    // Screen pixels per canvas unit on a screen of the given size. Expand keeps the whole reference
    // resolution on screen (the smaller ratio), Shrink fills the screen with it (the larger ratio).
    float ScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace engine
