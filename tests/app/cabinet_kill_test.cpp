// The real program killed with SIGKILL right after the cabinet changed: on the next start the gold, the
// drawers and the cabinet rail agree with what happened before the kill, nothing paid twice or lost.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "state/configer_manager.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;
using testing_support::TempDir;

const std::string kPanel = "RFramework/UGUI/UIRoot/MainWindow/Panel/";
const std::string kCupDrawer = "CabinetStation/Cabinet/Drawers/Drawer5";
constexpr int kCup = 4;  // the cup drawer's place in the save file and the dump

// The taps that bring a player from the wash area to the cabinet.
const std::string kToCabinet =
    "wait 0.5\ntap " + kPanel + "DisinRightBtn\nwait 2.5\ntap " + kPanel + "CabinetBtn\nwait 2.5\n";

const std::vector<std::string> kPlayerPrefs = {
    "GuideFinishBool:string=True", "IsUnlockCabinetBool:string=True", "CabinetGuideFinishBool:string=True",
    "Cabinet_5_isUnlockBool:string=True", "GoldNum:int=1000"};

int RailPieces(const json& dump) {
    int pieces = 0;
    for (const auto& b : dump["rails"]["cabinet"])
        pieces += b["count"].get<int>();
    return pieces;
}

struct KillCase {
    const char* name;
    PlayerData saved;
    std::vector<std::string> prefs;  // over kPlayerPrefs
    std::string actions;             // what the player does before the kill
    std::function<void(const json& before, const json& after)> agree;
    // What becomes of the save file between the kill and the next start, if anything.
    std::function<void(const std::filesystem::path& file)> meanwhile = nullptr;
};

PlayerData Save(std::vector<int> cups, std::vector<basket> baskets) {
    PlayerData data;
    data.Cabint.resize(kCup + 1);
    data.Cabint[kCup].TablewareID = cups;
    data.Cabint[kCup].WareType.assign(cups.size(), 0);
    data.CabintBasket = std::move(baskets);
    return data;
}

void Write(const std::filesystem::path& file, const PlayerData& data) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << ConfigerManager::Encode(data);
}

const PlayerData kTenCups = Save(std::vector<int>(10, 109), {});

void SaleAgrees(const json& before, const json& after) {
    ASSERT_EQ(before["prefs"]["GoldNum"], 1000 + 320) << "ten cups at 20 gold, times 1.6";
    EXPECT_EQ(after["prefs"]["GoldNum"], before["prefs"]["GoldNum"]);
    EXPECT_EQ(after["drawers"][kCup]["filled"], 0) << "the sold drawer does not come back to be sold again";
}

void CollectionAgrees(const json& before, const json& after) {
    ASSERT_EQ(RailPieces(before), 1) << "the collected plate joined the cabinet rail";
    EXPECT_EQ(after["prefs"]["GoldNum"], before["prefs"]["GoldNum"]);
    EXPECT_EQ(RailPieces(after), 1) << "the paid piece is still waiting in the cabinet";
}

const std::string kSale = kToCabinet + "tap " + kCupDrawer + "/SellBtn\n";
const std::string kCollection =
    "wait 2.2\ntap WashArea/Washers/Washer1\nwait 10\ntap WashArea/Washers/Washer1\ntap " + kPanel +
    "DisinRightBtn\nwait 2.5\ntap DisinStation/DisinMachine/Machine1/Port1\nwait 8\n"
    "tap DisinStation/DisinMachine/Machine1/Port1\n";

