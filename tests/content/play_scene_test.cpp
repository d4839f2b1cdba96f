// The play scene as the game boots into it: every object, animation state and material property the
// stations look up, the pool's templates, and the sprites the catalogue names.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/layout.h"
#include "framework/gameobject_pool.h"
#include "framework/resources_manager.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/world.h"
#include "play/basket_item.h"
#include "play/blank_item.h"
#include "play/camera_manager.h"
#include "play/game_manager.h"
#include "play/pile_item.h"
#include "play/play_state.h"
#include "state/station_layout.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/dishwasher_item.h"
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"
#include "stations/washer_machine.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"

namespace {

using engine::GameObject;

// GoogleTest makes a new fixture object for each test, so Boot() runs ahead of every test body.
// The tests then read the scene just as it stands after booting; none of them presses anything or
// advances time itself.
class PlaySceneTest : public testing_support::GameFixture {
protected:
    // This override hides the base set-up, so it has to be called by hand, and before Boot().
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // A path gives the object names from a root downwards, joined by slashes. A missing object
    // shows up as nullptr, so a test that goes on to use the result asserts on it first.
    GameObject* At(const std::string& path) { return World().FindByPath(path); }
};

TEST_F(PlaySceneTest, BootsWithoutContentErrors) {
    EXPECT_EQ(World().ActiveSceneName(), "GameStart");
    // Any error logged by the time Boot() returns fails the test, unless its text contains the
    // window word anywhere in it.
    for (const std::string& e : Engine().LogLines().Errors()) {
        // Windows are authored by the interface; everything else the play scene needs must be there.
        if (e.find("弹窗") != std::string::npos) continue;
        // ADD_FAILURE does not end the test, so one run reports all the remaining errors together.
        ADD_FAILURE() << "error while building the play scene: " << e;
    }
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_TRUE(GameobjectPool::me);
}

// Every name a station finds by path or is handed, as the scene lays them out.
TEST_F(PlaySceneTest, EveryNameThePlayLooksUpExists) {
    // The names that occur once are written out here. The numbered ones are appended by the loops
    // below, whose counters start at 1 because the scene's names do.
    std::vector<std::string> paths = {"Main Camera",
                                      "Cameras/WashCamera",
                                      "Cameras/DisinCamera",
                                      "Cameras/CabinetCamera",
                                      "GameobjectPool",
                                      "CameraManager",
                                      "GameManager",
                                      "WashRail/Board",
                                      "WashRail/Baskets",
                                      "DisinRail/Board",
                                      "DisinRail/Baskets",
                                      "CabinetRail/Board",
                                      "CabinetRail/Baskets",
                                      "WashArea/Washers",
                                      "WashArea/Washers/ChannelLid1",
                                      "WashArea/Washers/ChannelLid2",
                                      "WashArea/DisinBtn",
                                      "DisinStation/DisinMachine",
                                      "DisinStation/rightBtn",
                                      "DisinStation/leftBtn",
                                      "CabinetStation/Cabinet",
                                      "CabinetStation/Cabinet/DoorL",
                                      "CabinetStation/Cabinet/DoorR",
                                      "CabinetStation/Cabinet/Drawers"};
    // Nine washers with eleven children each add 99 paths; for i = 3 the first is
    // "WashArea/Washers/Washer3/Door".
    for (int i = 1; i <= 9; ++i) {
        const std::string w = "WashArea/Washers/Washer" + std::to_string(i) + "/";
        for (const char* child :
             {"Door", "useBar", "lockBar", "m_GoldTxt", "lockObj", "moveTarget", "Water", "BrokenEffect",
              "BrokenEffect/m_BrokenTxt", "RepairEffect", "RepairEffect/Wrench"})
            paths.push_back(w + child);
    }
    // Each machine adds three lock paths and three paths per port. With m = 2 and p = 1 the first
    // port path is "DisinStation/DisinMachine/Machine2/Port1/Ring". The port count comes from the
    // layout constant, so this list follows a change made there.
    for (int m = 1; m <= 8; ++m) {
        const std::string machine = "DisinStation/DisinMachine/Machine" + std::to_string(m) + "/";
        for (const char* child : {"m_Lock/ProgressBar", "m_Lock/锁底", "m_Lock/m_GoldNum"})
            paths.push_back(machine + child);
        for (int p = 1; p <= station_layout::kPortsPerMachine; ++p)
            for (const char* child : {"Ring", "SmokeObj", "BrokenObj/Countdown"})
                paths.push_back(machine + "Port" + std::to_string(p) + "/" + child);
    }
    // These effects sit directly under DisinMachine, beside the machines and not inside one.
    for (int l = 1; l <= 4; ++l)
        paths.push_back("DisinStation/DisinMachine/DisinEffect" + std::to_string(l));
    for (int d = 1; d <= 8; ++d) {
        const std::string drawer = "CabinetStation/Cabinet/Drawers/Drawer" + std::to_string(d) + "/";
        // Slot1 stands for the tray here; the wiring test below goes through the slots that each
        // drawer holds in FirstObj.
        for (const char* child : {"lockObj/lockBar", "lockObj/Price", "SpaceBar/spaceBar", "spaceText",
                                  "SellBtn", "Tray/Slots/Slot1/m_collider"})
            paths.push_back(drawer + child);
    }
    // The check is non-fatal and prints the path, so a single run names all the missing objects at
    // once.
    for (const std::string& p : paths)
        EXPECT_NE(At(p), nullptr) << p;
}

// An object that exists at its path may still not be the one a station holds. This test starts
// from the references in GameManager and follows them to the parts, animators and materials.
TEST_F(PlaySceneTest, StationsAreWiredToTheirParts) {
    GameManager& gm = *GameManager::Instance();
    // These compare object identity, so another object of the same name elsewhere in the scene
    // would not pass.
    EXPECT_EQ(gm.m_WashBasketParent.Get(), At("WashRail/Baskets"));
    EXPECT_EQ(gm.m_DisinBasketParent.Get(), At("DisinRail/Baskets"));
    EXPECT_EQ(gm.m_CabinetBasketParent.Get(), At("CabinetRail/Baskets"));
    EXPECT_EQ(gm.m_WasherParent.Get(), At("WashArea/Washers"));
    // Fatal, because Cabinet is dereferenced further down. The textures on the next line are not
    // used again, so a non-fatal check is enough for them.
    ASSERT_TRUE(gm.m_WashBlank && gm.m_DisinBlank && gm.m_CabinetBlank && gm.Cabinet && gm.DisinBtn);
    EXPECT_TRUE(gm.clearTex && gm.dirtyTex && gm.goldTex && gm.goldDirtyTex);

    // Nine washers in table order, each with its three door states and a ring material with "_Angle".
    ASSERT_EQ(testing_support::ThePlay().WasherItems().size(), 9u);
    for (const auto& washer : testing_support::ThePlay().WasherItems()) {
        ASSERT_TRUE(washer);
        // The animator is taken from the object that ani refers to, not from the washer's own
        // object. Its states are looked up by their exact names, so renaming a clip means changing
        // the name here as well.
        auto* animator = washer->ani->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        for (const char* state : {"新洗碗机开门", "新洗碗机关门", "新洗碗机错误"})
            EXPECT_TRUE(animator->HasState(state));
        EXPECT_TRUE(washer->RepairAni->GetComponent<engine::Animator>()->HasState("扳手动画"));
        ASSERT_NE(washer->m_Material, nullptr);
        ASSERT_NE(washer->m_LockMaterial, nullptr);
        EXPECT_TRUE(washer->m_Material->HasFloat("_Angle"));
    }

    // Four lines of eight ports (two machines each), every port with its ring.
    const auto& lines = testing_support::ThePlay().SterilizerDic();
    // Four lines of two machines make eight, which agrees with the Machine1 to Machine8 paths
    // checked above.
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& [line, ports] : lines) {
        EXPECT_EQ(ports.size(), 2u * station_layout::kPortsPerMachine) << "line " << line;
        for (const auto& port : ports)
            EXPECT_TRUE(port && port->m_Material && port->m_Material->HasFloat("_Angle"));
    }

