// What a player sees in an open drawer: every filed piece large enough on the screen to tell what it is,
// the cups whole and the knives, spoons and forks more than slivers.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/drawer_reason.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "stations/cabinet_scene_fixture.h"
#include "stations/cabint_item.h"
#include "stations/drawer_item.h"
#include "tables/cabinet_data.h"
#include "tables/cabinet_item.h"
#include "tables/washer_data.h"
#include "tables/washer_item.h"

namespace stations_test {
namespace {

// The screen box (pixels) of the meshes shown under an object, as the main camera sees them.
glm::vec2 ScreenSize(engine::GameObject& piece) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    const engine::Camera* camera = engine::Camera::Main();
    std::vector<engine::GameObject*> open = {&piece};
    while (!open.empty()) {
        engine::GameObject* o = open.back();
        open.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        for (int i = 0; i < o->ChildCount(); ++i)
            open.push_back(o->Child(i));
        const auto* renderer = o->GetComponent<engine::MeshRenderer>();
        if (!renderer || !renderer->mesh) continue;
        const engine::Bounds& b = renderer->mesh->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 p = camera->WorldToScreenPoint(
                o->GetTransform()->TransformPoint(b.Center() + sign * b.Extents()));
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
    }
    return hi - lo;
}

class DrawerLookTest : public CabinetSceneFixture {};

TEST_F(DrawerLookTest, FiledPiecesAreLargeOnScreen) {
    // On the 1080-wide reference screen: twice the pixels of the 540-wide window.
    struct Case {
        int drawer;
        std::vector<int> pieces;  // dirty ids, as the save file keeps them
        float shortSide;          // the least of a piece's width and height on screen
        const char* what;
    };
    const Case cases[] = {
        {kCup, {109, 108, 109, 108}, 50.0f, "cups and goblets"},
        {kCutlery, {103, 104, 105, 103}, 16.0f, "knives, spoons and forks"},
    };
    StartAtCabinet(Inventory({{kCup, cases[0].pieces}, {kCutlery, cases[1].pieces}}, {}));
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDrawer(c.drawer);
        int seen = 0;
        for (const auto& slot : Drawer(c.drawer).FirstObj) {
            CabintItem* cell = slot.Get();
            ASSERT_NE(cell, nullptr);
            engine::GameObject* piece = cell->m_tableware->ActiveInHierarchy() ? cell->m_tableware.Get()
                                        : cell->GoldWare && cell->GoldWare->ActiveInHierarchy()
                                            ? cell->GoldWare.Get()
                                            : nullptr;
            if (!piece) continue;
            ++seen;
            const glm::vec2 size = ScreenSize(*piece);
            EXPECT_GT(std::min(size.x, size.y), c.shortSide) << size.x << " x " << size.y << " px";
        }
        EXPECT_EQ(seen, static_cast<int>(c.pieces.size()));
        CloseDrawer();
    }
}

// Every drawer says where it stands: open, for sale at its price, or what must be bought first.
TEST_F(DrawerLookTest, ALockedDrawerShowsItsPriceOrWhatMustComeFirst) {
    StartAtCabinet(Inventory({}, {}));
    if (HasFatalFailure()) return;
    int reasons = 0;
    for (int i = 0; i < static_cast<int>(CabinetData::Instance().GetAllCount()); ++i) {
        DrawerItem& drawer = Drawer(i);
        SCOPED_TRACE(drawer.GetGameObject()->Name());
        engine::GameObject* price = drawer.GetGameObject()->Find("lockObj/Price");
        engine::GameObject* reason = drawer.GetGameObject()->Find("lockObj/Reason");
        ASSERT_TRUE(price && reason);
        const bool forSale = drawer.islock && CabinetData::Instance().CanUnlock(drawer.m_itemData->DrawerID);
        EXPECT_EQ(price->ActiveInHierarchy(), forSale);
        const bool waits = drawer.islock && !forSale;
        EXPECT_EQ(reason->ActiveInHierarchy(), waits);
        if (!waits) continue;
        ++reasons;
        const std::string words = reason->GetComponent<engine::TextLabel>()->text;
        const WasherItem* washer = WasherData::Instance().GetItem(drawer.m_itemData->UnlockCondition);
        const CabinetItem* before = CabinetData::Instance().GetItem(drawer.m_itemData->Precondition);
        const std::string named = washer && !washer->isUnlock() ? washer->Name : before->Name;
        EXPECT_NE(words.find(named), std::string::npos) << words;
    }
    EXPECT_GT(reasons, 0) << "the shipped cabinet has drawers that wait";
}

// A drawer opened with nothing of its kind on the rail says so; with a basket of its kind waiting it does
// not get in the way.
TEST_F(DrawerLookTest, ADrawerOpenedWithNothingToTakeSaysSo) {
    struct Case {
        const char* what;
        std::vector<basket> rail;
        bool hint;
    };
    const Case cases[] = {
        {"an empty rail", {}, true},
        {"cups waiting, not plates", {{109, 3, 0}}, true},
        {"plates waiting", {{101, 3, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_dataDir = m_dir.Path() / std::to_string(&c - cases);
        StartAtCabinet(Inventory({}, c.rail));
        if (HasFatalFailure()) return;
        OpenDrawer(0);
        engine::GameObject* hint = Drawer(0).GetGameObject()->Find(
            std::string("Tray/") + content::DrawerReason::kNothingName + "/Text");
        EXPECT_EQ(hint != nullptr, c.hint);
        if (hint) {
            EXPECT_EQ(hint->GetComponent<engine::TextLabel>()->text, content::DrawerReason::kNothingText);
            // Face-on to the camera, not lying with the tray.
            EXPECT_GT(
                glm::dot(hint->GetTransform()->Forward(), engine::Camera::Main()->GetTransform()->Forward()),
                0.99f);
            Run(content::DrawerReason::kNothingSeconds + 0.2f);
            EXPECT_EQ(
                Drawer(0).GetGameObject()->Find(std::string("Tray/") + content::DrawerReason::kNothingName),
                nullptr)
                << "and goes by itself";
        }
        Shutdown();
    }
}

}  // namespace
}  // namespace stations_test
