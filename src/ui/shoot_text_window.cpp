#include "ui/shoot_text_window.h"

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
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr int kFontSize = 65;
constexpr int kSingleGoldFontSize = 80;
constexpr glm::vec3 kTotalScale{1.2f, 1.2f, 1.2f};
constexpr int kTwoColumnsFrom = 30;
const glm::vec3 kColumnOffset{0.3f, 0.0f, 0.0f};
constexpr float kReleaseSpan = 2.0f;  // seconds over which the first column empties
constexpr float kRiseSeconds = 0.6f;
const glm::vec3 kRise{0.0f, 200.0f, 0.0f};

bool IsGold(int kind) {
    return kind == static_cast<int>(TablewareType::Gold);
}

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
    auto kindAt = [&](int i) {
        return i < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(i)] : 0;
    };
    if (n < kTwoColumnsFrom) {
        for (int i = 0; i < n; ++i)
            waitShootTextGroup.Enqueue(PieceText(p, row, kindAt(i), true));
    } else {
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
    total.Size = kFontSize;
    total.Scale = kTotalScale;
    waitShootTextGroup.Enqueue(std::move(total));
    intervalTime = kReleaseSpan / static_cast<float>(waitShootTextGroup.Count());
}

void ShootTextWindow::Update() {
    CreatTime += engine::DeltaTime();
    if (intervalTime > CreatTime) return;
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
        label->fontSize = info.Size;
        label->text = info.TextStr;
    }
    engine::Ref<engine::GameObject> handle(item);
    engine::DoLocalMove(t, t->LocalPosition() + kRise, kRiseSeconds).OnComplete([handle] {
        ui_pool::Return(handle.Get());
    });
}