    // Eight drawers, one per kind, each with an open state named after it on the shared animator.
    Cabint& cabinet = *gm.Cabinet;
    ASSERT_EQ(cabinet.Drawers.size(), 8u);
    // One animator serves all the drawers, and the state name is the name of the drawer's object.
    // Renaming a drawer without renaming its state would break this link.
    auto* drawerAni = cabinet.DrawerAni->GetComponent<engine::Animator>();
    EXPECT_TRUE(cabinet.m_CabintAni->GetComponent<engine::Animator>()->HasState("柜子开门"));
    std::vector<Tableware> kinds;
    for (const auto& drawer : cabinet.Drawers) {
        ASSERT_TRUE(drawer);
        EXPECT_TRUE(drawerAni->HasState(drawer->GetGameObject()->Name()));
        EXPECT_NE(drawer->m_itemData, nullptr) << drawer->GetGameObject()->Name();
        EXPECT_GT(drawer->m_Space, 0);
        kinds.push_back(drawer->m_type);
        for (const auto& slot : drawer->FirstObj) {
            ASSERT_TRUE(slot && slot->m_collider && slot->m_tableware);
            // The gold look is the slot's child "金" + the piece's name.
            EXPECT_NE(slot->GetGameObject()->Find("金" + slot->m_tableware->Name()), nullptr);
        }
    }
    // Sorting puts equal kinds side by side, and unique returns the old end only when it drops
    // nothing. If two of the eight drawers shared a kind, seven values would remain and the
    // iterator would stop one short of the end.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(std::unique(kinds.begin(), kinds.end()), kinds.end());
}

