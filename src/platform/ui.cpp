/*
 * Builds the list of what each canvas draws and answers hit tests from that same list. Refresh
 * picks the root canvases, puts them in hierarchy order and walks each tree once, laying out nodes
 * and appending their graphics to a batch, then orders the batches by sortingOrder. Raycasts and
 * text layout read the stored batches, so they are only as current as the last Refresh.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint, glm::vec2& local) {
    if (!rect || !rect->GetTransform()) return false;
    const glm::mat4 toLocal = rect->GetTransform()->WorldToLocal();
    // The screen point is treated as a line along the screen's z axis. With w = 1 the point takes
    // the matrix's translation; with w = 0 the direction does not.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(d.z) < 1e-8f) return false;
    // Slides along the line to local z = 0. With o = (10, 5, 4) and d = (0.5, 0, 1) the factor is
    // -4, which gives (8, 5). On a false return the output is left unwritten.
    local = glm::vec2(o + d * (-o.z / d.z));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->Rect().Contains(local);
}

UiSystem::UiSystem(Engine& engine) : m_engine(engine) {
    engine.GetWorld().AddSystem(this);
}

UiSystem::~UiSystem() = default;

void UiSystem::OnFramePhase(FramePhase phase) {
    // Input: after pointer dispatch (whose hit tests refresh for themselves), so Update reads a current
    // layout. Late: the pass the renderer draws from, after every behaviour and tween has moved the nodes.
    if (phase == FramePhase::Input || phase == FramePhase::Late) Refresh();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // A canvas listed twice would become a root twice and have its graphics drawn twice.
    for (const Ref<Canvas>& r : m_canvases)
        if (r.Get() == canvas) return;
    m_canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(const Canvas* canvas) {
    // A canvas being destroyed already reads as absent: stale handles go with it.
    std::erase_if(m_canvases, [canvas](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
}

uint8_t UiSystem::KindOf(const Component& component) {
    // typeid on a reference to a polymorphic object gives its run-time type, so one entry serves
    // every component of that class. Types that match nothing are stored as 0 and also skip the
    // casts next time. The bits combine: a Text is a Graphic too, so it gets 4 | 8 = 12.
    const std::type_info* type = &typeid(component);
    for (const auto& [t, kind] : m_kinds)
        if (t == type) return kind;
    uint8_t kind = 0;
    if (dynamic_cast<const Canvas*>(&component)) kind |= kCanvas;
    if (dynamic_cast<const RectTransform*>(&component)) kind |= kRect;
    if (dynamic_cast<const Graphic*>(&component)) kind |= kGraphic;
    if (dynamic_cast<const Text*>(&component)) kind |= kText;
    m_kinds.emplace_back(type, kind);
    return kind;
}

void UiSystem::Refresh() {
    // The item lists keep their storage from one refresh to the next.
    for (CanvasBatch& batch : m_batches) {
        batch.items.clear();
        m_spareItems.push_back(std::move(batch.items));
    }
    // References into Canvases() taken before this point are no longer valid.
    m_batches.clear();

    World& world = m_engine.GetWorld();
    m_roots.clear();
    for (const Ref<Canvas>& ref : m_canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->Enabled()) continue;
        const GameObject* go = canvas->GetGameObject();
        // Nested canvases are left out because the walk from their root reaches them; taken as
        // roots as well, they would be listed twice.
        if (!go || !go->IsAlive() || !go->ActiveInHierarchy() || !canvas->IsRootCanvas()) continue;
        m_roots.push_back(canvas);
    }
    // m_canvases is in enabling order, so an insertion sort restores hierarchy order, which later
    // decides between equal sorting orders.
    for (size_t i = 1; i < m_roots.size(); ++i)
        for (size_t j = i;
             j > 0 && world.HierarchyBefore(m_roots[j]->GetGameObject(), m_roots[j - 1]->GetGameObject());
             --j)
            std::swap(m_roots[j], m_roots[j - 1]);

    for (Canvas* root : m_roots) {
        // The pose goes on before LocalToWorld is read, since that matrix is passed down the whole
        // subtree.
        root->ApplyRootPose();
        const size_t batch = OpenBatch(root);
        GameObject* go = root->GetGameObject();
        const glm::mat4 world = go->GetTransform()->LocalToWorld();
        const UiRect rect = root->RootRect();
        // The root's own graphics are added before its children's, which puts them behind.
        if (go->GetComponent<RectTransform>()) AddItems(go, batch, world, rect);
        for (size_t i = 0; i < go->Children().size(); ++i)
            CollectNode(go->Children()[i].get(), batch, world, rect);
    }
    // Stable: equal sorting orders keep the hierarchy's order.
    for (size_t i = 1; i < m_batches.size(); ++i)
        for (size_t j = i; j > 0 && m_batches[j - 1].sortingOrder > m_batches[j].sortingOrder; --j)
            std::swap(m_batches[j], m_batches[j - 1]);
}

size_t UiSystem::OpenBatch(Canvas* canvas) {
    CanvasBatch fresh;
    fresh.canvas = canvas;
    fresh.sortingOrder = canvas->sortingOrder;
    fresh.scaleFactor = canvas->ScaleFactor();
    if (!m_spareItems.empty()) {
        fresh.items = std::move(m_spareItems.back());
        m_spareItems.pop_back();
    }
    m_batches.push_back(std::move(fresh));
    // An index, not a reference: a nested canvas may open another batch during the walk, and
    // growing the vector can move its elements.
    return m_batches.size() - 1;
}

// One walk lays the subtree out and lists its graphics: each node is placed in its parent's rectangle,
// handed down with the parent's world matrix, instead of climbing to its canvas for them.
void UiSystem::CollectNode(GameObject* go, size_t batch, const glm::mat4& parentWorld,
                           const UiRect& parentRect) {
    if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    // The first live component of each kind counts; later ones are ignored.
    for (const auto& c : go->Components()) {
        if (!c->IsAlive()) continue;
        const uint8_t kind = KindOf(*c);
        if ((kind & kCanvas) && !canvas) canvas = static_cast<Canvas*>(c.get());
        if ((kind & kRect) && !rect) rect = static_cast<RectTransform*>(c.get());
    }
    if (canvas) {
        if (!canvas->Enabled()) return;  // a disabled canvas hides everything on it
        // batch is this call's own copy, so the switch holds for this node and its descendants
        // while siblings stay in the parent's batch. Without overrideSorting a nested canvas draws
        // in place, in hierarchy order.
        if (canvas->overrideSorting) batch = OpenBatch(canvas);
    }
    // Children of a node without a layout see a zero rectangle.
    UiRect own{};
    if (rect) {
        // Layout must come before LocalMatrix is read below, so that the matrix includes the
        // placement.
        rect->ApplyLayoutIn(parentRect);
        own = rect->RectIn(parentRect);
    }
    const glm::mat4 world = parentWorld * go->GetTransform()->LocalMatrix();
    if (rect) AddItems(go, batch, world, own);
    for (size_t i = 0; i < go->Children().size(); ++i)
        CollectNode(go->Children()[i].get(), batch, world, own);
}

void UiSystem::AddItems(GameObject* go, size_t batch, const glm::mat4& world, const UiRect& rect) {
    bool placed = false;
    UiDrawItem item;
    for (const auto& c : go->Components()) {
        if (!c->IsAlive() || !(KindOf(*c) & kGraphic)) continue;
        auto* graphic = static_cast<Graphic*>(c.get());
        if (!graphic->Enabled()) continue;
        // Corners are worked out once, at the first enabled graphic, and shared by the node's
        // others; a node with nothing to draw skips the work.
        if (!placed) {
            const glm::vec3 local[4] = {glm::vec3(rect.x, rect.y, 0.0f),
                                        glm::vec3(rect.x, rect.y + rect.height, 0.0f),
                                        glm::vec3(rect.x + rect.width, rect.y + rect.height, 0.0f),
                                        glm::vec3(rect.x + rect.width, rect.y, 0.0f)};
            // A rectangle at (-50, -20) sized 100 x 40, under scale 2 and translation (300, 200),
            // gets its bottom-left corner at (200, 160) and its top-right at (400, 240).
            for (int i = 0; i < 4; ++i)
                item.corners[i] = glm::vec2(glm::vec3(world * glm::vec4(local[i], 1.0f)));
            // Column 0 is the local x axis in screen space. Only its x and y count, so a node
            // turned 60 degrees about y reports half its scale.
            item.pixelScale = glm::length(glm::vec2(world[0]));
            item.size = rect.Size();
            placed = true;
        }
        item.graphic = graphic;
        m_batches[batch].items.push_back(item);
    }
}

void UiSystem::LayOutListedText() {
    // Uses the size stored with each item, so the layout matches the listed rectangle. IsAlive is
    // checked before KindOf because a graphic may have been destroyed since the refresh.
    for (const CanvasBatch& batch : m_batches)
        for (const UiDrawItem& item : batch.items)
            if (item.graphic->IsAlive() && (KindOf(*item.graphic) & kText))
                static_cast<const Text*>(item.graphic)->LayoutIn(item.size);
}

std::vector<UiSystem::Hit> UiSystem::Raycast(glm::vec2 screenPoint) const {
    std::vector<Hit> hits;
    // Batches and items are stored back to front, so walking both in reverse yields the topmost
    // graphic first.
    for (auto batch = m_batches.rbegin(); batch != m_batches.rend(); ++batch)
        for (auto it = batch->items.rbegin(); it != batch->items.rend(); ++it) {
            auto* g = const_cast<Graphic*>(it->graphic);
            // These flags are read now, not at the last refresh, so a graphic disabled since then
            // is already passed over.
            if (g->IsAlive() && g->raycastTarget && g->IsActiveAndEnabled() &&
                g->ContainsScreenPoint(screenPoint))
                hits.push_back({g, batch->canvas});
        }
    return hits;
}

std::vector<Graphic*> UiSystem::RaycastCanvas(const Canvas* canvas, glm::vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    if (!canvas || !canvas->IsAlive()) return hits;
    const Transform* root = canvas->GetTransform();
    // Filtered by hierarchy, not by hit.canvas, because a nested canvas with overrideSorting has a
    // batch of its own. The topmost-first order is kept.
    for (const Hit& hit : Raycast(screenPoint))
        if (hit.graphic->GetTransform()->IsChildOf(root)) hits.push_back(hit.graphic);
    return hits;
}

}  // namespace engine
