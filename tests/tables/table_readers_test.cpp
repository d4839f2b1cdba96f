// The readers no part of the game calls (a table given as text, the tab-separated grid, the preload with
// progress), the store interface, and the columns a table lacks.
#include <any>

#include <gtest/gtest.h>

#include "tables/data_base.h"
#include "tables/level_data.h"
#include "tables/table_fixture.h"
#include "tables/table_parser.h"
#include "tables/table_row.h"
#include "tables/text_asset_manager.h"

namespace {

using table_test::Row;

// A small store over the parser tests' Row, looked up by column A, that records which rows the
// load hook is given.
class RowStore : public DataBase<Row, RowStore> {
public:
    // The name Init looks the text up by, so the test has to register its table under the same
    // one.
    static constexpr std::string_view kTableName = "RowTable";
    std::vector<int> operated;  // the keys OperateData saw, in order

protected:
    // The hook runs first for key 5, when the later row 7 must already be found, so a hook may
    // look up rows below its own. A table used with this store therefore needs a row with key 7.
    void OperateData(const Row& data) override {
        // Every key is indexed before the first call.
        EXPECT_NE(GetItem(7), nullptr);
        operated.push_back(data.A);
    }
};

using TableReaders = TableFixture;

TEST(TableColumns, FieldsThatNoColumnNamesAreListedInDeclarationOrder) {
    // The list follows the fields of Row, not the table: C,,A lacks only B, and X,Y lacks all
    // three. An empty name is no column and names no field.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"cap\nA,B,C\n1\n", {}},
        {"cap\nC,,A\n1\n", {"B"}},
        {"cap\nX,Y\n1\n", {"A", "B", "C"}},
        {"cap\na,b,c\n1\n", {"A", "B", "C"}},  // names match exactly
        {"cap\n\nA,,B,C\n1\n", {}},
    };
    for (const auto& [text, missing] : cases)
        EXPECT_EQ(TableParser::ParseText<Row>(text).missingColumns, missing) << text;
    EXPECT_EQ(TableParser::ParseText<Row>("cap\n\nA,B\n1\n").nameLine, 3) << "the file's own line";
}

TEST_F(TableReaders, AStoreKeepsTheRowsOfATableWithoutAColumnAndWarnsOfIt) {
    // Every column but IconName is there. A missing column does not fail the load, unlike a bad
    // cell; it is logged as a warning and the field keeps its initial value.
    UseTable("LevelData", "cap\nLevel,Experience,EventNum,UnlockNum,Describe\n1,10,4,,\n");
    ASSERT_TRUE(LevelData::Instance().Init().IsOk());
    const DataManager& store = LevelData::Instance();
    EXPECT_TRUE(store.Inited());
    EXPECT_EQ(store.MissingColumns(), std::vector<std::string>{"IconName"});
    EXPECT_EQ(LevelData::Instance().GetItem(1)->IconName, "");
    EXPECT_TRUE(Engine().LogLines().ContainsError(
        "LevelData.txt:2: warning: no column IconName, so every row keeps its initial value for it"));
}

TEST_F(TableReaders, EveryStoreAnswersThroughTheStoreInterface) {
    UseTable("RowTable", "cap\nA,C\n5,x\n0,y\n7,z\n");
    RowStore& rows = RowStore::Instance();
    const DataManager& store = rows;
    EXPECT_FALSE(store.Inited());
    // A cast to the wrong type would throw, so this also checks that the any holds a pointer to
    // the rows' vector, null until the table is read.
    EXPECT_EQ(std::any_cast<const std::vector<Row>*>(store.TableData()), nullptr);

    ASSERT_TRUE(rows.Init().IsOk());
    EXPECT_EQ(store.TableName(), "RowTable");
    EXPECT_TRUE(store.Inited());
    EXPECT_EQ(store.MissingColumns(), std::vector<std::string>{"B"});
    const auto* data = std::any_cast<const std::vector<Row>*>(store.TableData());
    // The same address: the interface hands out the store's own rows, not a copy.
    ASSERT_EQ(data, &rows.GetAllItem());
    EXPECT_EQ(data->size(), 3u);
    // The row with key 0 is among the 3 rows but is not indexed, so the hook does not see it.
    EXPECT_EQ(rows.operated, (std::vector<int>{5, 7})) << "every keyed row once, in file order";

    // Only Init calls the hook, so anything a store builds in it is not rebuilt by a reload.
    rows.Reload();
    EXPECT_EQ(rows.operated.size(), 2u) << "a reload hands no row to the hook";

    // A table that cannot be had is not read, and lacks nothing: it has no columns at all.
    const DataManager& missing = LevelData::Instance();
    // No LevelData table was registered here. Init still answers OK, so Inited is what tells
    // whether rows were read.
    ASSERT_TRUE(LevelData::Instance().Init().IsOk());
    EXPECT_FALSE(missing.Inited());
    EXPECT_TRUE(missing.MissingColumns().empty());
}

