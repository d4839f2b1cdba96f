/*
 * Builds a small stations scene in code and gives the tests handles on it. BootStations starts the
 * game, swaps in the scene made by BuildScene and leaves it ready for presses; the helpers above
 * it make the rails, washers, machines and drawers and wire their components to child objects. All
 * stations share one PlayState, which is handed to the finished tree and to the GameManager. The
 * accessors look objects up by index in the live scene, so what they return must not be kept
 * across a Restart. AddDisinBasket and PlaceOn skip the washing and start a test at the
 * disinfection rail.
 */
#include "stations/stations_fixture.h"

#include <memory>

#include "content/scene_parts.h"
#include "framework/gameobject_pool.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/world.h"
#include "play/blank_item.h"
#include "play/dish_item.h"
#include "play/pile_item.h"
#include "stations/station_button.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"
#include "tables/tableware_kinds.h"

namespace stations_test {

namespace {

using engine::GameObject;

// Every call creates a material of its own, so a ring angle set on one object does not show on
// another. The object is returned so that the call can wrap AddChild.
GameObject* WithMaterial(GameObject* object, const char* shader) {
    object->AddComponent<engine::MeshRenderer>(nullptr, std::make_shared<engine::Material>(shader));
    return object;
}

// The label starts empty, so text found in it later was written by the game code.
GameObject* Label(GameObject* object) {
    object->AddComponent<engine::TextLabel>("");
    return object;
}

// Presses reach an object through its collider, so whatever a test taps or holds needs one.
GameObject* Hit(GameObject* object, glm::vec3 size) {
    object->AddComponent<engine::BoxCollider>(size);
    return object;
}

// The pieces are numbered from 0: with 10 of them, piece0 to piece9.
void AddDisplay(GameObject* pile, const char* name, int pieces) {
    GameObject* display = pile->AddChild(name);
    for (int i = 0; i < pieces; ++i)
        WithMaterial(display->AddChild("piece" + std::to_string(i)), "lit");
}

// Makes one basket that can show any tableware: it carries a pile for each table row, and each
// pile has its dirty, clear and gold displays of ten pieces. It reads the tableware table, so that
// must be loaded first.
std::unique_ptr<GameObject> BasketTemplate() {
    auto basket = GameObject::Make("篓子");
    WithMaterial(basket->AddChild("useBar"), "ring");
    Label(basket->AddChild("m_GoldTxt"));
    basket->AddChild("FlyEffect");
    basket->AddChild("OuterContour");
    WithMaterial(basket->AddChild("body"), "outline");
    WithMaterial(basket->AddChild("body2"), "outline");
    basket->AddChild("wareIcon")->AddComponent<engine::SpriteRenderer>();
    for (const TablewareItem& row : TablewareData::Instance().GetAllItem()) {
        GameObject* pile = basket->AddChild(row.Name + "堆叠");
        AddDisplay(pile, "DirtyObj", 10);
        AddDisplay(pile, "ClearObj", 10);
        AddDisplay(pile, "GoldDirtyObj", 10);
        AddDisplay(pile, "GoldClearObj", 10);
        auto* item = pile->AddComponent<PileItem>();
        // A row name that maps to no kind gives a pile of kind none instead of failing.
        item->m_type = TablewareKindOfName(row.Name).value_or(Tableware::none);
    }
    Hit(basket.get(), glm::vec3(1.0f));
    basket->AddComponent<BasketItem>();
    // The template is handed over switched off, with its children and components complete.
    basket->SetActive(false);
    return basket;
}

std::unique_ptr<GameObject> PieceTemplate(const std::string& name) {
    auto piece = GameObject::Make(name);
    piece->AddChild("FlashEffect");
    WithMaterial(piece->AddChild("wareObj"), "lit");
    WithMaterial(piece->AddChild("goldObj"), "lit");
    piece->AddComponent<DishItem>();
    piece->SetActive(false);
    return piece;
}

// The node sits at x = -6 and its collider is 14 wide with its centre 6 further right, so the
// board reaches from x = -7 to 7 while the baskets' parent stays near the left end.
BlankItem* Rail(GameObject* root, const char* board, const char* baskets, float z) {
    GameObject* b = root->AddChild(board);
    b->GetTransform()->SetLocalPosition({-6.0f, 0.0f, z});
    b->AddComponent<engine::BoxCollider>(glm::vec3(14.0f, 0.1f, 1.5f), glm::vec3(6.0f, 0.0f, 0.0f));
    auto* blank = b->AddComponent<BlankItem>();
    blank->Baskets = b->AddChild(baskets);
    return blank;
}

// Makes a washer with a child object for each part its component refers to; a reference left out
// here would stay empty, as nothing else in the fixture fills it.
DishwasherItem* MakeWasher(GameObject* row, float x) {
    GameObject* w = row->AddChild("Washer");
    w->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
    Hit(w, glm::vec3(3.0f, 1.0f, 2.0f));
    auto* item = w->AddComponent<DishwasherItem>();
    item->moveTarget = w->AddChild("moveTarget");
    item->useBar = WithMaterial(w->AddChild("useBar"), "ring");
    item->lockBar = WithMaterial(w->AddChild("lockBar"), "ring");
    item->m_GoldTxt = Label(w->AddChild("m_GoldTxt"));
    item->lockObj = w->AddChild("lockObj");
    item->Water = w->AddChild("Water");
    item->BrokenEffect = w->AddChild("BrokenEffect");
    // The text hangs under the broken effect, so it is hidden whenever the effect is switched off.
    item->m_BrokenTxt = Label(item->BrokenEffect->AddChild("m_BrokenTxt"));
    item->RepairEffect = w->AddChild("RepairEffect");
    return item;
}

// Makes a machine with its lock and three ports. The lock's ring belongs to the purchase, and each
// port has a ring of its own.
DisinfectionItem* MakeMachine(GameObject* area, float x) {
    GameObject* m = area->AddChild("Machine");
    m->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
    Hit(m, glm::vec3(5.0f, 0.5f, 1.5f));
    GameObject* lock = m->AddChild("Lock");
    WithMaterial(lock->AddChild("Ring"), "ring");
    lock->AddChild("ProgressBar")->GetTransform()->SetLocalScale(glm::vec3(0.5f));
    lock->AddChild("锁底")->GetTransform()->SetLocalScale(glm::vec3(0.7f));
    auto* machine = m->AddComponent<DisinfectionItem>();
    machine->m_Lock = lock;
    machine->m_GoldNum = Label(m->AddChild("GoldNum"));
    for (int k = 0; k < 3; ++k) {
        // All three ports have the same name; PortPath tells them apart by their index among the
        // siblings, so the order in which they are added counts.
        GameObject* port = m->AddChild("Port");
        // The ports stand at x = -2, 0 and 2. Being 1.6 wide, they leave gaps of 0.4, so a tap at
        // the centre of one cannot land on its neighbour.
        port->GetTransform()->SetLocalPosition({-2.0f + 2.0f * static_cast<float>(k), 0.0f, -3.5f});
        Hit(port, glm::vec3(1.6f, 0.5f, 1.6f));
        WithMaterial(port->AddChild("Ring"), "ring");
        auto* s = port->AddComponent<SterilizerItem>();
        s->SmokeObj = port->AddChild("Smoke");
        s->BrokenObj = port->AddChild("Broken");
        Label(s->BrokenObj->AddChild("Count"));
        machine->Sterilizers.emplace_back(s);
    }
    return machine;
}

// A drawer of `slots` slots of one kind; chained slots open one after the other.
DrawerItem* MakeDrawer(GameObject* cabinetObj, Cabint* cabinet, float x, Tableware kind, int slots,
                       bool chained) {
    GameObject* d = cabinetObj->AddChild("Drawer");
    d->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
    Hit(d, glm::vec3(3.0f, 0.2f, 1.5f));
    auto* drawer = d->AddComponent<DrawerItem>();
    drawer->m_cabint = cabinet;
    // The drawer object itself serves as the animated one.
    drawer->ani = d;
    drawer->lockObj = d->AddChild("lockObj");
    Label(drawer->lockObj->AddChild("Price"));
    drawer->lockBar = WithMaterial(d->AddChild("lockBar"), "ring");
    GameObject* sell = d->AddChild("SellBtn");
    sell->GetTransform()->SetLocalPosition({0.0f, 0.5f, -1.5f});
    Hit(sell, glm::vec3(1.2f, 0.3f, 0.8f));
    // The button holds a checked reference, so a click that comes when the drawer is gone does
    // nothing.
    engine::Ref<DrawerItem> drawerRef(drawer);
    sell->AddComponent<StationButton>()->onClick = [drawerRef] {
        if (drawerRef) drawerRef->Sell();
    };
    drawer->SellBtn = sell;
    GameObject* bar = d->AddChild("SpaceBar");
    drawer->spaceBar = bar->AddChild("Fill");
    drawer->spaceBar->AddComponent<engine::SpriteRenderer>();
    drawer->spaceText = Label(d->AddChild("SpaceText"));
    CabintItem* previous = nullptr;
    for (int k = 0; k < slots; ++k) {
        GameObject* s = d->AddChild("Slot");
        // Slots fill rows of two, and k / 2 is a whole-number division: slots 0 and 1 lie at z =
        // 2.5 with x = -1 and 1, slots 2 and 3 at z = 4, slots 4 and 5 at z = 5.5.
        s->GetTransform()->SetLocalPosition(
            {k % 2 == 0 ? -1.0f : 1.0f, 0.0f, 2.5f + 1.5f * static_cast<float>(k / 2)});
        auto* slot = s->AddComponent<CabintItem>();
        slot->m_type = kind;
        slot->m_collider = Hit(s->AddChild("Hit"), glm::vec3(1.0f, 0.3f, 1.0f));
        GameObject* piece = s->AddChild("Piece");
        for (int v = 0; v < 3; ++v)
            WithMaterial(piece->AddChild("v" + std::to_string(v)), "lit");
        slot->m_tableware = piece;
        GameObject* gold = s->AddChild("金Piece");
        for (int v = 0; v < 3; ++v)
            WithMaterial(gold->AddChild("v" + std::to_string(v)), "lit");
        slot->m_Drawer = drawer;
        // In a chained drawer of four, slot 0 points to 1, 1 to 2 and 2 to 3, and the last has no
        // next. Without chaining no slot has one.
        if (chained && previous) previous->m_NextItem = slot;
        previous = slot;
        drawer->FirstObj.emplace_back(slot);
    }
    // The place in this list is the index that Drawer(i) takes, so the order of the MakeDrawer
    // calls matters to the tests.
    cabinet->Drawers.emplace_back(drawer);
    return drawer;
}

}  // namespace

// Starts the game by its normal way in and only then changes scene, so data and services are up
// before BuildScene reads the tables. A fatal assertion here ends only this function: the calling
// test goes on unless it checks for the failure itself.
void StationsFixture::BootStations(const std::vector<Pref>& prefs) {
    Boot(prefs);
    ASSERT_EQ(World().ActiveSceneName(), "GameStart");
    // The stations scene takes the place of the play scene, so the tests know every object's place.
    World().RegisterScene("StationsTest", [this](engine::World&) { BuildScene(); });
    // The new scene is looked for only after a frame has run, and the stations get one more frame
    // before the first press.
    World().LoadScene("StationsTest");
    Driver().Frames(1);
    ASSERT_EQ(World().ActiveSceneName(), "StationsTest");
    ASSERT_NE(GameManager::Instance(), nullptr);
    Driver().Frames(1);
    // Ports of machines that start unlocked wait for the pointer to be lifted once.
    Driver().DownAt({5.0f, 5.0f});
    Driver().Up();
}

// Replaces the whole engine state, so references and pointers taken from the old scene must be
// fetched again.
void StationsFixture::Restart(const std::vector<Pref>& prefs) {
    Shutdown();
    BootStations(prefs);
}

void StationsFixture::Run(float seconds) {
    // Adding 0.5 before the cut to a whole number rounds to the nearest frame: 0.51 seconds are
    // 30.6 frames and give 31, where plain truncation would give 30.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    Driver().Frames(frames);
}

// Templates come first, then the stations, and the GameManager last, because its fields point at
// objects made before it.
void StationsFixture::BuildScene() {
    engine::ResourceStore& resources = Engine().Resources();
    resources.RegisterTemplate("SpawnItem/篓子", BasketTemplate());
    for (const TablewareItem& row : TablewareData::Instance().GetAllItem())
        resources.RegisterTemplate("SpawnItem/" + row.Name, PieceTemplate(row.Name));

    auto root = GameObject::Make("Scene");
    root->AddChild("Pool")->AddComponent<GameobjectPool>();

    GameObject* cam = root->AddChild("Main Camera");
    cam->GetTransform()->SetLocalPosition({0.0f, 30.0f, 0.0f});
    // The camera looks straight down with positive z towards the top of the screen. Being
    // orthographic too, it shows an object at its x and z whatever its height, which keeps the
    // places to press easy to work out.
    cam->GetTransform()->SetLocalRotation(engine::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->orthographic = true;
    camera->orthographicSize = 28.0f;

    // The rails lie at different depths, at z = -17, -7 and 4, so that their 1.5 deep boards do
    // not overlap.
    BlankItem* washRail = Rail(root.get(), "WashRail", "WashBaskets", -17.0f);
    BlankItem* disinRail = Rail(root.get(), "DisinRail", "DisinBaskets", -7.0f);
    BlankItem* cabinetRail = Rail(root.get(), "CabinetRail", "CabinetBaskets", 4.0f);

    // The driver places and scales the row (the inner node) by the number of washer places.
    GameObject* area = root->AddChild("Washers");
    // The fixed offset goes on the outer node, since one set on the inner row would be lost when
    // the row is placed.
    area->GetTransform()->SetLocalPosition({0.0f, 0.0f, -18.0f});
    GameObject* washers = area->AddChild("Row");
    auto* row = washers->AddComponent<WasherMachine>();
    for (int i = 0; i < 3; ++i)
        row->Washers.emplace_back(MakeWasher(washers, -4.0f + 4.0f * static_cast<float>(i)));
    row->ChannelLid = {washers->AddChild("Lid0"), washers->AddChild("Lid1")};

    area = root->AddChild("DisinArea");
    area->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.5f});
    auto* disin = area->AddComponent<DisinMachine>();
    // Two machines of three ports give port numbers 0 to 5; the second machine starts at 3.
    disin->DisinMachines = {MakeMachine(area, -5.0f), MakeMachine(area, 3.0f)};
    disin->DisinEffect = {area->AddChild("Effect1")};
    disin->DisinEffect[0]->SetActive(false);
    // Both arrow buttons keep a checked reference to the area. They differ only in the argument, 0
    // for the right one and 1 for the left.
    engine::Ref<DisinMachine> disinRef(disin);
    GameObject* right = Hit(area->AddChild("Right"), glm::vec3(1.0f));
    right->GetTransform()->SetLocalPosition({8.0f, 0.0f, -1.0f});
    right->AddComponent<StationButton>()->onClick = [disinRef] {
        if (disinRef) disinRef->MoveDisinMachine(0);
    };
    GameObject* left = Hit(area->AddChild("Left"), glm::vec3(1.0f));
    left->GetTransform()->SetLocalPosition({8.0f, 0.0f, 1.0f});
    left->AddComponent<StationButton>()->onClick = [disinRef] {
        if (disinRef) disinRef->MoveDisinMachine(1);
    };
    disin->rightBtn = right;
    disin->leftBtn = left;

