/*
 * Checks the saved inventory first as bytes and then as a file on disk. PlayerData turns into
 * JSON, NrbfString wraps that text in a binary record, and ConfigerManager writes the record out;
 * decoding runs the other way and reports a problem as text, empty on success. The SaveRecord
 * tests work on strings in memory, while the SaveFile tests use the fixture's own folder and reset
 * the manager where a load must start from nothing. Two tests fork a child, one to obtain the id
 * of a finished process and one to give up root.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "state/configer_manager.h"
#include "state/nrbf_string.h"
#include "state/player_data.h"
#include "support/child_process.h"
#include "tables/table_fixture.h"

namespace {

// This must stay the exact JSON of ExampleInventory, since the tests also use it to show that data
// was left unchanged.
const char* kExample =
    R"({"Cabint":[{"TablewareID":[101,102],"WareType":[0,1]}],"CabintBasket":[{"wareID":105,"num":3,"wareType":0}]})";

PlayerData ExampleInventory() {
    PlayerData data;
    data.Cabint.push_back({{101, 102}, {0, 1}});
    data.CabintBasket.push_back({105, 3, 0});
    return data;
}

// Taking int lets values such as 0xFF be listed without a narrowing error, and appending one by
// one keeps the zero bytes.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

TEST(SaveRecord, JsonTextIsCompactInFieldOrder) {
    EXPECT_EQ(ExampleInventory().ToJson(), kExample);
    EXPECT_EQ(PlayerData().ToJson(), R"({"Cabint":[],"CabintBasket":[]})");
}

TEST(SaveRecord, StreamHoldsHeaderStringAndEnd) {
    std::string json = PlayerData().ToJson();
    // The header takes 17 bytes, then come 0x06 and a four-byte id, which puts the length at
    // offset 22. The empty inventory is 31 characters long, so one length byte is enough.
    std::string expected = Bytes({0x00, 1,    0,    0, 0, 0xFF,
                                  0xFF, 0xFF, 0xFF, 1, 0, 0,
                                  0,    0,    0,    0, 0,  // header
                                  0x06, 1,    0,    0, 0, static_cast<int>(json.size())}) +
                           json + Bytes({0x0B});
    EXPECT_EQ(NrbfString::Encode(json), expected);

    std::string encoded = ConfigerManager::Encode(ExampleInventory());
    // The example is shorter than 128 characters, so its text starts at offset 23; the 24 bytes
    // taken off are those 23 and the end byte.
    EXPECT_EQ(encoded.substr(23, encoded.size() - 24), kExample);
    PlayerData back;
    EXPECT_EQ(ConfigerManager::Decode(encoded, back), "");
    EXPECT_EQ(back.ToJson(), kExample);
}

TEST(SaveRecord, LengthPrefixTakesSevenBitsAByte) {
    // The lowest seven bits come first, and a set high bit says that another byte follows. 200 is
    // 72 + 1 x 128, so it becomes 0x48 with the high bit set, 0xC8, and then 0x01.
    const std::pair<uint32_t, std::string> cases[] = {
        {0, Bytes({0})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {200, Bytes({0xC8, 0x01})},
        {16384, Bytes({0x80, 0x80, 0x01})},
    };
    for (const auto& [length, prefix] : cases) {
        std::string out;
        NrbfString::AppendLength(out, length);
        EXPECT_EQ(out, prefix) << length;
    }
    std::string text(200, 'x');
    std::string encoded = NrbfString::Encode(text);
    EXPECT_EQ(encoded.substr(22, 2), Bytes({0xC8, 0x01}));
    std::string error;
    EXPECT_EQ(NrbfString::Decode(encoded, error), text);
    EXPECT_EQ(error, "");
}

TEST(SaveRecord, MalformedStreamsAndShapesAreRefused) {
    std::string good = ConfigerManager::Encode(ExampleInventory());
    // The 22 bytes before the length are kept, then five bytes in a row ask for another one. Five
    // groups of seven bits already cover a 32-bit length, so a sixth byte is refused.
    std::string sixByteLength = good.substr(0, 22) + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
    const std::pair<std::string, const char*> cases[] = {
        {"", "no serialization header"},
        {good.substr(0, 10), "the header is truncated"},
        {good.substr(0, good.size() - 5), "the string is truncated"},
        {good.substr(0, good.size() - 1), "no end record"},
        {good + "x", "bytes after the end record"},
        {sixByteLength, "more than 5 bytes"},
        {"{\"Cabint\":[]}", "no serialization header"},
        {NrbfString::Encode("not json"), "not JSON"},
        {NrbfString::Encode("[1,2]"), "not an object"},
        {NrbfString::Encode(R"({"Cabint":{}})"), "Cabint is not an array"},
        {NrbfString::Encode(R"({"Cabint":[{"TablewareID":[1,"x"]}]})"),
         "Cabint[0].TablewareID[1] is not an integer"},
        {NrbfString::Encode(R"({"CabintBasket":[{"num":1.5}]})"), "CabintBasket[0].num is not an integer"},
    };
    for (const auto& [bytes, reason] : cases) {
        // The target starts out filled, so a decoder that stored anything before finding the error
        // would show up in the comparison below.
        PlayerData data = ExampleInventory();
        std::string error = ConfigerManager::Decode(bytes, data);
        EXPECT_NE(error.find(reason), std::string::npos) << "got: " << error;
        EXPECT_EQ(data.ToJson(), kExample) << "a refused file changes nothing";
    }
}

TEST(SaveRecord, MembersReplaceOnlyWhatTheyName) {
    PlayerData data = ExampleInventory();
    // A named list is replaced as a whole: the basket of ware 105 is gone, and the new entry gets
    // 0 for its missing num rather than the old 3. Cabint is not named and stays, and the unknown
    // member is ignored.
    EXPECT_EQ(data.FromJson(R"({"CabintBasket":[{"wareID":7}],"Other":1})"), "");
    EXPECT_EQ(
        data.ToJson(),
        R"({"Cabint":[{"TablewareID":[101,102],"WareType":[0,1]}],"CabintBasket":[{"wareID":7,"num":0,"wareType":0}]})");
}

TEST(SaveRecord, AnOlderDrawerRecordLosesItsGapsAndKeepsEachPiecesLook) {
    // The look list may be cut short: the pieces past its end stay without a look (the restore says so and
    // keeps them normal), rather than taking the look of a gap.
    const struct {
        dataList old;
        dataList compacted;
    } cases[] = {
        {{{0, 101, 0, 102}, {0, 1, 0, 0}}, {{101, 102}, {1, 0}}},
        {{{101, 0, 102}, {1}}, {{101, 102}, {1}}},
        {{{0, 0, 101, 102}, {1, 1, 0}}, {{101, 102}, {0}}},
        {{{101, 102}, {0, 1, 1}}, {{101, 102}, {0, 1}}},
        {{{0, 0}, {0, 0}}, {{}, {}}},
    };
    for (const auto& c : cases) {
        // An id of 0 is a gap and goes together with the look at its index. In the third case 101
        // stands at index 2 and takes look 0, while 102 at index 3 has no look left. Looks beyond
        // the last piece are dropped too.
        const dataList got = Compacted(c.old);
        EXPECT_EQ(got.TablewareID, c.compacted.TablewareID);
        EXPECT_EQ(got.WareType, c.compacted.WareType);
    }
}

class SaveFile : public TableFixture {
protected:
    std::filesystem::path File() { return m_dir.Path() / "data" / "game_SaveGame" / "Inventory.txt"; }
    void Write(const std::string& bytes) {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << bytes;
    }
    std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SaveFile, SavedInventoryLoadsBack) {
    ConfigerManager::Instance().LoadGame();  // no file yet: nothing happens
    EXPECT_TRUE(ConfigerManager::Instance().myInventory.Cabint.empty());
    EXPECT_TRUE(Engine().LogLines().Errors().empty());

    ConfigerManager::Instance().myInventory = ExampleInventory();
    ConfigerManager::Instance().SaveGame();
    ConfigerManager::Instance().SaveGame();  // a second save replaces the first with the same bytes
    EXPECT_EQ(Read(File()), ConfigerManager::Encode(ExampleInventory()));

    // Dropping the instance empties the inventory in memory, so what is compared next can only
    // come from the file.
    ConfigerManager::ResetInstance();
    ConfigerManager::Instance().LoadGame();
    EXPECT_EQ(ConfigerManager::Instance().myInventory.ToJson(), kExample);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()), {}), 1)
        << "no temporary file is left behind";
}

TEST_F(SaveFile, AnUnreadableFileIsMovedAsideNeverOverwritten) {
    const std::string cases[] = {
        ConfigerManager::Encode(ExampleInventory()).substr(0, 30),  // truncated
        "just some text",                                           // not this format
        NrbfString::Encode(R"({"Cabint":"no"})"),                   // not this shape
    };
    for (const std::string& bytes : cases) {
        Write(bytes);
        ConfigerManager::ResetInstance();
        // Without clearing the log, the error of an earlier case would satisfy the check for this
        // one.
        Engine().LogLines().Clear();
        ConfigerManager::Instance().LoadGame();
        EXPECT_TRUE(ConfigerManager::Instance().myInventory.Cabint.empty());
        EXPECT_TRUE(Engine().LogLines().ContainsError("unreadable save file")) << bytes;
        EXPECT_FALSE(std::filesystem::exists(File()));
        bool kept = false;
        // The files moved aside by earlier cases are still in the folder, so a match needs both
        // the name's beginning and this case's bytes.
        for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
            kept = kept || (entry.path().filename().string().starts_with("Inventory.txt.unreadable-") &&
                            Read(entry.path()) == bytes);
        EXPECT_TRUE(kept) << "the player's file is kept beside";
    }
    ConfigerManager::Instance().SaveGame();  // the game goes on and saves afresh
    EXPECT_EQ(Read(File()), ConfigerManager::Encode(PlayerData()));
}

TEST_F(SaveFile, TemporariesOfRunsKilledWhileSavingAreRemovedAtStart) {
    // The child exits at once and is reaped by waitpid, so its id no longer belongs to a process;
    // unreaped it would linger as a zombie and still count as existing. _exit keeps the child from
    // running the parent's exit handlers.
    const pid_t gone = [] {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }();
    Write(ConfigerManager::Encode(ExampleInventory()));
    const std::filesystem::path folder = File().parent_path();
    const auto temp = [&](const std::string& tail) { return folder / ("Inventory.txt.tmp-" + tail); };
    // Process 1 exists as long as the system runs, so its temporary stands for one still being
    // written.
    for (const std::string& tail : {std::to_string(gone), std::string("1"), std::string("notapid")})
        std::ofstream(temp(tail)) << "half a save";

    ConfigerManager::Instance().LoadGame();
    EXPECT_FALSE(std::filesystem::exists(temp(std::to_string(gone)))) << "its process is gone";
    EXPECT_TRUE(std::filesystem::exists(temp("1"))) << "a running process may still be writing it";
    EXPECT_TRUE(std::filesystem::exists(temp("notapid"))) << "not a name the game makes";
    EXPECT_EQ(ConfigerManager::Instance().myInventory.ToJson(), kExample)
        << "the save itself is read as ever";
}

TEST_F(SaveFile, AFileThatCannotBeOpenedIsNeverWrittenOver) {
    const std::string bytes = ConfigerManager::Encode(ExampleInventory());
    Write(bytes);
    std::filesystem::permissions(File(), std::filesystem::perms::owner_write);        // nobody may read it
    std::filesystem::permissions(File().parent_path(), std::filesystem::perms::all);  // but write beside it
    // File permissions do not bind root, so the check runs as another user, and in a child because
    // the parent could not take its rights back. The child's exit codes are 120 for a failed
    // change of user, 10 if an inventory was loaded, 11 if no save problem was reported, and 0 for
    // success.
    const int status = testing_support::RunInChild([] {
        if (!testing_support::DropRootToNobody()) return 120;
        ConfigerManager::Instance().LoadGame();
        if (!ConfigerManager::Instance().myInventory.Cabint.empty()) return 10;
        // The folder allows writing, so the file could still be replaced by a rename; it is the
        // failed load that has to hold this save back.
        ConfigerManager::Instance().SaveGame();
        return ConfigerManager::Instance().SaveProblem().empty() ? 11 : 0;
    });
    // Read access is given back first, or the comparison below could not open the file when the
    // test does not run as root.
    std::filesystem::permissions(File(), std::filesystem::perms(0644));
    ASSERT_NE(status, 120) << "cannot take on another user";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(File()), bytes) << "the player's file is as it was";
}

}  // namespace
