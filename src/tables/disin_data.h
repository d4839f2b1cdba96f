#pragma once
#include <map>
#include <string_view>

#include "tables/data_base.h"
#include "tables/disin_item.h"

class DisinData : public DataBase<DisinItem, DisinData> {
  public:
    static std::string_view TableName() { return "DisinData"; }
    std::map<int, const DisinItem*> AllDisinItems;  // never filled
};
