/*
 * Turns ShootText messages into "+amount" texts that rise from a scene object and then go back to
 * the pool. A single piece is shown at once; a sale is queued piece by piece in one or two
 * columns, its total last in the first queue. Each frame Update moves the texts in flight, then,
 * once per interval, puts one text from each queue on screen. m_flying keeps the texts in the
 * order they appeared, which decides who is pushed up when two would cover each other.
 */
#include "ui/shoot_text_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/tween.h"
#include "tables/tableware_data.h"
#include "ui/ui_pool.h"
#include "ui/window_manager.h"

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
// The sale's total is pure green; a deep green rim keeps it readable over the pale cabinet wood.
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kGreenOutline{0.0f, 0.2f, 0.05f, 1.0f};
constexpr int kFontSize = 65;
constexpr int kSingleGoldFontSize = 80;
constexpr glm::vec3 kTotalScale{1.2f, 1.2f, 1.2f};
constexpr int kTwoColumnsFrom = 30;
// Added in the interface's world before the text gets its parent, while kRise is added to local
// positions.
const glm::vec3 kColumnOffset{0.3f, 0.0f, 0.0f};
constexpr float kReleaseSpan = 2.0f;  // seconds over which the first column empties
constexpr float kRiseSeconds = 0.6f;
const glm::vec3 kRise{0.0f, 200.0f, 0.0f};
constexpr float kStackGap = 6.0f;  // between two texts of one column

bool IsGold(int kind) {
    return kind == static_cast<int>(TablewareType::Gold);
}

// The gold product is cut, not rounded: 1.5 times 15 shows as 22. A missing row gives 0, so the
// text still appears, as "+0".
int Amount(const TablewareItem* row, int kind) {
    if (!row) return 0;
    if (!IsGold(kind)) return row->RewardNum;
    return static_cast<int>(row->sellGold * static_cast<float>(row->RewardNum));
}

std::string Plus(int amount) {
    return "+" + std::to_string(amount);
}

}  // namespace

void ShootTextWindow::Open(CloseCallback onClose, const WindowParams& param) {
    WindowBase::Open(std::move(onClose), param);
    ui_pool::Preload(kItemTemplate, 20);
}

bool ShootTextWindow::OnMessage(UIMsgID msgID, const WindowParams& param) {
    if (msgID != UIMsgID::ShootText) return true;
    const int n = window_params::Int(param, 0);
    engine::GameObject* node = window_params::Object(param, 1);
    const int id = window_params::Int(param, 2);
    const int total = window_params::Int(param, 3);
    // The count decides the type of parameter 4: a single kind below 2, a list of kinds from 2 up.
    if (n < 2) {
        AddText(node, id, total, static_cast<TablewareType>(window_params::Int(param, 4)));
    } else {
        static const std::vector<int> kNone;
        const std::vector<int>* kinds = window_params::IntList(param, 4);
        AddText(n, node, id, total, kinds ? *kinds : kNone);
    }
    return true;
}

glm::vec3 ShootTextWindow::StartPoint(engine::GameObject* node) const {
    const glm::vec3 world = node ? node->GetTransform()->Position() : glm::vec3(0.0f);
    return WindowManager::Instance().SceneToUiWorld(world);
}

ShootTextInfo ShootTextWindow::PieceText(glm::vec3 at, const TablewareItem* row, int kind, bool inSale) {
    ShootTextInfo info;
    info.StartPos = at;
    info.TextStr = Plus(Amount(row, kind));
    info.color = IsGold(kind) ? kYellow : kWhite;
    info.Size = IsGold(kind) && !inSale ? kSingleGoldFontSize : kFontSize;
    return info;
}

void ShootTextWindow::AddText(engine::GameObject* node, int id, int /*totalPrice*/, TablewareType kind) {
    const TablewareItem* row = TablewareData::Instance().GetItem(id);
    CreatText(PieceText(StartPoint(node), row, static_cast<int>(kind), false));
}

void ShootTextWindow::AddText(int n, engine::GameObject* node, int id, int totalPrice,
                              const std::vector<int>& kinds) {
    const TablewareItem* row = TablewareData::Instance().GetItem(id);
    const glm::vec3 p = StartPoint(node);
    // The list may be shorter than the count; pieces beyond its end count as kind 0.
    auto kindAt = [&](int i) {
        return i < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(i)] : 0;
    };
    if (n < kTwoColumnsFrom) {
        for (int i = 0; i < n; ++i)
            waitShootTextGroup.Enqueue(PieceText(p, row, kindAt(i), true));
    } else {
        // Rounding up gives the odd piece to the first column: 31 pieces split into 16 and 15.
        // From empty queues, the second column thus runs out before the total is released.
        const int m = n % 2 == 0 ? n : n + 1;
        const int h = m / 2;
        for (int i = 0; i < h; ++i)
            waitShootTextGroup.Enqueue(PieceText(p - kColumnOffset, row, kindAt(i), true));
        for (int i = h; i < n; ++i)
            waitShootTextGroup2.Enqueue(PieceText(p + kColumnOffset, row, kindAt(i), true));
    }
    ShootTextInfo total;
    total.StartPos = p;
    total.TextStr = Plus(totalPrice);
    total.color = kGreen;
    total.outline = kGreenOutline;
    total.Size = kFontSize;
    total.Scale = kTotalScale;
    waitShootTextGroup.Enqueue(std::move(total));
    // The count takes in the total and whatever still waits from an earlier sale: 30 pieces from
    // empty queues make 15 + 1 texts, one release every 0.125 s. With the total just queued, the
    // divisor is never zero.
    intervalTime = kReleaseSpan / static_cast<float>(waitShootTextGroup.Count());
}

