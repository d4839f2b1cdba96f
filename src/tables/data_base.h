#pragma once
// The generic table store: a singleton per store class U that reads its table once, keeps the rows in file
// order and finds a row by its integer key. Rows are shared read-only records that live as long as the store.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/load_status.h"
#include "framework/singleton.h"
#include "platform/log.h"
#include "tables/table_parser.h"

// What every row class offers: its key and its column descriptors.
template <class T>
concept ITableItem = requires(const T& row) {
    { row.Key() } -> std::convertible_to<int>;
    {T::Fields()};
};

template <ITableItem T, class U>
class DataBase : public Singleton<U> {
public:
    // Reads the table named U::TableName() once. A missing or too short table leaves the store empty (and
    // logged); a cell that cannot be converted is returned as a failure and leaves the store uninitialised.
    LoadStatus Init() {
        if (m_inited) return LoadStatus::Ok();
        TableParseResult<T> parsed = TableParser::Parse<T>(U::TableName());
        if (!parsed.status) return parsed.status;
        if (!parsed.rows) {
            engine::log::Error("Table paser err: " + std::string(U::TableName()) + " is null.");
            mItemArray.emplace();
            return LoadStatus::Ok();
        }
        mItemArray = std::move(parsed.rows);
        IndexKeys();
        m_inited = true;
        return LoadStatus::Ok();
    }

    // Reads the table again; keys the new table no longer holds are forgotten. Nothing in the game reloads.
    LoadStatus Reload() {
        TableParseResult<T> parsed = TableParser::Parse<T>(U::TableName());
        if (!parsed.status) return parsed.status;
        mItemArray = parsed.rows ? std::move(parsed.rows) : std::optional<std::vector<T>>(std::vector<T>{});
        mKeyItemMap.clear();
        IndexKeys();
        return LoadStatus::Ok();
    }

    // The row recorded for key (the last row with that key), or nullptr; key 0 is never recorded.
    const T* GetItem(int key) const {
        auto it = mKeyItemMap.find(key);
        return it == mKeyItemMap.end() ? nullptr : &(*mItemArray)[it->second];
    }
    bool ContainsItem(int key) const { return mKeyItemMap.contains(key); }
    // The store's own rows in file order, rows with key 0 included (empty before Init).
    const std::vector<T>& GetAllItem() const { return mItemArray ? *mItemArray : Empty(); }
    int GetAllCount() const { return static_cast<int>(GetAllItem().size()); }
    bool Inited() const { return m_inited; }

protected:
    DataBase() = default;

    std::optional<std::vector<T>> mItemArray;
    std::unordered_map<int, int> mKeyItemMap;
    bool m_inited = false;

private:
    void IndexKeys() {
        const std::vector<T>& rows = *mItemArray;
        for (size_t i = 0; i < rows.size(); ++i)
            if (int k = rows[i].Key(); k != 0) mKeyItemMap[k] = static_cast<int>(i);
    }
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }
};
