// A preference store that cannot be used at start-up costs the player nothing: the game says so, the
// save keeps every filed piece through the run and its quit, and everything comes back once the store can
// be read again. Played on the real start-up into the play scene.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/graphic.h"
#include "play/basket_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/configer_manager.h"
#include "state/game_data.h"
#include "stations/cabint.h"
#include "stations/drawer_item.h"
#include "support/child_process.h"
#include "support/game_harness.h"
#include "ui/main_window.h"
#include "ui/window_manager.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameFixture;
using testing_support::HeldChild;

// Plays three runs for each way of spoiling the preference store: a good one that writes store and
// save, one on the spoiled store, and one with the good store put back. The middle run has to log
// an error, show a notice and leave the save byte for byte as it was, even after quitting. The
// last has to show the whole player again. Files are compared only after Shutdown(), and the
// spoiled bytes are taken before the start, since the game may move that file away.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content, and an empty string leaves a file of zero bytes. The stream is a
// temporary, so it is flushed and closed before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

bool Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // A failed open can still hand back a handle, so the close runs on both paths; closing a null
    // one does nothing.
    sqlite3_close(db);
    return ok;
}

// Eight plates (one of gold) in the plate drawer, three square plates beside them, four plates waiting.
PlayerData FiledCabinet() {
    PlayerData data;
    data.Cabint.push_back({{101, 101, 101, 101, 101, 101, 101, 101}, {0, 0, 0, 0, 0, 0, 0, 1}});
    data.Cabint.push_back({{102, 102, 102}, {0, 0, 0}});
    data.CabintBasket.push_back({101, 4, 0});
    return data;
}

class UnusableStoreTest : public GameFixture {
protected:
    // Worked out on each call, because the test points m_dataDir at a new folder for each case.
    fs::path Store() const { return m_dataDir / "prefs.sqlite3"; }
    fs::path Save() const { return m_dataDir / "game_SaveGame" / "Inventory.txt"; }

    // A player past the tutorials, with gold, two drawers bought and the cabinet above filed.
    void MakePlayer() {
        WriteBytes(Save(), ConfigerManager::Encode(FiledCabinet()));
        Boot({{"GameLevel", "int", "6"},
              {"GoldNum", "int", "4321"},
              {"GuideFinishBool", "string", "True"},
              {"NulockCabinetBool", "string", "True"},
              {"IsUnlockCabinetBool", "string", "True"},
              {"CabinetGuideFinishBool", "string", "True"},
              {"Cabinet_1_isUnlockBool", "string", "True"},
              {"Cabinet_2_isUnlockBool", "string", "True"}});
        // Shows the player whole while the store is good, so that a later failure can be put down
        // to the spoiling.
        ExpectTheWholePlayer();
        Shutdown();
    }

    void ExpectTheWholePlayer() {
        EXPECT_EQ(GameData::GoldNum(), 4321);
        EXPECT_EQ(GameData::GameLevel(), 6);
        // A fatal check returns from this helper only; the caller still goes on to its own
        // Shutdown().
        ASSERT_NE(GameManager::Instance(), nullptr);
        const auto& drawers = GameManager::Instance()->Cabinet->Drawers;
        ASSERT_GE(drawers.size(), 2u);
        EXPECT_EQ(drawers[0]->TablewareID, FiledCabinet().Cabint[0].TablewareID);
        EXPECT_EQ(drawers[0]->WareType, FiledCabinet().Cabint[0].WareType);
        // SpaceNum counts filled places: three square plates, so 3.
        EXPECT_EQ(drawers[1]->SpaceNum, 3);
        ASSERT_EQ(testing_support::ThePlay().CabinetBasket().size(), 1u);
        EXPECT_EQ(testing_support::ThePlay().CabinetBasket()[0]->m_TablewareNum, 4);
    }

    std::string Notice() {
        Driver().Frames(2);  // the main window opens on the play's first update and looks every frame
        MainWindow* w = WindowManager::Instance().FindWindow<MainWindow>("MainWindow");
        // A missing window, a missing text and a hidden one all read as no notice.
        if (!w || !w->m_SaveNoticeTxt || !w->m_SaveNoticeTxt->GetGameObject()->ActiveInHierarchy()) return {};
        return w->m_SaveNoticeTxt->text;
    }