void ShootTextWindow::Update() {
    // Moving first lets MakeRoom measure a new text against this frame's positions of the older
    // ones.
    Fly(engine::DeltaTime());
    CreatTime += engine::DeltaTime();
    if (intervalTime > CreatTime) return;
    // Time beyond the interval is dropped, so a long frame still releases at most one text per
    // queue.
    CreatTime = 0.0f;
    if (!waitShootTextGroup.Empty()) {
        CreatText(waitShootTextGroup.Peek());
        waitShootTextGroup.Dequeue();
    }
    if (!waitShootTextGroup2.Empty()) {
        CreatText(waitShootTextGroup2.Peek());
        waitShootTextGroup2.Dequeue();
    }
}

void ShootTextWindow::CreatText(const ShootTextInfo& info) {
    engine::GameObject* item = ui_pool::Spawn(kItemTemplate);
    if (!item) return;
    engine::Transform* t = item->GetTransform();
    t->SetPosition(info.StartPos);
    t->SetParent(GetTransform(), true);
    t->SetLocalScale(info.Scale);
    if (engine::Text* label = item->GetComponentInChildren<engine::Text>(true)) {
        label->color = info.color;
        label->outlineColor = info.outline;
        label->fontSize = info.Size;
        label->text = info.TextStr;
    }
    // Read after parenting, because Fly places the text in its parent's space from this fixed
    // start.
    m_flying.push_back({engine::Ref<engine::GameObject>(item), t->LocalPosition(), 0.0f, 0.0f});
    MakeRoom(m_flying.size() - 1);
}

// Centre in x and y, half width and half height in z and w, with the text's own scale applied.
glm::vec4 ShootTextWindow::BoxOf(const engine::GameObject& item) {
    const engine::Transform* t = item.GetTransform();
    const glm::vec3 p = t->LocalPosition(), scale = t->LocalScale();
    glm::vec2 half(0.0f);
    if (const auto* label = item.GetComponentInChildren<engine::Text>(true)) {
        const auto& layout = label->Layout();
        // The glyphs' block when laid out, else an estimate from the font size.
        half = layout.max.x > layout.min.x
                   ? 0.5f * glm::vec2(layout.max - layout.min)
                   : glm::vec2(0.3f * static_cast<float>(label->fontSize * label->text.size()),
                               0.5f * static_cast<float>(label->fontSize));
        half.y = std::max(half.y, 0.5f * static_cast<float>(label->fontSize));
    }
    return {p.x, p.y, half.x * scale.x, half.y * scale.y};
}

// Texts rise at one steady speed, so once a text is clear of the ones after it, it stays clear. A new text
// pushes up every earlier one it would cover, each above the ones pushed before it: a column of texts
// stacks instead of smearing into one line ("+15+15+15").
void ShootTextWindow::MakeRoom(size_t newest) {
    // Goes from the second newest back to the oldest, so each text is measured against later ones
    // that are already settled.
    for (size_t i = newest; i-- > 0;) {
        engine::GameObject* older = m_flying[i].item.Get();
        if (!older || !older->ActiveSelf()) continue;
        for (size_t j = newest + 1; j-- > i + 1;) {
            const engine::GameObject* newer = m_flying[j].item.Get();
            if (!newer || !newer->ActiveSelf()) continue;
            const glm::vec4 a = BoxOf(*older), b = BoxOf(*newer);
            if (std::abs(a.x - b.x) >= a.z + b.z) continue;
            // The lowest centre at which the earlier text clears the later one. For two unscaled
            // boxes 65 high that is 32.5 + 6 + 32.5 = 71 above the later centre; released 0.125 s
            // earlier, a text has risen about 41.7 and is pushed another 29.3.
            const float clear = b.y + b.w + kStackGap + a.w;
            if (a.y < clear) {
                // Fly rebuilds the position from start, age and lift, so a push kept only in the
                // transform would be lost on the next frame.
                m_flying[i].lift += clear - a.y;
                older->GetTransform()->SetLocalPosition(older->GetTransform()->LocalPosition() +
                                                        glm::vec3(0.0f, clear - a.y, 0.0f));
            }
        }
    }
}

void ShootTextWindow::Fly(float dt) {
    size_t kept = 0;
    for (Flying& f : m_flying) {
        engine::GameObject* item = f.item.Get();
        if (!item || !item->ActiveSelf()) continue;
        f.age += dt;
        if (f.age >= kRiseSeconds) {
            // The entry goes with the item: the pool may hand the same object out again, and a
            // stale entry would move it too.
            ui_pool::Return(item);
            continue;
        }
        item->GetTransform()->SetLocalPosition(f.start + kRise * (f.age / kRiseSeconds) +
                                               glm::vec3(0.0f, f.lift, 0.0f));
        // Compacts in place; kept never passes the element being read, and the order MakeRoom
        // relies on survives.
        m_flying[kept++] = f;
    }
    m_flying.resize(kept);
}
