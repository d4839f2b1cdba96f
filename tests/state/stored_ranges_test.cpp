// Stored values are read into their ranges: a damaged or hand-edited store costs neither a hang, an
// overflow nor a game that can no longer level, and the entry itself is left for the game's next write.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "state/game_data.h"
#include "state/game_data_manager.h"
#include "support/game_harness.h"
#include "tables/basket_data.h"
#include "tables/level_data.h"
#include "tables/table_fixture.h"

namespace {

// Puts out-of-range numbers into the preference store and checks what GameData's getters make of
// them. A case table pairs a stored value with the value to be read and the error line to be
// logged, and one loop plays it over small tables whose row counts set upper bounds. Further tests
// read with no table loaded, with a missing one, and through a real game start. Errors are
// counted, so the log is cleared before a case is read.
constexpr int kMost = std::numeric_limits<int>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Three baskets, four levels: a game reaches level 5 at most.
const char* const kBaskets =
    "Basket,Price,How,Note\nBasketNum,UnlockGold,UnlockType,Describe\n1,0,0,a\n2,0,0,b\n3,100,1,c\n";
const char* const kLevels =
    "Level,Exp,Icon,Event,Counts,Note\nLevel,Experience,IconName,EventNum,UnlockNum,Describe\n"
    "1,6,GoldAward,4,,a\n2,15,BasketAward,2,1,b\n3,30,WasherAward,1,1,c\n4,50,GoldAward,4,,d\n";

class StoredRangesTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        UseTable("BasketData", kBaskets);
        UseTable("LevelData", kLevels);
        ASSERT_TRUE(BasketData::Instance().Init());
        ASSERT_TRUE(LevelData::Instance().Init());
        // Lines logged while the tables load must not count among a test's errors.
        Engine().LogLines().Clear();
    }
};

struct StoredCase {
    const char* key;
    // The type held here picks SetInt or SetFloat, so a float key needs a float literal: 7.0f, not
    // 7.
    std::variant<int, float> stored;
    // Returns double so that int and float getters share one comparison; a double holds every int
    // exactly, 2147483647 included.
    std::function<double()> read;
    double expected;
    const char* line;  // the error line's text after the key, or nullptr for a value in range
};

// An upper bound is itself in range: 3 baskets, level 5 and the largest int of gold are read
// without a line. Lower bounds differ by key, so -4 baskets become 2 while -5 gold becomes 0.
// Infinity goes to 0 like NaN, not to an upper bound. PlayCount stops at 2147483646, which leaves
// room for one more increment.
const StoredCase kCases[] = {
    {"BasketNum", 10000000, [] { return GameData::BasketNum(); }, 3,
     "holds 10000000, out of its range; read as 3"},
    {"BasketNum", kMost, [] { return GameData::BasketNum(); }, 3,
     "holds 2147483647, out of its range; read as 3"},
    {"BasketNum", -4, [] { return GameData::BasketNum(); }, 2, "holds -4, out of its range; read as 2"},
    {"BasketNum", 3, [] { return GameData::BasketNum(); }, 3, nullptr},
    {"UnlockBasketNum", 0, [] { return GameData::UnlockBasketNum(); }, 1,
     "holds 0, out of its range; read as 1"},
    {"GameLevel", kMost, [] { return GameData::GameLevel(); }, 5,
     "holds 2147483647, out of its range; read as 5"},
    {"GameLevel", 0, [] { return GameData::GameLevel(); }, 1, "holds 0, out of its range; read as 1"},
    {"GameLevel", 5, [] { return GameData::GameLevel(); }, 5, nullptr},
    {"GoldNum", -5, [] { return GameData::GoldNum(); }, 0, "holds -5, out of its range; read as 0"},
    {"GoldNum", kMost, [] { return GameData::GoldNum(); }, kMost, nullptr},
    {"LevelProgress", kNaN, [] { return GameData::LevelProgress(); }, 0,
     "holds nan, out of its range; read as 0"},
    {"LevelProgress", kInf, [] { return GameData::LevelProgress(); }, 0,
     "holds inf, out of its range; read as 0"},
    {"LevelProgress", -3.0f, [] { return GameData::LevelProgress(); }, 0,
     "holds -3, out of its range; read as 0"},
    {"LevelProgress", 12.5f, [] { return GameData::LevelProgress(); }, 12.5, nullptr},
    {"Volume", 7.0f, [] { return GameData::Volume(); }, 1, "holds 7, out of its range; read as 1"},
    {"WasherNum", 40, [] { return GameData::WasherNum(); }, 9, "holds 40, out of its range; read as 9"},
    {"UnlockWasherNum", -1, [] { return GameData::UnlockWasherNum(); }, 1,
     "holds -1, out of its range; read as 1"},
    {"UnlockGrayWasherNum", 12, [] { return GameData::UnlockGrayWasherNum(); }, 9,
     "holds 12, out of its range; read as 9"},
    {"PlayCount", kMost, [] { return GameData::PlayCount(); }, kMost - 1,
     "holds 2147483647, out of its range; read as 2147483646"},
    {"CabintSellNum", -2, [] { return GameData::CabintSellNum(); }, 0,
     "holds -2, out of its range; read as 0"},
};