TEST_F(TableReaders, ATableGivenAsTextFollowsTheRowsItIsGivenAndLeavesRoomAfter) {
    // These entries come first in the result, the absent one included, and the parsed rows follow
    // them.
    const std::vector<std::optional<Row>> start = {Row{9, 0.0f, "s"}, std::nullopt};
    struct Case {
        const char* text;
        int addition;
        std::vector<int> keys;  // -1: an absent entry
    };
    // The first case gives 2 starting entries, 2 parsed rows and 2 absent ones for the addition, 6
    // in all. In the last, the row of empty cells has key 0 and is present, unlike the absent
    // entry after it.
    const Case cases[] = {
        {"cap\nA,B,C\n1,2,x\n\n2,3,y\n", 2, {9, -1, 1, 2, -1, -1}},
        {"cap\nA,B,C\n1,2,x\n", 0, {9, -1, 1}},
        {"cap\nA,B,C\n,,\n", 1, {9, -1, 0, -1}},  // a row of empty cells is still a row
    };
    for (const Case& c : cases) {
        TableValueResult<Row> result = TableParser::ParseValue<Row>(c.text, c.addition, start);
        ASSERT_TRUE(result.status.IsOk()) << c.text;
        ASSERT_TRUE(result.rows) << c.text;
        std::vector<int> keys;
        for (const std::optional<Row>& row : *result.rows)
            keys.push_back(row ? row->A : -1);
        EXPECT_EQ(keys, c.keys) << c.text;
    }
    auto alone = TableParser::ParseValue<Row>("cap\nA,B,C\n4,2.5,q\n", 0);
    ASSERT_TRUE(alone.rows);
    ASSERT_EQ(alone.rows->size(), 1u);
    EXPECT_FLOAT_EQ((*alone.rows)[0]->B, 2.5f);
    EXPECT_EQ((*alone.rows)[0]->C, "q");
    // The text after the check is only evaluated when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Engine().LogLines().Errors().empty()) << Engine().LogLines().Errors().front();
}

TEST_F(TableReaders, ATableGivenAsTextThatCannotBeReadSaysWhy) {
    struct Case {
        const char* text;
        int addition;
        bool fails;                         // a failure passed on, rather than absent
        std::vector<std::string> messages;  // the error lines, in order
    };
    // Empty or short text gives no rows but an OK status; a bad cell gives a failure. An addition
    // of -1 leaves room for one entry where there are two rows, which is a failure too, with only
    // the closing message.
    const Case cases[] = {
        {"", 0, false, {"数据为空"}},
        {"cap\nA,B,C\n", 0, false, {"表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：cap\nA,B,C\n"}},
        {"cap\nA,B,C\n1,abc,x\n",
         0,
         true,
         {"cannot convert \"abc\" to Single", "ParseError: Row=3 Column=2 Name=B Want=Single Get=abc",
          "表格文件行数错误：cap\nA,B,C\n1,abc,x\n"}},
        {"cap\nA,B,C\n1\n2\n", -1, true, {"表格文件行数错误：cap\nA,B,C\n1\n2\n"}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the whole list of errors is compared.
        Engine().LogLines().Clear();
        TableValueResult<Row> result = TableParser::ParseValue<Row>(c.text, c.addition);
        EXPECT_FALSE(result.rows) << c.text;
        EXPECT_EQ(!result.status.IsOk(), c.fails) << c.text;
        EXPECT_EQ(Engine().LogLines().Errors(), c.messages) << c.text;
    }
    EXPECT_EQ(TableParser::ParseValue<Row>("cap\nA,B,C\n1,abc,x\n", 0).status.Message(),
              "line 3:3: cannot convert \"abc\" to Single for column B");
}

TEST(TableLine, ALineIsCutAtTabsWithEmptyCellsDropped) {
    // Dropping empty cells moves later ones to the left: in the first case c becomes the third
    // cell, not the fourth. Commas are ordinary characters here.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a\tb\t\tc\t", {"a", "b", "c"}},
        {"\ta", {"a"}},
        {"a,b", {"a,b"}},
        {"", {}},
    };
    for (const auto& [line, cells] : cases)
        EXPECT_EQ(TableParser::ParseLine(line), cells) << line;
}

