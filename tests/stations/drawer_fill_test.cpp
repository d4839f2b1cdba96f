// Filing the chained cup and cutlery drawers of the shipped cabinet in every order a finger can take:
// however the slots are pressed and slid over, each holds one piece, the drawer ends at exactly its slot
// count and its sale pays for exactly those pieces; what is saved comes back in the same slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render.h"
#include "play/station_services.h"
#include "stations/cabinet_scene_fixture.h"
#include "stations/cabint_item.h"
#include "tables/cabinet_item.h"
#include "tables/tableware_data.h"

namespace stations_test {
namespace {

struct Step {
    enum Kind { Tap, Slide, TapEveryOpen } kind;
    std::vector<int> slots;  // Tap: each in turn; Slide: one held finger over them
};

struct Order {
    const char* name;
    std::vector<Step> (*steps)(int n);
};

std::vector<int> Upwards(int from, int to) {
    std::vector<int> v;
    for (int k = from; k <= to; ++k)
        v.push_back(k);
    return v;
}
std::vector<int> Downwards(int from, int to) {
    std::vector<int> v;
    for (int k = from; k >= to; --k)
        v.push_back(k);
    return v;
}

const Order kOrders[] = {
    {"LeftToRightTaps",
     [](int n) {
         return std::vector<Step>{{Step::Tap, Upwards(0, n - 1)}};
     }},
    {"RightToLeftTaps",
     [](int n) {
         return std::vector<Step>{{Step::Tap, Downwards(n - 1, 0)}};
     }},
    {"RightToLeftSlide",
     [](int n) {
         return std::vector<Step>{{Step::Slide, Downwards(n - 1, 0)}};
     }},
    // A slide over the chain fills every other slot (each next one waits for the finger to lift); the
    // taps then fill the gaps, whose neighbours are already full.
    {"LeftToRightSlideThenTaps",
     [](int n) {
         return std::vector<Step>{{Step::Slide, Upwards(0, n - 1)}, {Step::TapEveryOpen, {}}};
     }},
    {"ShortSlideThenTapsBackIntoIt",
     [](int) {
         return std::vector<Step>{{Step::Slide, {0, 1, 2, 3}}, {Step::Tap, {1, 3}}, {Step::TapEveryOpen, {}}};
     }},
    {"TapsOutOfOrder",
     [](int n) {
         std::vector<int> v;
         for (int k = 0; k < n; ++k)
             v.push_back(k * 7 % n);  // 7 is prime to both drawers' slot counts
         return std::vector<Step>{{Step::Tap, v}};
     }},
};

// A chained drawer and its pieces: restored full, then two baskets (the first emptied before the second
// is used) with more pieces than the drawer has slots.
struct ChainedDrawer {
    const char* name;
    int index;
    int slots;
    int first, firstCount, second, secondCount;
};

const ChainedDrawer kDrawers[] = {
    {"Cup", kCup, 10, 109, 6, 108, 6},
    {"Cutlery", kCutlery, 12, 103, 8, 104, 8},
};

void PrintTo(const ChainedDrawer& d, std::ostream* os) {
    *os << d.name;
}
void PrintTo(const Order& o, std::ostream* os) {
    *os << o.name;
}

int Reward(int id) {
    return TablewareData::Instance().GetItem(id)->RewardNum;
}

class DrawerFillOrder : public CabinetSceneFixture,
                        public ::testing::WithParamInterface<std::tuple<ChainedDrawer, Order>> {
protected:
    bool Open(int drawer, int slot) {
        return Drawer(drawer).FirstObj.at(static_cast<size_t>(slot))->m_collider->ActiveInHierarchy();
    }
    int Paid(int drawer, int value) {
        return static_cast<int>(Drawer(drawer).m_itemData->SellingRatio * static_cast<float>(value));
    }
};

TEST_P(DrawerFillOrder, EndsAtExactlyItsSlots) {
    const auto& [drawer, order] = GetParam();
    const int n = drawer.slots;
    StartAtCabinet(
        Inventory({{drawer.index, std::vector<int>(n, drawer.first)}},
                  {basket{drawer.first, drawer.firstCount}, basket{drawer.second, drawer.secondCount}}));
    if (HasFatalFailure()) return;
    ASSERT_EQ(static_cast<int>(Drawer(drawer.index).FirstObj.size()), n);
    // Sold, the drawer opens every slot at once, cutlery too: the orders below become possible.
    EXPECT_EQ(Sell(drawer.index), Paid(drawer.index, n * Reward(drawer.first)));
    for (int k = 0; k < n; ++k)
        ASSERT_TRUE(Open(drawer.index, k)) << "slot " << k << " after the sale";
    const int waiting = RailPieces();
    ASSERT_EQ(waiting, drawer.firstCount + drawer.secondCount);

    OpenDrawer(drawer.index);
    const std::vector<glm::vec2> points = SlotPoints(drawer.index);
    for (const Step& step : order.steps(n)) {
        if (step.kind == Step::Tap) {
            for (int k : step.slots)
                ASSERT_TRUE(Driver().Tap(SlotPath(drawer.index, k))) << Driver().LastError();
        }
        if (step.kind == Step::Slide) {
            std::vector<std::string> paths;
            for (int k : step.slots)
                paths.push_back(SlotPath(drawer.index, k));
            ASSERT_TRUE(Driver().Slide(paths)) << Driver().LastError();
        }
        // Whatever slot shows its target is pressed, until none does (a bounded number of rounds).
        for (int round = 0; step.kind == Step::TapEveryOpen && round < 3; ++round)
            for (int k = 0; k < n; ++k)
                if (Open(drawer.index, k)) TapAt(points[k]);
    }
    nlohmann::json d = DrawerDump(drawer.index);
    EXPECT_EQ(d["filled"], n);
    for (int k = 0; k < n; ++k)
        EXPECT_NE(d["slot_pieces"][k], 0) << "slot " << k << " holds a piece";

    // Pressing every slot again, twice over, files nothing more: a full slot never takes a second piece.
    for (int round = 0; round < 2; ++round)
        for (glm::vec2 p : points)
            TapAt(p);
    d = DrawerDump(drawer.index);
    EXPECT_EQ(d["filled"], n);
    EXPECT_EQ(RailPieces(), waiting - n) << "the pieces left in the baskets";
    for (int k = 0; k < n; ++k)
        EXPECT_FALSE(Open(drawer.index, k)) << "slot " << k << " stays closed once filled";

    CloseDrawer();
    d = DrawerDump(drawer.index);
    EXPECT_EQ(d["fill_text"], std::to_string(n) + "/" + std::to_string(n));
    const auto* bar = Drawer(drawer.index).spaceBar->GetComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(bar->size.x, 2.21f) << "the fill bar ends at the drawer's full width";
    const int filed =
        drawer.firstCount * Reward(drawer.first) + (n - drawer.firstCount) * Reward(drawer.second);
    EXPECT_EQ(Sell(drawer.index), Paid(drawer.index, filed)) << "the sale pays for the slots' pieces only";
    EXPECT_EQ(DrawerDump(drawer.index)["filled"], 0);
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, DrawerFillOrder,
                         ::testing::Combine(::testing::ValuesIn(kDrawers), ::testing::ValuesIn(kOrders)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

using DrawerSaveTest = CabinetSceneFixture;

TEST_F(DrawerSaveTest, TheSaveListsFilledSlotsInOrderAndARestoreFillsFromTheFirst) {
    // One stemmed glass (cup variant 1), then plain cups; spoons (cutlery variant 1) for the cutlery.
    StartAtCabinet(
        Inventory({{kCutlery, std::vector<int>(12, 103)}},
                  {basket{108, 1}, basket{109, 6}, basket{109, 6}, basket{104, 8}, basket{104, 8}}));
    if (HasFatalFailure()) return;
    Sell(kCutlery);  // every cutlery slot is open after a sale

    OpenDrawer(kCup);
    for (int k : {8, 3, 5})
        ASSERT_TRUE(Driver().Tap(SlotPath(kCup, k))) << Driver().LastError();
    CloseDrawer();
    OpenDrawer(kCutlery);
    for (int k : {11, 0, 6})
        ASSERT_TRUE(Driver().Tap(SlotPath(kCutlery, k))) << Driver().LastError();
    CloseDrawer();
    ASSERT_EQ(DrawerDump(kCup)["slot_pieces"], (std::vector<int>{0, 0, 0, 109, 0, 109, 0, 0, 108, 0}));
    ASSERT_EQ(DrawerDump(kCutlery)["slot_pieces"],
              (std::vector<int>{104, 0, 0, 0, 0, 0, 104, 0, 0, 0, 0, 104}));
    // The file lists the pieces of the filled slots in slot order: ids only, no place kept for a gap.
    const PlayerData saved = ReadSave();
    ASSERT_GT(saved.Cabint.size(), static_cast<size_t>(kCutlery));
    EXPECT_EQ(saved.Cabint[kCup].TablewareID, (std::vector<int>{109, 109, 108}));
    EXPECT_EQ(saved.Cabint[kCup].WareType, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(saved.Cabint[kCutlery].TablewareID, (std::vector<int>{104, 104, 104}));

    RestartAtCabinet();
    if (HasFatalFailure()) return;
    const std::vector<int> cups = {109, 109, 108, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DrawerDump(kCup)["slot_pieces"], cups);
    EXPECT_EQ(DrawerDump(kCutlery)["slot_pieces"],
              (std::vector<int>{104, 104, 104, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DrawerDump(kCup)["fill_text"], "3/10");
    EXPECT_EQ(DrawerDump(kCup)["value"], 20 + 20 + 25);
    const auto variant = [&](int drawer, int slot) {
        engine::GameObject* piece = Drawer(drawer).FirstObj.at(slot)->m_tableware.Get();
        for (int c = 0; c < piece->ChildCount(); ++c)
            if (piece->Child(c)->ActiveSelf()) return c;
        return -1;
    };
    EXPECT_EQ(variant(kCup, 2), 1) << "the stemmed glass";
    EXPECT_EQ(variant(kCup, 0), 0);
    EXPECT_EQ(variant(kCutlery, 1), 1) << "a spoon";
    EXPECT_TRUE(Dump()["errors"].empty()) << Dump()["errors"];

    // The restored drawers fill up to their slots and no further.
    for (int drawer : {kCup, kCutlery}) {
        OpenDrawer(drawer);
        const std::vector<glm::vec2> points = SlotPoints(drawer);
        for (int round = 0; round < 3; ++round)
            for (glm::vec2 p : points)
                TapAt(p);
        EXPECT_EQ(DrawerDump(drawer)["filled"], static_cast<int>(points.size()));
        CloseDrawer();
    }
}

}  // namespace
}  // namespace stations_test
