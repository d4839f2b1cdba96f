#pragma once
// The UI toolkit: canvases scaled from the 1080x2340 reference, rectangle nodes, images, text, buttons,
// toggles, sliders. This header gathers the toolkit and holds the UiSystem, which lays the nodes out and
// lists what each canvas draws.
//
// For the renderer: after the UI's layout (in the Input and Late phases of every frame; call Refresh() to
// redo it), Canvases() lists the canvases in draw order (ascending sortingOrder), each with its graphics
// back to front (hierarchy order). Every item gives the node's four corners in screen pixels (origin
// bottom-left), the number of screen pixels per local unit and the rectangle's size in local units. Draw
// Image items with their sprite (nullptr: a plain quad), colour, fill and material; Text items with their
// layout (Text::LayoutIn(size), in local units from the bottom-left corner), colour, outline and shadow.
// Canvases draw over the 3D scene.
// Items are borrowed until the end of the frame; skip one whose graphic is no longer alive (IsAlive()).
#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

namespace engine {

class Engine;

struct UiDrawItem {
    const Graphic* graphic = nullptr;    // an Image or a Text (dynamic_cast to tell)
    std::array<glm::vec2, 4> corners{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
    float pixelScale = 1.0f;             // screen pixels per local unit of the node (along its x axis)
    glm::vec2 size{0.0f};                // the node's rectangle in its local units (a Text lays out in it)
};

struct CanvasBatch {
    Canvas* canvas = nullptr;  // the root canvas, or a nested one with overrideSorting
    int sortingOrder = 0;
    float scaleFactor = 1.0f;       // screen pixels per canvas unit
    std::vector<UiDrawItem> items;  // back to front
};

// The local point of the rectangle's plane under the screen point, in the node's local units (relative
// to its pivot). False when the plane is seen edge-on. The point may lie outside the rectangle.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint, glm::vec2& local);
// Whether the screen point is inside the node's rectangle.
bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint);

class UiSystem : public FrameSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    void OnFramePhase(FramePhase phase) override;

    // Lays out every active node of every canvas and rebuilds Canvases().
    void Refresh();
    // Canvases enter and leave the layout as they are enabled and disabled (Canvas does this itself).
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(const Canvas* canvas);
    const std::vector<CanvasBatch>& Canvases() const { return m_batches; }
    // Lays out the text of every listed Text (Text::Layout), as drawing it would: a backend that does not
    // draw calls this in its place, so what tests measure is what a window shows.
    void LayOutListedText();

    // The graphics under the screen point that accept raycasts, topmost first: of the objects under one
    // canvas (nested canvases included), or of every canvas (topmost canvas first). Uses the current
    // layout: call Refresh() first when nodes may have moved.
    std::vector<Graphic*> RaycastCanvas(const Canvas* canvas, glm::vec2 screenPoint) const;
    struct Hit {
        Graphic* graphic;
        Canvas* canvas;
    };
    std::vector<Hit> Raycast(glm::vec2 screenPoint) const;

private:
    enum KindBits : uint8_t { kCanvas = 1, kRect = 2, kGraphic = 4, kText = 8 };
    uint8_t KindOf(const Component& component);
    size_t OpenBatch(Canvas* canvas);
    void CollectNode(GameObject* go, size_t batch, const glm::mat4& parentWorld, const UiRect& parentRect);
    void AddItems(GameObject* go, size_t batch, const glm::mat4& world, const UiRect& rect);

    Engine& m_engine;
    std::vector<Ref<Canvas>> m_canvases;  // enabled, in the order they were enabled
    std::vector<Canvas*> m_roots;         // per refresh: the root canvases in hierarchy order
    std::vector<CanvasBatch> m_batches;
    std::vector<std::vector<UiDrawItem>> m_spareItems;  // item lists kept from earlier refreshes
    // Which of the UI's component kinds a component type is: one dynamic_cast per type for the run.
    std::vector<std::pair<const std::type_info*, uint8_t>> m_kinds;
};

}  // namespace engine