TEST_F(TableReaders, ATabSeparatedTableIsReadIntoAGrid) {
    UseTable("Grid", "captions\nA\tB\n1\t\"\"x\"\"\n\n2\n");
    TableGridResult result = TableParser::ParseTable("Grid");
    ASSERT_TRUE(result.status.IsOk());
    ASSERT_TRUE(result.grid);
    // The caption and the blank line are left out. Two names give a grid 3 columns wide, one more
    // than named, and cells a line does not fill stay absent. The doubled quotes around x become
    // single ones.
    const TableGrid expected = {
        {"A", "B", std::nullopt},
        {"1", "\"x\"", std::nullopt},
        {"2", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},  // one row more than the lines it holds
    };
    EXPECT_EQ(*result.grid, expected);
}

TEST_F(TableReaders, ATabSeparatedTableThatCannotBeReadSaysWhy) {
    UseTable("Short", "captions\nA\tB\n");
    UseTable("Wide", "captions\nA\tB\n1\t2\t3\t4\n");
    struct Case {
        const char* name;
        bool fails;
        std::vector<std::string> messages;
    };
    // A table that is not found or is too short leaves the status OK and only the grid absent.
    // Nowhere logs twice, once for the path and once for the table.
    const Case cases[] = {
        {"Nowhere", false, {"无法加载表格路径>>tables/Nowhere", "无法加载表格文件：Nowhere"}},
        {"Short", false, {"表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：Short"}},
        {"Wide", true, {"表格文件行数错误：Wide"}},
    };
    for (const Case& c : cases) {
        Engine().LogLines().Clear();
        TableGridResult result = TableParser::ParseTable(c.name);
        EXPECT_FALSE(result.grid) << c.name;
        EXPECT_EQ(!result.status.IsOk(), c.fails) << c.name;
        EXPECT_EQ(Engine().LogLines().Errors(), c.messages) << c.name;
    }
    // Two names give 3 columns, so a third cell would still fit and the fourth is too many. Only
    // the end is compared, leaving open what stands before the file name.
    EXPECT_TRUE(TableParser::ParseTable("Wide").status.Message().ends_with(
        "Wide.txt:3: 4 cells, more than the 3 columns the second line gives"))
        << TableParser::ParseTable("Wide").status.Message();
}

TEST_F(TableReaders, APreloadReportsEachEntryAndItsProgress) {
    Engine().Resources().RegisterText("Tables/LevelData", "cap\nLevel\n1\n");
    // The catalogue name carries the extension here, so the last entry of the preload can be asked
    // for as LevelData.txt.
    ASSERT_TRUE(ResourcesManager::Instance().BuildMap("LevelData.txt=Tables/LevelData", 1).IsOk());
    std::vector<int> loaded;
    std::vector<float> progress;
    TextAssetManager::Instance().Preload(
        {"Tables/LevelData", "", "Missing", "LevelData.txt"}, [&](int index) { loaded.push_back(index); },
        [&](float share) { progress.push_back(share); });
    // An entry that cannot be loaded reports -1 in place of its index, while the empty name at
    // index 1 counts as done.
    EXPECT_EQ(loaded, (std::vector<int>{0, 1, -1, 3}));
    // Progress is the share of entries handled, failed ones included: 4 entries make steps of a
    // quarter and always reach 1.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(TextAssetManager::Instance().mEditorAssetsCache.contains("LevelData.txt"));
    EXPECT_FALSE(TextAssetManager::Instance().mEditorAssetsCache.contains("Missing.txt"));

    loaded.clear();
    TextAssetManager::Instance().Preload({"Missing"}, [&](int index) { loaded.push_back(index); });
    EXPECT_EQ(loaded, std::vector<int>{-1}) << "without a progress callback";
}

}  // namespace