const KillCase kCases[] = {
    {"RightAfterASale", kTenCups, {"NulockCabinetBool:string=True", "GameLevel:int=6"}, kSale, SaleAgrees},
    // The gold and the drawer reach the store together, the file a moment later: a kill in that moment
    // leaves the file as it was before the sale, and the next start finishes the save from the store.
    {"BeforeTheSaleReachedTheFile",
     kTenCups,
     {"NulockCabinetBool:string=True", "GameLevel:int=6"},
     kSale,
     SaleAgrees,
     [](const std::filesystem::path& file) { Write(file, kTenCups); }},
    // A save file the player puts in place is theirs: the store's copy does not overwrite it.
    {"AFileThePlayerPutThereIsKept",
     kTenCups,
     {"NulockCabinetBool:string=True", "GameLevel:int=6"},
     kSale,
     [](const json& before, const json& after) {
         EXPECT_EQ(after["prefs"]["GoldNum"], before["prefs"]["GoldNum"]);
         EXPECT_EQ(after["drawers"][kCup]["filled"], 3);
     },
     [](const std::filesystem::path& file) {
         Write(file, Save({109, 109, 109}, {}));
     }},
    {"RightAfterFiling",
     Save({}, {{109, 6, 0}}),
     {"NulockCabinetBool:string=True", "GameLevel:int=6"},
     kToCabinet + "tap " + kCupDrawer + "\nwait 1\ntap " + kCupDrawer + "/Tray/Slots/Slot3/m_collider\n",
     [](const json& before, const json& after) {
         ASSERT_EQ(before["drawers"][kCup]["filled"], 1);
         // The file lists the drawer's pieces, not their slots: the cup comes back in the first slot.
         EXPECT_EQ(after["drawers"][kCup]["filled"], 1);
         EXPECT_EQ(after["drawers"][kCup]["slot_pieces"][0], 109);
         EXPECT_EQ(RailPieces(after), 5) << "the filed piece is in the drawer and no longer in its basket";
     }},
    {"RightAfterCollectingAPiece",
     PlayerData(),
     {"NulockCabinetBool:string=True", "GameLevel:int=2"},
     kCollection,
     CollectionAgrees},
    {"BeforeTheCollectionReachedTheFile",
     PlayerData(),
     {"NulockCabinetBool:string=True", "GameLevel:int=2"},
     kCollection,
     CollectionAgrees,
     [](const std::filesystem::path& file) { Write(file, PlayerData()); }},
    {"RightAfterTheLevelThatOpensTheCabinet",
     PlayerData(),
     {"NulockCabinetBool:string=False", "GameLevel:int=5", "--cheats"},
     "wait 0.5\ntap " + kPanel + "LevelBtn\n",
     [](const json& before, const json& after) {
         ASSERT_EQ(before["prefs"]["GameLevel"], 6);
         EXPECT_TRUE(after["prefs"]["UnlockCabinet"].get<bool>());
         EXPECT_EQ(RailPieces(after), 36) << "the cabinet opens with three dozen plates, and keeps them";
     }},
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class CabinetKill : public ::testing::TestWithParam<KillCase> {
protected:
    std::filesystem::path Data() const { return m_dir.Path() / "data"; }
    std::filesystem::path File(const std::string& name) const { return m_dir.Path() / name; }

    // Starts the program headless on the data folder with the script; its output goes to out.txt.
    pid_t Spawn(const std::string& script, const std::vector<std::string>& prefs) {
        std::ofstream(File("script.txt")) << script;
        std::vector<std::string> args = {SCULLERY_BINARY, "--headless", "--data-dir",
                                         Data().string(), "--script",   File("script.txt").string()};
        for (const std::string& p : prefs) {
            if (p.rfind("--", 0) == 0) {
                args.push_back(p);
                continue;
            }
            args.push_back("--pref");
            args.push_back(p);
        }
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = ::open(File("out.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }
    std::string Output() const {
        std::ifstream in(File("out.txt"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The dump file once the program has written it whole; null when it never does.
    static json AwaitDump(const std::filesystem::path& file, pid_t pid) {
        for (int i = 0; i < 6000; ++i) {
            std::ifstream in(file);
            json dump = json::parse(in, nullptr, /*allow_exceptions=*/false);
            if (!dump.is_discarded()) return dump;
            if (::waitpid(pid, nullptr, WNOHANG) == pid) return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return nullptr;
    }

    TempDir m_dir;
};

TEST_P(CabinetKill, TheNextStartAgreesWithWhatHappened) {
    const KillCase& c = GetParam();
    std::filesystem::create_directories(Data() / "game_SaveGame");
    std::ofstream(Data() / "game_SaveGame" / "Inventory.txt", std::ios::binary)
        << ConfigerManager::Encode(c.saved);
    std::vector<std::string> prefs = kPlayerPrefs;
    prefs.insert(prefs.end(), c.prefs.begin(), c.prefs.end());

    // The script ends in a wait far longer than the test: the program is still playing when it is killed.
    const pid_t pid = Spawn(c.actions + "dump " + File("before.json").string() + "\nwait 100000\n", prefs);
    ASSERT_GT(pid, 0);
    const json before = AwaitDump(File("before.json"), pid);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_FALSE(before.is_null()) << Output();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed, not quit: " << Output();
    if (c.meanwhile) c.meanwhile(Data() / "game_SaveGame" / "Inventory.txt");

    const pid_t next = Spawn("frames 2\ndump " + File("after.json").string() + "\n", {});
    ::waitpid(next, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Output();
    std::ifstream in(File("after.json"));
    const json after = json::parse(in, nullptr, false);
    ASSERT_FALSE(after.is_discarded()) << Output();
    c.agree(before, after);
    EXPECT_TRUE(after["errors"].empty()) << after["errors"];
}

INSTANTIATE_TEST_SUITE_P(Kills, CabinetKill, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
