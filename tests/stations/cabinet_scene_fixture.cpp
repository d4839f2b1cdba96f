/*
 * Boots the play scene from a chosen save and walks it to the cabinet, then offers the presses and
 * readings that tests build on. The save has to be on disk before Boot, and GameManager must exist
 * before a drawer is looked up. Button paths, sale offers and rail counts come from the driver's
 * JSON dump, while drawers and slots are read from the live Cabinet object.
 */
#include "stations/cabinet_scene_fixture.h"

#include <fstream>
#include <iterator>

#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/configer_manager.h"
#include "state/game_data.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "support/game_harness.h"

namespace stations_test {

const std::vector<testing_support::GameFixture::Pref> CabinetSceneFixture::kPrefs = {
    {"GuideFinishBool", "string", "True"},
    {"NulockCabinetBool", "string", "True"},
    {"IsUnlockCabinetBool", "string", "True"},
    {"CabinetGuideFinishBool", "string", "True"},
    {"GameLevel", "int", "6"},
    {"GoldNum", "int", "0"},
    {"Cabinet_5_isUnlockBool", "string", "True"},
    {"Cabinet_6_isUnlockBool", "string", "True"}};

void CabinetSceneFixture::WriteSave(const PlayerData& saved) {
    // The folder is made first because ofstream does not create one. The stream is a temporary, so
    // it is flushed and closed by the end of its statement, before a following Boot.
    std::filesystem::create_directories(SaveFile().parent_path());
    std::ofstream(SaveFile(), std::ios::binary) << ConfigerManager::Encode(saved);
}

PlayerData CabinetSceneFixture::ReadSave() {
    std::ifstream in(SaveFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PlayerData read;
    // An empty string from Decode means success. EXPECT is used because ASSERT cannot leave a
    // function that returns a value, so after a failure the caller still gets whatever read holds.
    EXPECT_EQ(ConfigerManager::Decode(bytes, read), "") << "the save file reads back";
    return read;
}

std::string CabinetSceneFixture::MainButton(const std::string& field) {
    return Dump()["windows"]["MainWindow"]["buttons"][field]["path"].get<std::string>();
}

void CabinetSceneFixture::StartGame(const PlayerData& saved, const std::vector<Pref>& extraPrefs) {
    WriteSave(saved);
    StartGame(extraPrefs);
}

void CabinetSceneFixture::StartGame(const std::vector<Pref>& extraPrefs) {
    std::vector<Pref> prefs = kPrefs;
    prefs.insert(prefs.end(), extraPrefs.begin(), extraPrefs.end());
    Boot(prefs);
    ASSERT_NE(GameManager::Instance(), nullptr) << "the shipped play scene";
    Run(0.5f);
}

void CabinetSceneFixture::StartAtCabinet(const PlayerData& saved, const std::vector<Pref>& extraPrefs) {
    StartGame(saved, extraPrefs);
    // A failed ASSERT in StartGame leaves just that function; without this check ToCabinet would
    // go on with no GameManager.
    if (!HasFatalFailure()) ToCabinet();
}

void CabinetSceneFixture::RestartAtCabinet() {
    Boot();
    ASSERT_NE(GameManager::Instance(), nullptr) << "the shipped play scene";
    Run(0.5f);
    ToCabinet();
}

void CabinetSceneFixture::ToCabinet() {
    // The cabinet is reached through the disinfection area, as the main window's buttons lead.
    ASSERT_TRUE(Driver().Tap(MainButton("m_DisinRightBtn"))) << Driver().LastError();
    Run(2.5f);
    ASSERT_TRUE(Driver().Tap(MainButton("m_CabinetBtn"))) << Driver().LastError();
    Run(2.5f);  // the camera's blend to the cabinet
    ASSERT_EQ(testing_support::ThePlay().InterfaceNum(), 3);
    ASSERT_EQ(Drawer(kCup).m_type, Tableware::cup);
    ASSERT_EQ(Drawer(kCutlery).m_type, Tableware::cutlery);
}

DrawerItem& CabinetSceneFixture::Drawer(int index) {
    return *GameManager::Instance()->Cabinet->Drawers.at(static_cast<size_t>(index));
}

std::string CabinetSceneFixture::SlotPath(int drawer, int slot) {
    return Drawer(drawer).FirstObj.at(static_cast<size_t>(slot))->m_collider->Path();
}

void CabinetSceneFixture::OpenDrawer(int drawer) {
    ASSERT_TRUE(Driver().Tap(Drawer(drawer).GetGameObject()->Path())) << Driver().LastError();
    ASSERT_TRUE(GameManager::Instance()->Cabinet->isOpen) << "the tap reached the drawer";
    Run(1.0f);
}

void CabinetSceneFixture::CloseDrawer() {
    ASSERT_TRUE(Driver().Tap(MainButton("m_CloseCabtinBtn"))) << Driver().LastError();
    ASSERT_FALSE(GameManager::Instance()->Cabinet->isOpen);
    Run(1.0f);
}

int CabinetSceneFixture::Sell(int drawer) {
    const int before = GameData::GoldNum();
    const nlohmann::json d = DrawerDump(drawer);
    EXPECT_TRUE(d["sell_button"].get<bool>()) << "the sale is offered";
    EXPECT_TRUE(Driver().Tap(d["sell_path"].get<std::string>())) << Driver().LastError();
    // Gold is read right after the tap with no further frames run, so the payment has to be
    // credited by then. Returning the difference keeps the result independent of the gold held
    // before.
    return GameData::GoldNum() - before;
}

std::vector<glm::vec2> CabinetSceneFixture::SlotPoints(int drawer) {
    std::vector<glm::vec2> points;
    for (size_t k = 0; k < Drawer(drawer).FirstObj.size(); ++k) {
        glm::vec2 p(0.0f);
        EXPECT_TRUE(Driver().ScreenPointOf(SlotPath(drawer, static_cast<int>(k)), p)) << Driver().LastError();
        // Pushed even when the lookup failed, so points[k] stays the entry of slot k.
        points.push_back(p);
    }
    return points;
}

void CabinetSceneFixture::TapAt(glm::vec2 point) {
    ASSERT_TRUE(Driver().DownAt(point));
    ASSERT_TRUE(Driver().Up());
}

int CabinetSceneFixture::RailPieces() {
    int pieces = 0;
    // The dump needs a name: before C++23, a range-for over part of a temporary would read it
    // after its destruction. Counts are summed, so two baskets of 6 give 12, not 2.
    const nlohmann::json dump = Dump();
    for (const auto& b : dump["rails"]["cabinet"])
        pieces += b["count"].get<int>();
    return pieces;
}

PlayerData Inventory(const std::vector<std::pair<int, std::vector<int>>>& drawers,
                     const std::vector<basket>& baskets) {
    PlayerData saved;
    for (const auto& [index, ids] : drawers) {
        // Growing on demand lets the drawers come in any order. Index 5 alone yields six records,
        // with 0 to 4 left default; a repeated index overwrites the earlier entry.
        if (saved.Cabint.size() <= static_cast<size_t>(index)) saved.Cabint.resize(index + 1);
        saved.Cabint[index].TablewareID = ids;
        saved.Cabint[index].WareType.assign(ids.size(), 0);
    }
    saved.CabintBasket = baskets;
    return saved;
}

}  // namespace stations_test