    GameObject* cabinetObj = root->AddChild("Cabinet");
    cabinetObj->GetTransform()->SetLocalPosition({0.0f, 0.0f, 9.0f});
    auto* cabinet = cabinetObj->AddComponent<Cabint>();
    cabinet->DrawerAni = cabinetObj;
    // These become drawers 0, 1 and 2. Only the cutlery drawer is chained, so tests have both ways
    // of opening slots at hand.
    MakeDrawer(cabinetObj, cabinet, -5.0f, Tableware::disc, 6, false);
    MakeDrawer(cabinetObj, cabinet, 0.0f, Tableware::cutlery, 4, true);
    MakeDrawer(cabinetObj, cabinet, 5.0f, Tableware::square, 6, false);

    GameObject* game = root->AddChild("GameManager");
    auto* gm = game->AddComponent<GameManager>();
    gm->m_WashBasketParent = washRail->Baskets;
    gm->m_DisinBasketParent = disinRail->Baskets;
    gm->m_CabinetBasketParent = cabinetRail->Baskets;
    gm->m_WasherParent = washers;
    gm->m_WashBlank = washRail;
    gm->m_DisinBlank = disinRail;
    gm->m_CabinetBlank = cabinetRail;
    gm->Cabinet = cabinet;
    // By now area names the disinfection area, no longer the washers' node it was first used for.
    gm->DisinBtn = area;
    auto play = std::make_shared<PlayState>();
    // Runs once the tree is complete, so that everything built above is under the root it is
    // given. A basket made later has to be given the play state separately, as AddDisinBasket
    // does.
    content::GivePlayState(*root, play);
    gm->play = play;
    play->SetView(StationView::Wash);

