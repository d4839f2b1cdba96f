#pragma once
// A row class of three columns, one of each type a table mostly holds, for the parser's tests.
#include <string>
#include <vector>

#include "tables/table_field.h"

namespace table_test {

struct Row {
    int A = 0;
    float B = 0.0f;
    std::string C;
    int Key() const { return A; }
    static const std::vector<TableField<Row>>& Fields() {
        static const std::vector<TableField<Row>> fields = {
            TableColumn<&Row::A>("A"), TableColumn<&Row::B>("B"), TableColumn<&Row::C>("C")};
        return fields;
    }
};

}  // namespace table_test
