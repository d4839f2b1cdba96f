#pragma once
// Enumerations shared by the tables, the play loop and the stations.
#include <optional>
#include <string_view>

// The role of a basket.
enum class BasketType { None = 0, Wash = 1, Disin = 2, Cabinet = 3 };

// The look of a load or a piece; gold pieces are worth more.
enum class TablewareType { Normal = 0, Gold = 1 };

// The kind of a pile, a drawer and a slot. Cabinet rows name their kind by member name.
enum class Tableware {
    none = 0,
    disc = 1,
    square = 2,
    bowl = 3,
    compote = 4,
    cup = 5,
    cutlery = 6,
    pan = 7,
    spatula = 8
};

// The colour of a dishwasher (WasherItem::Type), and the colour a load needs (TablewareItem::WashType): an
// ordinary load fits every washer, a purple or gray one only a washer of its own colour.
enum class WasherColor { Ordinary = 1, Purple = 2, Gray = 3 };

inline bool IsWasherColor(int value) {
    return value >= static_cast<int>(WasherColor::Ordinary) && value <= static_cast<int>(WasherColor::Gray);
}
inline bool LoadFitsWasher(WasherColor load, WasherColor washer) {
    return load == WasherColor::Ordinary || load == washer;
}

// How a basket row comes into circulation (BasketDataItem::UnlockType). Any other value v is a conditional
// release: the basket comes with BasketData::UnlockEvent(v).
enum class BasketRelease { FromStart = 0, ByLevelEvent = 1 };

// The event of a level row, carried out when the player leaves that level.
enum class LevelEvent {
    UnlockWasher = 1,
    PromoteFrequency = 2,
    UnlockCabinet = 3,
    AwardGold = 4,
    UnlockBoth = 5,
    ShowAward = 6
};
// The gold an AwardGold level gives.
inline constexpr int kLevelAwardGold = 1000;

// "disc" for Tableware::disc; the member names are the cabinet table's spelling.
std::string_view TablewareName(Tableware kind);
// The member of that exact name (case-sensitive), or nullopt.
std::optional<Tableware> TablewareFromName(std::string_view name);