    // Ownership of the tree passes to the world here, and root is empty afterwards.
    World().Adopt(std::move(root));
}

DishwasherItem& StationsFixture::Washer(int i) {
    return *WasherMachine::Instance()->Washers.at(i);
}

// With three ports to a machine, port 4 is machine 4 / 3 = 1 and its port 4 % 3 = 1.
std::string StationsFixture::PortPath(int i) {
    return MachinePath(i / 3) + "/Port[" + std::to_string(i % 3) + "]";
}

// Takes the number from the play state's list, while PortPath works it out from the scene. PlaceOn
// and RunUntilDone rely on both meaning the same port.
SterilizerItem& StationsFixture::Port(int i) {
    return *Items().SterilizerDic().at(1).at(i);
}

// Reads the area's own list, so locked machines can be reached as well.
DisinfectionItem& StationsFixture::Machine(int i) {
    auto* area = World().FindByPath("Scene/DisinArea")->GetComponent<DisinMachine>();
    return *area->DisinMachines.at(i);
}

Cabint& StationsFixture::Cabinet() {
    return *Game().Cabinet;
}
DrawerItem& StationsFixture::Drawer(int i) {
    return *Cabinet().Drawers.at(i);
}

std::string StationsFixture::BasketPath(const BasketItem& basket) const {
    return basket.GetGameObject()->Path();
}

