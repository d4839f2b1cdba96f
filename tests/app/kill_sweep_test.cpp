// Each action a player makes, killed at every write and sync it makes to the player's files: the real
// program runs the action once to count them (the write-kill test hook, docs/storage.md), then once per
// kill point with the hook set to kill it there. Every next start must show the player's state as it was
// before the action or as it is after it, never anything between.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/program_run.h"
#include "play/play_state.h"
#include "state/configer_manager.h"
#include "support/engine_fixture.h"

extern char** environ;

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kPanel = "RFramework/UGUI/UIRoot/MainWindow/Panel/";
const std::string kCupDrawer = "CabinetStation/Cabinet/Drawers/Drawer5";
constexpr int kCup = 4;  // the cup drawer's place in the save file
const std::string kToCabinet =
    "wait 0.5\ntap " + kPanel + "DisinRightBtn\nwait 2.5\ntap " + kPanel + "CabinetBtn\nwait 2.5\n";

PlayerData Save(std::vector<int> cups, std::vector<basket> baskets) {
    PlayerData data;
    data.Cabint.resize(kCup + 1);
    data.Cabint[kCup].TablewareID = cups;
    data.Cabint[kCup].WareType.assign(cups.size(), 0);
    data.CabintBasket = std::move(baskets);
    return data;
}

// A full cabinet rail whose first basket holds one cup: filing it frees the one slot.
PlayerData FullRail() {
    std::vector<basket> baskets(PlayState::kCabinetRailSlots, basket{101, 6, 0});
    baskets.front() = basket{109, 1, 0};
    return Save({}, baskets);
}

struct Operation {
    const char* name;
    PlayerData saved;                // the save file before the first start
    std::vector<std::string> start;  // options of the first start (--pref values, --cheats)
    std::string setUp;               // what the player does before the action
    std::string action;              // the action whose writes are swept
    // What the action leaves, as parts of the owned state (Owned) after it: a script that missed its
    // target would otherwise sweep nothing.
    std::vector<std::pair<std::string, json>> done;
};

const std::vector<std::string> kCabinetOpen = {
    "GuideFinishBool:string=True", "IsUnlockCabinetBool:string=True", "CabinetGuideFinishBool:string=True",
    "Cabinet_5_isUnlockBool:string=True", "NulockCabinetBool:string=True"};

std::vector<std::string> With(std::vector<std::string> prefs, const std::vector<std::string>& more) {
    prefs.insert(prefs.end(), more.begin(), more.end());
    return prefs;
}

// The part of a dump a next start rebuilds from the player's files.
json Owned(const json& dump) {
    json owned;
    owned["prefs"] = dump["prefs"];
    for (const auto& d : dump["drawers"])
        owned["drawers"].push_back({d["locked"], d["slot_pieces"]});
    owned["cabinet_rail"] = json::array();
    for (const auto& b : dump["rails"]["cabinet"])
        owned["cabinet_rail"].push_back({b["DirtyID"], b["count"], b["gold"]});
    for (const auto& w : dump["washers"])
        owned["washers"].push_back(w["locked"]);
    for (const auto& m : dump["machines"])
        owned["machines"].push_back(m["locked"]);
    owned["wash_baskets"] = dump["rails"]["wash"].size();
    return owned;
}

// Where shown differs from a reference state: "path: shown (reference)" for each difference.
std::string Differences(const json& shown, const json& reference) {
    constexpr size_t kShown = 6;  // a rail of 36 new plates is told in a few lines
    const json patch = json::diff(reference, shown);
    std::string out;
    for (size_t i = 0; i < patch.size(); ++i) {
        if (i == kShown) {
            out += "\n    ... and " + std::to_string(patch.size() - kShown) + " more";
            break;
        }
        const std::string path = patch[i]["path"].get<std::string>();
        const json::json_pointer at(path);
        out += "\n    " + path + ": " + (shown.contains(at) ? shown[at].dump() : std::string("none")) + " (" +
               (reference.contains(at) ? reference[at].dump() : std::string("none")) + ")";
    }
    return out;
}