// Cups and cutlery show a variant per piece; the child a stored piece shows is the model of that piece.
// Every part that reads or changes the play state holds the scene's one state, given by the content, and
// every basket in play holds it too: none reaches a state of its own or of another scene.
template <class Part>
int PartsOffTheState(const engine::World& world, const PlayState* play) {
    // Counts the parts of one type, under all the roots, whose state pointer differs by address
    // from the given one. A part with a null pointer counts too, since the caller has already
    // asserted that play is not null.
    int off = 0;
    for (const GameObject* root : world.Roots())
        for (Part* part : root->GetComponentsInChildren<Part>(true))
            if (part->play.get() != play) ++off;
    return off;
}

TEST_F(PlaySceneTest, EveryStationPartSharesTheScenesPlayState) {
    // GameManager's state is the reference that all the others are compared with.
    const PlayState* play = GameManager::Instance()->play.get();
    ASSERT_NE(play, nullptr);
    const engine::World& world = World();
    EXPECT_EQ(PartsOffTheState<BlankItem>(world, play), 0);
    EXPECT_EQ(PartsOffTheState<DishwasherItem>(world, play), 0);
    EXPECT_EQ(PartsOffTheState<WasherMachine>(world, play), 0);
    EXPECT_EQ(PartsOffTheState<SterilizerItem>(world, play), 0);
    EXPECT_EQ(PartsOffTheState<DisinfectionItem>(world, play), 0);
    EXPECT_EQ(PartsOffTheState<DisinMachine>(world, play), 0);
    EXPECT_EQ(PartsOffTheState<Cabint>(world, play), 0);
    EXPECT_EQ(PartsOffTheState<DrawerItem>(world, play), 0);
    EXPECT_EQ(PartsOffTheState<CabintItem>(world, play), 0);
    // Baskets are taken from the state's own wash list and not from a walk of the scene, so this
    // also shows that a listed basket points back to the state that lists it.
    for (const auto& basket : play->WashBasket())
        EXPECT_EQ(basket->play.get(), play) << basket->GetGameObject()->Path();
    // The link must hold both ways: the manager holds the state, and the state names that manager
    // as its scene.
    EXPECT_EQ(play->Scene(), GameManager::Instance());
    EXPECT_EQ(CameraManager::Instance()->play.get(), play);
}