// Puts a loaded basket straight on the disinfection rail, leaves the game in the disinfection view
// and makes the basket the selected one. It takes the pool and the parent from the running scene,
// so BootStations must have been called.
BasketItem* StationsFixture::AddDisinBasket(int dirtyID, TablewareType look) {
    GameobjectPool* pool = GameobjectPool::me.Get();
    engine::GameObject* obj =
        pool->GetObject(*pool->spawnItemDic.at("篓子"), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    auto* basket = obj->GetComponent<BasketItem>();
    basket->InitItem(TablewareData::Instance().GetItem(dirtyID), nullptr);
    // The look is set after InitItem and before DisinInit, so the basket already has it when it is
    // set up for this rail.
    basket->m_WareType = look;
    // Passing false keeps the local position, so the basket moves along with its new parent
    // instead of holding its place in the world.
    obj->GetTransform()->SetParent(Game().m_DisinBasketParent->GetTransform(), false);
    // The basket comes from the pool after the scene was wired, so it gets the shared state here,
    // before the calls that put it on the rail.
    basket->play = Game().play;
    Items().AddDisinBasket(basket);
    basket->DisinInit();
    Items().SetView(StationView::Disin);
    Items().SetDisinBasketPos();
    // The new basket supplies the next pieces, as if the player had tapped it.
    Items().SelectBasket(basket);
    // The selection is told to both sides: the call above to the play state, this one to the
    // basket itself.
    basket->SelectBasket(true);
    return basket;
}

// The new basket is the selected one, so the tap on the port draws from it. If the tap fails, only
// this helper ends and the test runs on.
void StationsFixture::PlaceOn(int port, int dirtyID, TablewareType look) {
    AddDisinBasket(dirtyID, look);
    ASSERT_TRUE(Driver().Tap(PortPath(port))) << Driver().LastError();
}

void StationsFixture::RunUntilDone(int port) {
    // Gives up after 3600 frames, a minute of play, without reporting anything, so a test must
    // check m_AfterUse itself. A port that is already done costs no frame.
    for (int i = 0; i < 60 * 60 && !Port(port).m_AfterUse; ++i)
        Driver().Frames(1);
}

int StationsFixture::Haptics() const {
    return m_engine->GetHaptics().PulseCount();
}

}  // namespace stations_test