    std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(m_dataDir))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-"))
                out.push_back(entry.path());
        return out;
    }
};

TEST_F(UnusableStoreTest, TheSaveKeepsEveryPieceAndThePlayerComesBackWhole) {
    struct Case {
        const char* name;
        // Only the case that locks the store fills holder, which then keeps the child until the
        // test resets it.
        std::function<void(const fs::path& store, std::unique_ptr<HeldChild>& holder)> spoil;
        bool movedAside;  // the spoiled file is kept aside under a new name, byte for byte
    };
    std::mt19937 random(7);
    const Case cases[] = {
        {"truncated",
         [](const fs::path& store, auto&) { WriteBytes(store, ReadBytes(store).substr(0, 1500)); }, true},
        {"random bytes",
         [&](const fs::path& store, auto&) {
             std::string bytes(8192, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(random());
             WriteBytes(store, bytes);
         },
         true},
        {"empty", [](const fs::path& store, auto&) { WriteBytes(store, ""); }, true},
        {"another program's database",
         [](const fs::path& store, auto&) {
             // Without the removal the notes table would just join the game's own store, which
             // would stay usable.
             fs::remove(store);
             ASSERT_TRUE(
                 Sql(store, "CREATE TABLE notes(id INTEGER, body TEXT); INSERT INTO notes VALUES(1,'x')"));
         },
         true},
        {"another schema",
         [](const fs::path& store, auto&) {
             // The good store already has a prefs table, so CREATE TABLE would fail on it.
             fs::remove(store);
             ASSERT_TRUE(Sql(store, "CREATE TABLE prefs(name TEXT, data BLOB)"));
         },
         true},
        {"a folder in its place",
         [](const fs::path& store, auto&) {
             fs::remove(store);
             // The inner folder keeps the store path from being an empty folder, which a plain
             // remove could delete.
             fs::create_directories(store / "inside");
         },
         false},
        {"held by another program",
         [](const fs::path& store, std::unique_ptr<HeldChild>& holder) {
             holder = std::make_unique<HeldChild>([store] {
                 sqlite3* db = nullptr;
                 // The transaction stays open and the handle unclosed, since ending either would
                 // release the lock. The update sets values to themselves and is never committed,
                 // so the stored data does not change.
                 return sqlite3_open(store.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db,
                                     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                     "UPDATE prefs SET value = value",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
             });
             ASSERT_TRUE(holder->Ready());
         },
         false},
    };

    int install = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One folder per case, player1 to player7, so KeptAside() cannot count a file left by an
        // earlier case.
        m_dataDir = m_dir.Path() / ("player" + std::to_string(++install));
        MakePlayer();
        const std::string goodStore = ReadBytes(Store());
        const std::string savedBefore = ReadBytes(Save());

        std::unique_ptr<HeldChild> holder;
        c.spoil(Store(), holder);
        const std::string spoiled = fs::is_regular_file(Store()) ? ReadBytes(Store()) : "";
        Boot();
        EXPECT_TRUE(Engine().LogLines().ContainsError(Store().string())) << "the error line names the file";
        EXPECT_FALSE(Notice().empty()) << "the window says so";
        Shutdown();
        EXPECT_EQ(ReadBytes(Save()), savedBefore) << "the save keeps every piece";
        const auto aside = KeptAside();
        if (c.movedAside) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadBytes(aside[0]), spoiled) << "kept aside, never deleted";
        } else {
            EXPECT_TRUE(aside.empty()) << "what is not ours to judge is left in place";
        }

        // The store readable again: the whole player is back.
        holder.reset();
        // A leftover -wal or -shm belongs to the spoiled store, and SQLite could apply it to the
        // restored one. remove_all also clears the folder case along with its contents.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove_all(Store().string() + suffix);
        WriteBytes(Store(), goodStore);
        Boot();
        ExpectTheWholePlayer();
        EXPECT_TRUE(Notice().empty());
        Shutdown();
    }
}

}  // namespace