TEST_F(PlaySceneTest, CupAndCutleryVariantsMatchTheTable) {
    struct Case {
        int drawer;
        int dirtyId;
        int child;
    };
    // Each case ties a table id to a child index. In drawer 6 the ids 103, 104 and 105 go with
    // children 0, 1 and 2, but in drawer 5 id 109 is child 0 and 108 is child 1. The index
    // therefore can't be worked out from the order of the ids.
    for (const Case& c :
         {Case{6, 103, 0}, Case{6, 104, 1}, Case{6, 105, 2}, Case{5, 109, 0}, Case{5, 108, 1}}) {
        const TablewareItem* row = TablewareData::Instance().GetItem(c.dirtyId);
        ASSERT_NE(row, nullptr);
        GameObject* piece =
            At("CabinetStation/Cabinet/Drawers/Drawer" + std::to_string(c.drawer) + "/Tray/Slots/Slot1");
        ASSERT_NE(piece, nullptr);
        auto* slot = piece->GetComponent<CabintItem>();
        ASSERT_TRUE(slot && slot->m_tableware);
        GameObject* variant = slot->m_tableware->Child(c.child);
        ASSERT_NE(variant, nullptr);
        // The link between table and model is the name: for Case{6, 104, 1}, child 1 of the piece
        // in Drawer6's Slot1 must be called what row 104 calls it.
        EXPECT_EQ(variant->Name(), row->Name) << "id " << c.dirtyId;
        // Every slot after the first is chained to the next.
        EXPECT_TRUE(slot->m_NextItem);
    }
}

TEST_F(PlaySceneTest, SpawnItemHoldsTheBasketAndEveryPiece) {
    // Templates are checked by two routes: the folder listing collected here, and loading one by
    // its "SpawnItem/" path. A template has to be found by both.
    std::vector<std::string> names;
    for (const GameObject* t : Engine().Resources().LoadAllTemplates("SpawnItem"))
        names.push_back(t->Name());
    auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_TRUE(has("篓子"));
    const GameObject* basket = Engine().Resources().LoadTemplate("SpawnItem/篓子");
    ASSERT_NE(basket, nullptr);
    EXPECT_NE(basket->GetComponent<BasketItem>(), nullptr);
    EXPECT_NE(basket->GetComponent<engine::BoxCollider>(), nullptr);
    for (const char* child :
         {"useBar", "m_GoldTxt", "FlyEffect", "OuterContour", "body", "body2", "wareIcon"})
        EXPECT_NE(basket->Find(child), nullptr) << child;
    for (const char* body : {"body", "body2"}) {
        // The outline and angle properties are looked for on the renderer's first material, index
        // 0, so the order of materials on these objects matters.
        auto* r = basket->Find(body)->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->GetMaterial(0)->HasFloat("_Outline"));
    }
    EXPECT_TRUE(
        basket->Find("useBar")->GetComponent<engine::MeshRenderer>()->GetMaterial(0)->HasFloat("_Angle"));

    // The table drives this loop, so a new row needs its own template, with these three children,
    // and a pile inside the basket named after the row plus "堆叠".
    for (const TablewareItem& row : TablewareData::Instance().GetAllItem()) {
        EXPECT_TRUE(has(row.Name)) << row.Name;
        const GameObject* piece = Engine().Resources().LoadTemplate("SpawnItem/" + row.Name);
        ASSERT_NE(piece, nullptr) << row.Name;
        for (const char* child : {"wareObj", "goldObj", "FlashEffect"})
            EXPECT_NE(piece->Find(child), nullptr);
        // The basket's pile of this piece: four displays with enough pieces for a full cabinet basket.
        const GameObject* pile = basket->Find(row.Name + "堆叠");
        ASSERT_NE(pile, nullptr) << row.Name;
        EXPECT_NE(pile->GetComponent<PileItem>(), nullptr);
        for (const char* display : {"DirtyObj", "ClearObj", "GoldDirtyObj", "GoldClearObj"}) {
            const GameObject* d = pile->Find(display);
            ASSERT_NE(d, nullptr) << row.Name << " " << display;
            // More children than InitialNum are allowed, fewer are not: a row with 12 needs at
            // least 12 under each of the four displays.
            EXPECT_GE(d->ChildCount(), row.InitialNum) << row.Name << " " << display;
        }
    }
}

