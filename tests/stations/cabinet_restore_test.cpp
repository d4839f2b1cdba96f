// A save file asks the shipped cabinet for more than it can hold, or for what it cannot hold at all: the
// game starts with what fits, clamps or drops the rest, and says so for every piece, naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "play/play_state.h"
#include "stations/cabinet_scene_fixture.h"

namespace stations_test {
namespace {

// The error lines about the save file's contents.
std::vector<std::string> SaveErrors(const nlohmann::json& dump) {
    // Keeps just the lines that name the save file, so an error from elsewhere in the scene does
    // not upset the exact counts checked below.
    std::vector<std::string> lines;
    for (const auto& e : dump["errors"])
        if (e.get<std::string>().find("Inventory.txt: ") != std::string::npos) lines.push_back(e);
    return lines;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Replaces all the looks of one drawer and may leave fewer looks than pieces, which is how a piece
// without a look is made. at() throws if the record does not exist.
PlayerData WithTypes(PlayerData data, int drawer, std::vector<int> types) {
    data.Cabint.at(drawer).WareType = std::move(types);
    return data;
}

// One saved inventory and what must come of it, both on screen and in the next save.
struct RestoreCase {
    const char* name;
    PlayerData saved;
    std::vector<CabinetSceneFixture::Pref> prefs;
    // A 0 is an empty slot. A refused piece leaves its slot empty and the later ones do not move
    // up: 109, 101, 999, 108 comes back as 109, 0, 0, 108.
    std::vector<std::pair<int, std::vector<int>>> slots;  // drawer index -> the piece of each slot
    // Counts pieces, not baskets. In the last case only the basket of two with the unknown look
    // survives, which gives 2.
    int railPieces;
    // The number of entries must equal the number of save errors, so a message too many fails as
    // well. The messages count drawers and slots from one: index 1 reads as Drawer2.
    std::vector<std::string> reported;  // one fragment per error line expected
    // Drawer records the cabinet did not show (closed, locked, beyond its drawers): the save keeps them as
    // they were read, so that a store that lost its flags costs no piece.
    std::vector<int> keptAsSaved = {};
};

// Parentheses matter here: braces would make a list of the two numbers n and id.
std::vector<int> Repeat(int id, int n) {
    return std::vector<int>(n, id);
}

const std::vector<RestoreCase>& Cases() {
    static const std::vector<RestoreCase> cases = {
        {"FifteenPiecesIntoTenSlots",
         Inventory({{kCup, Repeat(109, 15)}}, {}),
         {},
         {{kCup, Repeat(109, 10)}},
         0,
         {"Drawer5 has 10 slots: 5 saved pieces beyond them dropped"}},
        {"PiecesOfAnotherKindOrOfNoRow",
         Inventory({{kCup, {109, 101, 999, 108}}}, {}),
         {},
         {{kCup, {109, 108, 0, 0, 0, 0, 0, 0, 0, 0}}},
         0,
         {"Drawer5 saved piece 2: 101 is not a cup; dropped",
          "Drawer5 saved piece 3: 999 is not in the tableware table; dropped"}},
        {"LooksOutOfRange",
         WithTypes(Inventory({{kCup, {109, 108, 109}}}, {}), kCup, {7, 1}),
         {},
         {{kCup, {109, 108, 109, 0, 0, 0, 0, 0, 0, 0}}},
         0,
         {"Drawer5 saved piece 1: 109 has look 7; kept as a normal piece",
          "Drawer5 saved piece 3: 109 has no look; kept as a normal piece"}},
        {"ALockedDrawer",
         Inventory({{1, {102, 102}}}, {}),
         {},
         {{1, Repeat(0, 10)}},
         0,
         {"Drawer2 is locked: its 2 saved pieces are shown once it is bought, and the save keeps them until "
          "then"},
         {1}},
        {"MoreDrawersThanTheCabinetHas",
         Inventory({{kCup, {109}}, {9, {101, 0, 101}}}, {}),
         {},
         {{kCup, {109, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
         0,
         {"10 drawers saved for a cabinet of 8: the 2 pieces of the others are not shown, and the save keeps "
          "them"},
         {9}},
        {"DrawersWhileTheCabinetIsClosed",
         Inventory({{0, {101, 101}}, {kCup, {109}}}, {}),
         {{"NulockCabinetBool", "string", "False"}},
         {{0, Repeat(0, 10)}, {kCup, Repeat(0, 10)}},
         0,
         {"the cabinet is not open: 3 saved drawer pieces are shown when it opens, and the save keeps them "
          "until "
          "then"},
         {0, kCup}},
        {"BasketsOfNoRowNoLookOrNoCount",
         Inventory({}, {{999, 3, 0}, {109, 2, 5}, {109, -4, 0}, {108, 0, 0}}),
         {},
         {},
         2,
         {"cabinet baskets of a tableware that is not in the table: 3 pieces dropped (saved baskets: 1",
          "cabinet baskets with an unknown wareType: 2 pieces kept as normal pieces",
          "cabinet baskets with a negative count skipped (saved baskets: 1, the first: basket 2"}},
    };
    return cases;
}

// GoogleTest finds this by name when it prints a parameter; without it a failure would show the
// raw bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class CabinetRestore : public CabinetSceneFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(CabinetRestore, KeepsWhatFitsAndReportsTheRest) {
    const RestoreCase& c = GetParam();
    StartGame(c.saved, c.prefs);
    if (HasFatalFailure()) return;
    const nlohmann::json dump = Dump();
    for (const auto& [drawer, pieces] : c.slots) {
        EXPECT_EQ(dump["drawers"][drawer]["slot_pieces"], pieces) << "drawer " << drawer;
        int filled = 0;
        for (int id : pieces)
            filled += id != 0;
        EXPECT_EQ(dump["drawers"][drawer]["filled"], filled);
    }
    int rail = 0;
    for (const auto& b : dump["rails"]["cabinet"]) {
        rail += b["count"].get<int>();
        EXPECT_FALSE(b["gold"].get<bool>()) << "an unknown look comes back normal";
    }
    EXPECT_EQ(rail, c.railPieces);
    const std::vector<std::string> reported = SaveErrors(dump);
    for (const std::string& fragment : c.reported)
        EXPECT_TRUE(Mentions(reported, fragment))
            << "reported: " << fragment << "\nerrors: " << dump["errors"];
    EXPECT_EQ(reported.size(), c.reported.size()) << dump["errors"];

    // The next save holds what the game holds, and reads back without a word.
    Shutdown();
    const PlayerData resaved = ReadSave();
    for (int drawer : c.keptAsSaved) {
        ASSERT_GT(resaved.Cabint.size(), static_cast<size_t>(drawer));
        EXPECT_EQ(resaved.Cabint[drawer].TablewareID, Compacted(c.saved.Cabint.at(drawer)).TablewareID)
            << "drawer " << drawer;
    }
    for (const auto& [drawer, pieces] : c.slots) {
        if (std::find(c.keptAsSaved.begin(), c.keptAsSaved.end(), drawer) != c.keptAsSaved.end()) continue;
        size_t used = pieces.size();
        while (used > 0 && pieces[used - 1] == 0)
            --used;
        const std::vector<int> kept(pieces.begin(), pieces.begin() + static_cast<long>(used));
        ASSERT_GT(resaved.Cabint.size(), static_cast<size_t>(drawer));
        EXPECT_EQ(resaved.Cabint[drawer].TablewareID, kept);
    }
}

// GoogleTest accepts only letters, digits and underscores here, and no name twice, so a new case
// needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Saves, CabinetRestore, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

using CabinetRestoreBounds = CabinetSceneFixture;

TEST_F(CabinetRestoreBounds, AnAbsurdBasketCountFillsTheRailAndNoMore) {
    // Seven pieces of a six-piece kind come back as two baskets; two billion fill the rail and stop.
    StartGame(Inventory({}, {{109, 7, 0}, {109, 2147483647, 0}}));
    if (HasFatalFailure()) return;
    const nlohmann::json dump = Dump();
    const auto& rail = dump["rails"]["cabinet"];
    ASSERT_EQ(rail.size(), PlayState::kCabinetRailSlots);
    EXPECT_EQ(rail[0]["count"], 6);
    int pieces = 0;
    for (const auto& b : rail) {
        EXPECT_EQ(b["count"], 6);
        pieces += b["count"].get<int>();
    }
    const int kept = pieces - 7;
    const std::vector<std::string> reported = SaveErrors(dump);
    ASSERT_EQ(reported.size(), 1u) << dump["errors"];
    const std::string rest = std::to_string(2147483647LL - kept);
    EXPECT_TRUE(Mentions(reported, "the cabinet rail holds at most 100 baskets: " + rest +
                                       " saved pieces wait for room (CabinetWaiting)"))
        << reported[0];
    EXPECT_EQ(dump["prefs"]["CabinetWaiting"], "109:0:" + rest);

    Shutdown();
    const PlayerData resaved = ReadSave();
    EXPECT_EQ(resaved.CabintBasket.size(), PlayState::kCabinetRailSlots) << "the rail is what is saved";
}

TEST_F(CabinetRestoreBounds, AnOlderSaveWithGapsReadsWithoutLoss) {
    // An older build kept an empty slot's place as piece 0 (look 0): its pieces fill from the first slot,
    // each with its own look, and the next save lists them as the file's contract says.
    PlayerData old = Inventory({{kCup, {0, 109, 0, 0, 108, 109}}, {kCutlery, {0, 0, 104}}}, {});
    old.Cabint[kCup].WareType = {0, 1, 0, 0, 0, 1};
    StartGame(old);
    if (HasFatalFailure()) return;
    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump["drawers"][kCup]["slot_pieces"], (std::vector<int>{109, 108, 109, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(dump["drawers"][kCutlery]["filled"], 1);
    EXPECT_EQ(Drawer(kCup).SellGoldNum, 2 * 3 * 20 + 25) << "two gold cups and a normal glass";
    EXPECT_TRUE(SaveErrors(dump).empty()) << dump["errors"];

    Shutdown();
    const PlayerData resaved = ReadSave();
    ASSERT_GT(resaved.Cabint.size(), static_cast<size_t>(kCutlery));
    EXPECT_EQ(resaved.Cabint[kCup].TablewareID, (std::vector<int>{109, 108, 109}));
    EXPECT_EQ(resaved.Cabint[kCup].WareType, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(resaved.Cabint[kCutlery].TablewareID, (std::vector<int>{104}));
    EXPECT_EQ(resaved.Cabint[kCutlery].WareType, (std::vector<int>{0}));
}

TEST_F(CabinetRestoreBounds, ARailPastItsBoundWaitsInsteadOfBeingLost) {
    // An older game's rail of 120 full baskets of cups: 100 come back, the other 120 pieces wait, and the
    // file stops listing them in the same step, so no start brings them back twice.
    StartGame(Inventory({}, std::vector<basket>(120, basket{109, 6, 0})));
    if (HasFatalFailure()) return;
    ASSERT_EQ(Dump()["rails"]["cabinet"].size(), PlayState::kCabinetRailSlots);
    EXPECT_EQ(Dump()["prefs"]["CabinetWaiting"], "109:0:120");
    EXPECT_EQ(ReadSave().CabintBasket.size(), PlayState::kCabinetRailSlots) << "written at once";

    RestartAtCabinet();
    if (HasFatalFailure()) return;
    EXPECT_EQ(RailPieces(), 600);
    EXPECT_EQ(Dump()["prefs"]["CabinetWaiting"], "109:0:120") << "not doubled by the second start";
    EXPECT_TRUE(SaveErrors(Dump()).empty()) << Dump()["errors"];

    // A basket filed into the cup drawer makes room: six waiting cups take its place.
    OpenDrawer(kCup);
    for (int slot = 0; slot < 6; ++slot)
        ASSERT_TRUE(Driver().Tap(SlotPath(kCup, slot))) << Driver().LastError();
    CloseDrawer();
    EXPECT_EQ(RailPieces(), 600);
    EXPECT_EQ(Dump()["prefs"]["CabinetWaiting"], "109:0:114");
}

TEST_F(CabinetRestoreBounds, AnOversizeFileIsMovedAsideUnread) {
    // A real save with 72 MB after it: the start does not read it, keeps it aside and begins empty.
    WriteSave(Inventory({{kCup, {109}}}, {{109, 3, 0}}));
    // 72 times 1048576 is 75497472, the figure the message must give.
    const uintmax_t size = 72u << 20;
    // Growing the file adds zeros behind a valid save. The decoder refuses bytes after the end
    // record too, so it is the wording checked below that shows the size was the cause.
    std::filesystem::resize_file(SaveFile(), size);
    StartGame();
    if (HasFatalFailure()) return;
    const nlohmann::json dump = Dump();
    const std::vector<std::string> reported = SaveErrors(dump);
    ASSERT_EQ(reported.size(), 1u) << dump["errors"];
    EXPECT_TRUE(Mentions(reported, "unreadable save file (it holds 75497472 bytes, larger than the 256 KiB"))
        << reported[0];
    // The valid front part holds a cup and a basket, so an empty drawer and rail show that none of
    // it was used.
    EXPECT_EQ(dump["drawers"][kCup]["filled"], 0);
    EXPECT_TRUE(dump["rails"]["cabinet"].empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path()))
        if (entry.path().filename().string().starts_with("Inventory.txt.unreadable-")) aside.push_back(entry);
    ASSERT_EQ(aside.size(), 1u) << "the file is kept aside, never deleted";
    // Comparing the size is enough to show that the file was moved whole, without reading 72 MB
    // back.
    EXPECT_EQ(std::filesystem::file_size(aside[0]), size);
}

}  // namespace
}  // namespace stations_test
