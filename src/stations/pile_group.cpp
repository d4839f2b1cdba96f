/*
 * Shows one more piece of the front spot per PileUp call and, once that spot is full, rotates the
 * list so that the emptied last spot becomes the front. PileUp and ClearAll look the pieces up by
 * spot id, so Awake must have recorded them first.
 */
#include "stations/pile_group.h"

#include "play/station_services.h"

void PileGroup::Awake() {
    pileGroups.clear();
    for (const auto& spotRef : 堆放组) {
        engine::GameObject* spot = spotRef.Get();
        if (!spot) continue;
        auto& pieces = pileGroups[spot->Id().index];
        for (int i = 0; i < spot->ChildCount(); ++i)
            pieces.emplace_back(spot->Child(i));
    }
}

void PileGroup::Start() {
    pileNum = 0;
}

std::vector<engine::Ref<engine::GameObject>>& PileGroup::PiecesOf(engine::GameObject* spot) {
    // A spot that was not recorded gets an empty list here, which PileUp treats as full at once.
    return pileGroups[spot->Id().index];
}

void PileGroup::PileUp() {
    if (堆放组.empty() || !堆放组.front()) return;
    engine::GameObject* front = 堆放组.front().Get();
    auto& frontPieces = PiecesOf(front);
    pileNum += 1;
    // With four pieces, calls one to three show pieces 0 to 2 and return; the fourth shows piece 3
    // and goes on to the move.
    if (pileNum - 1 < static_cast<int>(frontPieces.size())) stations::Show(frontPieces[pileNum - 1], true);
    if (pileNum < static_cast<int>(frontPieces.size())) return;

    // Advance: each spot moves to where the next one stands; the last comes round, empty, to the front.
    const size_t n = 堆放组.size();
    const glm::vec3 frontPos = front->GetTransform()->LocalPosition();
    // The last spot must still stand in its old place here, since the spot before it takes that
    // place as its target. Spots A, B, C end up listed as C, A, B.
    for (size_t i = 0; i + 1 < n; ++i) {
        engine::GameObject* spot = 堆放组[i].Get();
        engine::GameObject* next = 堆放组[i + 1].Get();
        if (spot && next)
            stations::TweenLocalMove(spot->GetTransform(), next->GetTransform()->LocalPosition(), 0.5f);
    }
    engine::GameObject* last = 堆放组.back().Get();
    if (last) {
        last->GetTransform()->SetLocalPosition(frontPos);
        for (auto& piece : PiecesOf(last))
            stations::Show(piece, false);
    }
    pileNum = 0;
    engine::Ref<engine::GameObject> lastRef = 堆放组.back();
    堆放组.pop_back();
    堆放组.insert(堆放组.begin(), lastRef);
}

void PileGroup::ClearAll() {
    pileNum = 0;
    for (const auto& spotRef : 堆放组)
        if (engine::GameObject* spot = spotRef.Get())
            for (auto& piece : PiecesOf(spot))
                stations::Show(piece, false);
}