TEST_F(PlaySceneTest, EveryCatalogueSpriteIsRegistered) {
    ResourcesManager& resources = ResourcesManager::Instance();
    int sprites = 0;
    for (const auto& [name, path] : resources.configMap.Entries()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "Icons/a" is kept and "Other/Icons/a" is skipped.
        if (path.rfind("Icons/", 0) != 0) continue;
        ++sprites;
        EXPECT_NE(resources.Load<engine::Sprite>(name), nullptr) << name;
    }
    // Without a lower bound the loop would also pass on a map with no icon entries. At least 12
    // are required.
    EXPECT_GT(sprites, 11);
    for (const TablewareItem& row : TablewareData::Instance().GetAllItem())
        EXPECT_NE(resources.Load<engine::Sprite>(row.Name + "icon"), nullptr) << row.Name;
}

TEST_F(PlaySceneTest, OpeningLayoutAndCamera) {
    // Two baskets at x 0 and 1.25 on the wash rail, and the wash view on a tall screen widened.
    const auto& wash = testing_support::ThePlay().WashBasket();
    // Fatal, because the next lines index both baskets.
    ASSERT_EQ(wash.size(), 2u);
    EXPECT_FLOAT_EQ(wash[0]->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(wash[1]->GetTransform()->LocalPosition().x, 1.25f);
    engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    // The angle itself is scaled in proportion to height, by 2340 / 1920 = 1.21875, so a base of
    // 40 degrees would become 48.75.
    EXPECT_NEAR(main->fieldOfView, content::layout::kFieldOfView * 2340.0f / 1920.0f, 1e-3f);
}

TEST_F(PlaySceneTest, ADrawersFillTextStaysClearOfItsSellButton) {
    for (const auto& ref : GameManager::Instance()->Cabinet->Drawers) {
        const DrawerItem* drawer = ref.Get();
        ASSERT_NE(drawer, nullptr);
        SCOPED_TRACE(drawer->GetGameObject()->Path());
        engine::GameObject* sell = drawer->SellBtn.Get();
        const auto* box = sell->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // In the drawer's frame, with room for the button's attention pulse.
        const glm::vec3 text = drawer->spaceText->GetTransform()->LocalPosition();
        // The collider's centre is an offset from the button, so it is added to the button's
        // position. Text and button are both children of the drawer, which makes their local
        // positions comparable.
        const glm::vec3 centre = sell->GetTransform()->LocalPosition() + box->center;
        // Half the size would be a factor of 0.5; 0.6 makes the box a fifth larger.
        const glm::vec2 half = glm::vec2(box->size) * 0.6f;
        // The text is treated as a point, and the added 0.3 and 0.12 leave room for its extent.
        // For a box 1.0 wide, text less than 0.6 + 0.3 = 0.9 from the centre is too close in x.
        // Both axes must be too close to fail, and depth is ignored.
        const bool inside =
            std::abs(text.x - centre.x) < half.x + 0.3f && std::abs(text.y - centre.y) < half.y + 0.12f;
        EXPECT_FALSE(inside) << "the fill text at " << text.x << ", " << text.y
                             << " sits under the sell button";
    }
}

}  // namespace
