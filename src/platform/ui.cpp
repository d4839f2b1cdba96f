#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint, glm::vec2& local) {
    if (!rect || !rect->GetTransform()) return false;
    const glm::mat4 toLocal = rect->GetTransform()->WorldToLocal();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(d.z) < 1e-8f) return false;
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

void UiSystem::Refresh() {
    m_batches.clear();
    m_engine.GetWorld().ForEachRoot([this](GameObject* root) { CollectCanvas(root, nullptr, m_batches); });
    std::stable_sort(m_batches.begin(), m_batches.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
        return a.sortingOrder < b.sortingOrder;
    });
}

void UiSystem::CollectCanvas(GameObject* go, CanvasBatch* batch, std::vector<CanvasBatch>& out) {
    if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
    // Batches are addressed by index: `out` grows while the tree is walked.
    size_t index = batch ? static_cast<size_t>(batch - out.data()) : out.size();
    if (Canvas* canvas = go->GetComponent<Canvas>()) {
        if (!canvas->Enabled()) return;  // a disabled canvas hides everything on it
        if (!batch || canvas->overrideSorting) {
            const bool root = canvas->IsRootCanvas();
            if (root) canvas->ApplyRootPose();
            CanvasBatch fresh;
            fresh.canvas = canvas;
            fresh.sortingOrder = canvas->sortingOrder;
            fresh.scaleFactor = canvas->ScaleFactor();
            out.push_back(std::move(fresh));
            index = out.size() - 1;
            batch = &out[index];
        }
    }
    if (batch) {
        // Parents are placed before their children: a child's corners follow its parent's transform.
        if (RectTransform* rect = go->GetComponent<RectTransform>()) {
            rect->ApplyLayout();
            for (const auto& c : go->Components()) {
                auto* graphic = dynamic_cast<Graphic*>(c.get());
                if (!graphic || !graphic->IsAlive() || !graphic->Enabled()) continue;
                const std::array<glm::vec3, 4> world = rect->GetWorldCorners();
                UiDrawItem item;
                item.graphic = graphic;
                for (int i = 0; i < 4; ++i)
                    item.corners[i] = glm::vec2(world[i]);
                const glm::mat4 m = go->GetTransform()->LocalToWorld();
                item.pixelScale = glm::length(glm::vec2(m[0]));
                out[index].items.push_back(item);
            }
        }
    }
    for (size_t i = 0; i < go->Children().size(); ++i)
        CollectCanvas(go->Children()[i].get(), batch ? &out[index] : nullptr, out);
}

std::vector<UiSystem::Hit> UiSystem::Raycast(glm::vec2 screenPoint) const {
    std::vector<Hit> hits;
    for (auto batch = m_batches.rbegin(); batch != m_batches.rend(); ++batch)
        for (auto it = batch->items.rbegin(); it != batch->items.rend(); ++it) {
            auto* g = const_cast<Graphic*>(it->graphic);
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
    for (const Hit& hit : Raycast(screenPoint))
        if (hit.graphic->GetTransform()->IsChildOf(root)) hits.push_back(hit.graphic);
    return hits;
}

}  // namespace engine
