#pragma once
#include <map>
#include <string_view>

#include "tables/data_base.h"
#include "tables/disin_item.h"

class DisinData : public DataBase<DisinItem, DisinData> {
public:
    static constexpr std::string_view kTableName = "DisinData";
    // The machine whose unlock opens the second part of the disinfection area (and its two scroll buttons).
    static constexpr int kSecondAreaMachine = 614;
    std::map<int, const DisinItem*> AllDisinItems;  // never filled
};
