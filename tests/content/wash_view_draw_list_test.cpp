// What the window would draw of the shipped scene in the wash view, read from the engine's draw list: the
// dishwashers and the main window's texts are there, the cabinet station (out of view) is not.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_list.h"
#include "platform/graphic.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "play/game_manager.h"
#include "stations/cabint.h"
#include "stations/dishwasher_item.h"
#include "stations/washer_machine.h"
#include "support/game_harness.h"
#include "ui/main_window.h"
#include "ui/window_manager.h"

namespace {

class WashViewDrawList : public testing_support::GameFixture {
protected:
    // The materials the scene draws an object's meshes with; rings (`ring: true`) go in as ring quads.
    static std::set<const engine::Material*> Materials(const engine::GameObject& object, bool ring = false) {
        std::set<const engine::Material*> out;
        for (const engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>())
            if (r->IsVisible())
                for (const auto& m : r->materials)
                    if (m && (m->Shader() == "ring") == ring) out.insert(m.get());
        return out;
    }
    // The ring quads of the list's first view (the scene).
    static size_t SceneRingQuads(const engine::DrawList& list) {
        size_t rings = 0;
        const engine::DrawCamera& scene = list.cameras.front();
        for (uint32_t c = scene.firstCommand; c < scene.firstCommand + scene.commandCount; ++c) {
            const engine::DrawCommand& command = list.commands[c];
            if (command.kind != engine::DrawCommand::Kind::Quads) continue;
            for (uint32_t i = command.first; i < command.first + command.count; ++i)
                rings += list.quads[i].shape == engine::QuadShape::Ring;
        }
        return rings;
    }
    static std::set<const engine::Material*> Drawn(const engine::DrawList& list) {
        std::set<const engine::Material*> out;
        for (const engine::DrawMesh& m : list.meshes)
            out.insert(m.material);
        return out;
    }
    // Whether a text run starts at the bottom-left corner the interface gives the text.
    bool TextRunFor(const engine::DrawList& list, const engine::Text* text) {
        for (const engine::CanvasBatch& batch : Engine().Ui().Canvases())
            for (const engine::UiDrawItem& item : batch.items)
                if (item.graphic == text)
                    for (const engine::DrawTextRun& run : list.texts)
                        if (glm::vec2(run.place[3]) == item.corners[0] && run.glyphCount > 0) return true;
        return false;
    }
};

TEST_F(WashViewDrawList, HoldsTheDishwashersAndTheMainWindowTextsButNotTheCabinet) {
    Boot({{"GuideFinishBool", "string", "True"},
          {"NulockCabinetBool", "string", "True"},
          {"IsUnlockCabinetBool", "string", "True"},
          {"GameLevel", "int", "6"}});
    Driver().Frames(130);  // the camera settles on the wash area
    const engine::DrawList& list = m_backend->BuildDrawList(Engine());
    ASSERT_EQ(list.cameras.size(), 2u) << "the scene, then the interface";
    EXPECT_TRUE(list.cameras[0].depthTest);
    EXPECT_FALSE(list.cameras[1].depthTest);

    const std::set<const engine::Material*> drawn = Drawn(list);
    const WasherMachine* machine = WasherMachine::Instance();
    ASSERT_NE(machine, nullptr);
    ASSERT_FALSE(machine->Washers.empty());
    int washersDrawn = 0;
    int washersShown = 0;
    size_t washerRings = 0;
    for (const auto& washer : machine->Washers) {
        // The ones not bought yet stand hidden.
        if (!washer->GetGameObject()->ActiveInHierarchy()) continue;
        ++washersShown;
        washerRings += Materials(*washer->GetGameObject(), true).size();
        const std::set<const engine::Material*> own = Materials(*washer->GetGameObject());
        ASSERT_FALSE(own.empty()) << washer->GetGameObject()->Path();
        bool all = true;
        for (const engine::Material* m : own)
            all = all && drawn.count(m);
        washersDrawn += all;
    }
    // A new player owns the first two, both in the view whole.
    EXPECT_GE(washersShown, 2);
    EXPECT_EQ(washersDrawn, washersShown);
    EXPECT_GT(washerRings, 0u);
    EXPECT_GE(SceneRingQuads(list), washerRings) << "the washers' rings";

    const Cabint* cabinet = GameManager::Instance()->Cabinet.Get();
    ASSERT_NE(cabinet, nullptr);
    const std::set<const engine::Material*> cabinetMaterials = Materials(*cabinet->GetGameObject());
    ASSERT_FALSE(cabinetMaterials.empty());
    for (const engine::Material* m : cabinetMaterials)
        EXPECT_EQ(drawn.count(m), 0u) << "a cabinet mesh is drawn from the wash view";
    EXPECT_GT(list.stats.culled, 0);

    MainWindow* main = WindowManager::Instance().FindWindow<MainWindow>("MainWindow");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(TextRunFor(list, main->m_GoldTxt.Get())) << "the gold amount";
    EXPECT_TRUE(TextRunFor(list, main->m_LevelTxt.Get())) << "the level number";
}

}  // namespace
