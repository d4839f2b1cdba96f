#pragma once
// A row class describes its table columns with a list of fields: the column name, the declared type
// (for messages) and how to store a converted cell. `static const std::vector<TableField<Row>>& Fields()`.
#include <string_view>

#include "tables/cell_convert.h"

template <class Row>
struct TableField {
    std::string_view name;      // the column name of the table's second line, matched exactly
    std::string_view typeName;  // "Int32", "Single", "Double", "Byte", "String"
    bool (*set)(Row& row, std::string_view cell);  // false: the cell cannot be converted
};

namespace table_field_detail {
template <class C, class M>
C ClassOf(M C::*);
template <class C, class M>
M MemberOf(M C::*);
}  // namespace table_field_detail

// TableColumn<&LevelItem::Experience>("Experience")
template <auto Member>
TableField<decltype(table_field_detail::ClassOf(Member))> TableColumn(std::string_view name) {
    using Row = decltype(table_field_detail::ClassOf(Member));
    using Value = decltype(table_field_detail::MemberOf(Member));
    return {name, CellTypeName<Value>(), [](Row& row, std::string_view cell) {
                auto value = ConvertCell<Value>(cell);
                if (!value) return false;
                row.*Member = std::move(*value);
                return true;
            }};
}