// One run of the program on a data folder, its output in the folder.
class GameRun {
public:
    GameRun(const fs::path& folder, const std::vector<std::string>& options, const std::string& script,
            long killAt, bool trace)
        : m_folder(folder) {
        std::ofstream(folder / "script.txt") << script;
        // One seed for every run: the count run and each kill run draw the same baskets.
        std::vector<std::string> args = {SCULLERY_BINARY, "--headless",
                                         "--seed",        "7",
                                         "--data-dir",    (folder / "data").string(),
                                         "--script",      (folder / "script.txt").string()};
        for (const std::string& o : options) {
            if (o.rfind("--", 0) != 0) args.push_back("--pref");
            args.push_back(o);
        }
        // The leak checker would count Mesa's allocations, which it frees only at unload; the hook's own
        // variables come from the run alone.
        std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            if (entry.rfind("SCULLERY_", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0 &&
                entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
                env.emplace_back(entry);
        }
        if (killAt >= 0) env.push_back("SCULLERY_KILL_AT_WRITE=" + std::to_string(killAt));
        if (trace) env.push_back("SCULLERY_WRITE_TRACE=" + Trace().string());
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string out = (folder / "out.txt").string();
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        std::vector<char*> argv, envp;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~GameRun() { Kill(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    fs::path Trace() const { return m_folder / "trace.txt"; }
    std::string Output() const {
        std::ifstream in(m_folder / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The dump at file once the program has written it whole; null when the program ends first.
    json AwaitDump(const fs::path& file) {
        for (int i = 0; i < 12000 && m_pid > 0; ++i) {
            std::ifstream in(file);
            json dump = json::parse(in, nullptr, /*allow_exceptions=*/false);
            if (!dump.is_discarded()) return dump;
            if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return nullptr;
    }
    int Wait() {
        if (m_pid > 0 && ::waitpid(m_pid, &m_status, 0) == m_pid) m_pid = -1;
        return m_status;
    }
    // Killed from outside, as a player's phone would: the program was still playing.
    void Kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        Wait();
    }

private:
    fs::path m_folder;
    pid_t m_pid = -1;
    int m_status = -1;
};

std::vector<std::string> TraceLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line != "arm") lines.push_back(line);
    return lines;
}

// The event of a trace line ("3 store-sync prefs.sqlite3-wal": "store-sync").
std::string EventOf(const std::string& line) {
    std::istringstream in(line);
    std::string number, event;
    in >> number >> event;
    return event;
}

// Each save file that replaces another does so after the store's commit that goes with it reached the
// disk (a sync of the store after its last write), and its folder is synced right after: a power cut
// then never leaves the file ahead of the store. Empty, or what breaks the order.
std::string SaveOrderProblems(const std::vector<std::string>& events) {
    std::string problems;
    for (size_t i = 0; i < events.size(); ++i) {
        if (EventOf(events[i]) != "rename") continue;
        std::string lastStore = "none";
        for (size_t j = 0; j < i; ++j)
            if (EventOf(events[j]).rfind("store-", 0) == 0) lastStore = EventOf(events[j]);
        if (lastStore != "store-sync")
            problems += "\n  " + events[i] + ": the store's last event before it is " + lastStore;
        if (i + 1 == events.size() || EventOf(events[i + 1]) != "folder-sync")
            problems += "\n  " + events[i] + ": not followed by a sync of its folder";
    }
    return problems;
}

// What the next start shows, or an explanation of why it shows nothing.
struct NextStart {
    json owned;
    std::string problem;
};

NextStart Restart(const fs::path& folder) {
    GameRun next(folder, {}, "frames 2\ndump " + (folder / "next.json").string() + "\n", -1, false);
    const int status = next.Wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {nullptr, "the next start failed:\n" + next.Output()};
    std::ifstream in(folder / "next.json");
    const json dump = json::parse(in, nullptr, false);
    if (dump.is_discarded()) return {nullptr, "the next start wrote no dump:\n" + next.Output()};
    if (!dump["errors"].empty()) return {nullptr, "the next start logged errors: " + dump["errors"].dump()};
    return {Owned(dump), ""};
}

class KillSweep : public ::testing::TestWithParam<Operation> {
protected:
    fs::path Folder(const std::string& name) {
        const fs::path folder = m_dir.Path() / name;
        fs::create_directories(folder / "data" / "game_SaveGame");
        std::ofstream(folder / "data" / "game_SaveGame" / "Inventory.txt", std::ios::binary)
            << ConfigerManager::Encode(GetParam().saved);
        return folder;
    }
    // The first start: the set-up, then (armed) the action, then a dump; killed from outside once the
    // dump is written if the hook has not killed it first.
    std::string Script(const fs::path& folder, bool withAction) const {
        const Operation& op = GetParam();
        std::string script = op.setUp;
        if (withAction) script += "arm-kill\n" + op.action + "wait 1\ndisarm-kill\n";
        return script + "dump " + (folder / "first.json").string() + "\nwait 100000\n";
    }

    testing_support::TempDir m_dir;
};

TEST_P(KillSweep, EveryNextStartShowsTheStateBeforeTheActionOrAfterIt) {
    const Operation& op = GetParam();

    // The two states a next start may show.
    const fs::path beforeFolder = Folder("before");
    {
        GameRun first(beforeFolder, op.start, Script(beforeFolder, false), -1, false);
        ASSERT_FALSE(first.AwaitDump(beforeFolder / "first.json").is_null()) << first.Output();
    }
    const NextStart before = Restart(beforeFolder);
    ASSERT_TRUE(before.problem.empty()) << before.problem;

    const fs::path countFolder = Folder("count");
    std::vector<std::string> events;
    {
        GameRun first(countFolder, op.start, Script(countFolder, true), 0, true);
        ASSERT_FALSE(first.AwaitDump(countFolder / "first.json").is_null()) << first.Output();
        events = TraceLines(first.Trace());
    }
    const NextStart after = Restart(countFolder);
    ASSERT_TRUE(after.problem.empty()) << after.problem;
    for (const auto& [path, value] : op.done)
        ASSERT_EQ(after.owned.value(json::json_pointer(path), json()), value)
            << path
            << " after the action; before it: " << before.owned.value(json::json_pointer(path), json());
    ASSERT_FALSE(events.empty()) << "the action wrote nothing";
    EXPECT_EQ(SaveOrderProblems(events), "");

    // Kill points in parallel, each on a folder of its own: the runs are independent.
    // A run the hook did not kill where it should, or a next start that fails, is a fault of its own,
    // reported apart from a state between.
    const long points = static_cast<long>(events.size());
    std::vector<std::string> broken(points), betweenAt(points);
    std::atomic<long> next{1};
    auto worker = [&] {
        for (long k; (k = next++) <= points;) {
            const fs::path folder = Folder("kill" + std::to_string(k));
            const std::string at = "kill at " + std::to_string(k) + " (" + events[k - 1] + "): ";
            {
                GameRun first(folder, op.start, Script(folder, true), k, true);
                const json dump = first.AwaitDump(folder / "first.json");
                const std::vector<std::string> seen = TraceLines(first.Trace());
                if (!dump.is_null() || seen.size() != static_cast<size_t>(k) ||
                    seen.back().find(" kill") == std::string::npos) {
                    broken[k - 1] = at + "the hook did not kill the run there:\n" + first.Output();
                    continue;
                }
            }
            const NextStart shown = Restart(folder);
            if (!shown.problem.empty())
                broken[k - 1] = at + shown.problem;
            else if (shown.owned != before.owned && shown.owned != after.owned)
                betweenAt[k - 1] = at +
                                   "the next start shows neither state; it differs from the state before at" +
                                   Differences(shown.owned, before.owned) +
                                   "\n  and from the state after at" + Differences(shown.owned, after.owned);
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 2; ++i)
        workers.emplace_back(worker);
    for (std::thread& t : workers)
        t.join();

    std::ostringstream list;
    for (const std::string& e : events)
        list << "\n  " << e;
    RecordProperty("kill_points", static_cast<int>(points));
    std::cout << "[ sweep    ] " << op.name << ": " << points << " kill points, " << 2 * points + 4
              << " program runs" << list.str() << "\n";
    for (const std::string& b : broken)
        EXPECT_TRUE(b.empty()) << b;
    std::string between;
    long betweenCount = 0;
    for (const std::string& b : betweenAt) {
        if (b.empty()) continue;
        ++betweenCount;
        between += b + "\n";
    }
    EXPECT_EQ(betweenCount, 0) << between;
}

const std::string kCollectionSetUp =
    "wait 2.2\ntap WashArea/Washers/Washer1\nwait 10\ntap WashArea/Washers/Washer1\ntap " + kPanel +
    "DisinRightBtn\nwait 2.5\ntap DisinStation/DisinMachine/Machine1/Port1\nwait 8\n";

// The level button (shown with --cheats) runs the same level-up as the experience a player earns, from a
// progress short of the level's threshold.
std::vector<std::string> LevelUpFrom(int level, int progress) {
    return {"GuideFinishBool:string=True", "GameLevel:int=" + std::to_string(level),
            "LevelProgress:float=" + std::to_string(progress), "GoldNum:int=10", "--cheats"};
}
const std::string kLevelButton = "tap " + kPanel + "LevelBtn\n";

const Operation kOperations[] = {
    {"ACollection",
     PlayerData(),
     With(kCabinetOpen, {"GameLevel:int=2", "GoldNum:int=1000"}),
     kCollectionSetUp,
     "tap DisinStation/DisinMachine/Machine1/Port1\n",
     {{"/cabinet_rail/0/1", 1}, {"/prefs/LevelProgress", 1.0}}},
    {"AFiling",
     Save({}, {{109, 6, 0}}),
     With(kCabinetOpen, {"GameLevel:int=6", "GoldNum:int=1000"}),
     kToCabinet + "tap " + kCupDrawer + "\nwait 1\n",
     "tap " + kCupDrawer + "/Tray/Slots/Slot3/m_collider\n",
     {{"/drawers/4/1/0", 109}, {"/cabinet_rail/0/1", 5}}},
    {"ASale",
     Save(std::vector<int>(10, 109), {}),
     With(kCabinetOpen, {"GameLevel:int=6", "GoldNum:int=1000"}),
     kToCabinet,
     "tap " + kCupDrawer + "/SellBtn\n",
     {{"/prefs/GoldNum", 1320}, {"/drawers/4/1/0", 0}}},
    {"APurchase",
     PlayerData(),
     {"GuideFinishBool:string=True", "GoldNum:int=5000"},
     "wait 1\n",
     "hold WashArea/Washers/Washer2 2.2\n",
     {{"/washers/1", false}, {"/prefs/GoldNum", 4990}}},
    // From level 4 a bought washer breaks down after two minutes of play.
    {"ARepair",
     PlayerData(),
     {"GuideFinishBool:string=True", "GameLevel:int=4", "GoldNum:int=5000"},
     "wait 121\n",
     "tap WashArea/Washers/Washer1\n",
     {{"/prefs/GoldNum", 4600}}},
    {"LevelOneToTwoWithItsGold",
     PlayerData(),
     LevelUpFrom(1, 5),
     "wait 0.5\n",
     kLevelButton,
     {{"/prefs/GameLevel", 2}, {"/prefs/GoldNum", 1010}}},
    {"TheLevelThatOpensTheCabinet",
     PlayerData(),
     LevelUpFrom(5, 69),
     "wait 0.5\n",
     kLevelButton,
     {{"/prefs/GameLevel", 6}, {"/prefs/UnlockCabinet", true}, {"/cabinet_rail/5/1", 6}}},
    {"ALevelWithABasketAward",
     PlayerData(),
     LevelUpFrom(2, 14),
     "wait 0.5\n",
     kLevelButton,
     {{"/prefs/GameLevel", 3}, {"/prefs/BasketNum", 3}}},
    // Filing the one cup frees a slot of the full rail, and the waiting plates take it.
    {"WaitingPiecesJoinTheRail",
     FullRail(),
     With(kCabinetOpen, {"GameLevel:int=6", "GoldNum:int=1000", "CabinetWaiting:string=101:0:12"}),
     kToCabinet + "tap " + kCupDrawer + "\nwait 1\n",
     "tap " + kCupDrawer + "/Tray/Slots/Slot3/m_collider\n",
     {{"/drawers/4/1/0", 109}, {"/prefs/CabinetWaiting", "101:0:6"}, {"/cabinet_rail/99", {101, 6, false}}}},
};

void PrintTo(const Operation& op, std::ostream* os) {
    *os << op.name;
}

INSTANTIATE_TEST_SUITE_P(Actions, KillSweep, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

// The hook is out of a player's reach: a script can arm it only when the environment switched it on at
// start-up, and a value that is not a count leaves it off, saying so.
TEST(KillHook, OnlyTheEnvironmentSwitchesItOn) {
    struct Case {
        const char* environment;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"", 3, "script.txt:1: arm-kill: the write-kill test hook is off"},
        {"SCULLERY_KILL_AT_WRITE=soon", 3, "SCULLERY_KILL_AT_WRITE=soon is not a count from 0 to 1000000000"},
        {"SCULLERY_KILL_AT_WRITE=-1", 3, "script.txt:1: arm-kill: the write-kill test hook is off"},
        {"SCULLERY_KILL_AT_WRITE=0", 0, ""},
    };
    testing_support::TempDir dir;
    std::ofstream(dir.Path() / "script.txt") << "arm-kill\nwait 0.5\ndisarm-kill\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const app_test::ProgramRun run =
            app_test::RunProgram("--headless --data-dir " + app_test::Quoted(dir.Path() / "data") +
                                     " --script " + app_test::Quoted(dir.Path() / "script.txt"),
                                 dir.Path(), std::string("SDL_AUDIODRIVER=dummy ") + c.environment);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

}  // namespace