// BasketNum is out of range in three cases running, and each expects its own line: naming a key
// once holds for one stored value, not for the whole run.
TEST_F(StoredRangesTest, EachValueIsReadIntoItsRangeAndTheKeyIsNamedOnce) {
    for (const StoredCase& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " " +
                     std::visit([](auto v) { return std::to_string(v); }, c.stored));
        Engine().LogLines().Clear();
        if (const int* i = std::get_if<int>(&c.stored))
            Engine().Prefs().SetInt(c.key, *i);
        else
            Engine().Prefs().SetFloat(c.key, std::get<float>(c.stored));
        EXPECT_EQ(c.read(), c.expected);
        // The second read must give the same value and add no line; the count below covers both
        // reads.
        EXPECT_EQ(c.read(), c.expected);
        const std::vector<std::string> errors = Engine().LogLines().Errors();
        if (!c.line) {
            // front() is evaluated only when the check fails, and then the list has an element.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        // Fatal, because errors[0] is indexed next; a failure here also ends the loop over the
        // remaining cases.
        ASSERT_EQ(errors.size(), 1u) << "one line for the key, not one per read";
        EXPECT_EQ(errors[0], "preference store: " + std::string(c.key) + " " + c.line +
                                 " (the entry is kept until the game next writes it)");
        // Nothing is written back: what the store holds may still be what someone meant.
        if (const int* i = std::get_if<int>(&c.stored)) {
            EXPECT_EQ(Engine().Prefs().GetInt(c.key), *i);
        }
    }
}

// The price is level * 200 - 400, with the level first brought into range: 2147483647 counts as 5
// and gives 600. Level 1 gives -200, so the result is not held at zero.
TEST_F(StoredRangesTest, TheRepairPriceOfAnyStoredLevelIsExact) {
    Engine().Prefs().SetInt("GameLevel", kMost);
    EXPECT_EQ(GameData::MalfunctionSpend(), 5 * 200 - 400) << "the highest level of the table";
    Engine().Prefs().SetInt("GameLevel", 1);
    EXPECT_EQ(GameData::MalfunctionSpend(), -200);
}

using StoredRangesWithoutTables = TableFixture;

TEST_F(StoredRangesWithoutTables, TheFixedBoundsStillHold) {
    Engine().Prefs().SetInt("GameLevel", kMost);
    Engine().Prefs().SetInt("BasketNum", kMost);
    EXPECT_EQ(GameData::GameLevel(), kMost - 1) << "raising it once more still fits";
    // 2147483646 * 200 - 400 is 429496728800, far past an int, so the price has to be bounded
    // before it is narrowed.
    EXPECT_EQ(GameData::MalfunctionSpend(), kMost)
        << "the price stops at the largest int instead of wrapping";
    EXPECT_EQ(GameData::BasketNum(), kMost - 1);
}

TEST_F(StoredRangesWithoutTables, AMissingBasketTableBoundsTheCountAtNone) {
    // A missing table reads as no rows: a stored count must not then fall back to the fixed bound, or the
    // opening layout would loop over it.
    ASSERT_TRUE(BasketData::Instance().Init());
    // Init() succeeds with zero rows, unlike the test above, where it is not called: there the
    // bound is 2147483646, here 0. That 0 also wins over the lower bound of 2 seen in the case
    // table.
    ASSERT_EQ(BasketData::Instance().GetAllCount(), 0);
    Engine().Prefs().SetInt("BasketNum", kMost);
    EXPECT_EQ(GameData::BasketNum(), 0);
}

using StoredCountsOnTheScene = testing_support::GameFixture;

TEST_F(StoredCountsOnTheScene, AbsurdCountsStartTheGameWithTheTablesBounds) {
    // Before, the basket count was looped over slot by slot at start, and never finished for this one.
    Boot({{"BasketNum", "int", "2147483647"}, {"GameLevel", "int", "2147483647"}, {"GoldNum", "int", "-5"}});
    Driver().Frames(30);
    const std::vector<std::string> errors = Engine().LogLines().Errors();
    for (const char* key : {"BasketNum holds", "GameLevel holds", "GoldNum holds"}) {
        int lines = 0;
        for (const std::string& e : errors)
            lines += e.find(key) != std::string::npos;
        EXPECT_EQ(lines, 1) << key;
    }
    EXPECT_EQ(GameData::BasketNum(), BasketData::Instance().GetAllCount());
    // One more than the row count, the same rule that gives 5 for the four-row table above.
    EXPECT_EQ(GameData::GameLevel(), LevelData::Instance().GetAllCount() + 1);
    EXPECT_EQ(GameData::GoldNum(), 0);
}

}  // namespace
