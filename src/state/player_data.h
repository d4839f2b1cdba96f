#pragma once
// The cabinet inventory as the save file holds it.
#include <string>
#include <string_view>
#include <vector>

// The contents of one drawer.
struct dataList {
    std::vector<int> TablewareID;  // DirtyID of the piece in each filled slot, from the first slot
    std::vector<int> WareType;     // TablewareType of the same pieces
};

// The record without the 0 entries that an older build wrote for an empty slot before a filled one: its
// pieces in order, each with the look at its own index (a look list cut short stays short).
dataList Compacted(const dataList& drawer);

// One cabinet basket waiting to be filed.
struct basket {
    int wareID = 0;  // DirtyID
    int num = 0;     // pieces
    int wareType = 0;
};

struct PlayerData {
    std::vector<dataList> Cabint;      // one per drawer, in drawer order
    std::vector<basket> CabintBasket;  // in rail order

    // Compact JSON, members in field order: {"Cabint":[...],"CabintBasket":[...]}.
    std::string ToJson() const;
    // Members present replace the field, absent ones leave it, unknown ones are ignored. Returns an error
    // text (and leaves the record unchanged) when the text is not JSON of this shape.
    std::string FromJson(std::string_view json);
};
