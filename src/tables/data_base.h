#pragma once
// The generic table store: a singleton per store class U that reads its table once, keeps the rows in file
// order and finds a row by its integer key. Rows are shared read-only records that live as long as the store.
#include <any>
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

// What every store is, whatever its rows: the start-up sequence walks the stores through it to learn
// whether each table was read whole.
class DataManager {
public:
    virtual ~DataManager() = default;
    // The name of the table's text resource: "WasherData".
    virtual std::string_view TableName() const = 0;
    // The rows, as a `const std::vector<Row>*`: nullptr before Init, empty after one that found no table.
    virtual std::any TableData() const = 0;
    // Init read the table (it may still lack columns); false for a table that was missing, unreadable or
    // too short, which leaves the store without rows.
    virtual bool Inited() const = 0;
    // The row class's fields that the table has no column for, in declaration order.
    virtual const std::vector<std::string>& MissingColumns() const = 0;
};

template <ITableItem T, class U>
class DataBase : public Singleton<U>, public DataManager {
public:
    // Reads the table named U::kTableName once. A missing or too short table leaves the store empty (and
    // logged); a cell that cannot be converted is returned as a failure and leaves the store uninitialised.
    // Every row with a non-zero key is handed to OperateData, in file order.
    LoadStatus Init() {
        if (m_inited) return LoadStatus::Ok();
        TableParseResult<T> parsed = TableParser::Parse<T>(U::kTableName);
        if (!parsed.status) return parsed.status;
        m_missingColumns = std::move(parsed.missingColumns);
        if (!parsed.rows) {
            engine::log::Error("Table paser err: " + std::string(U::kTableName) + " is null.");
            mItemArray.emplace();
            return LoadStatus::Ok();
        }
        mItemArray = std::move(parsed.rows);
        IndexKeys();
        for (const T& row : *mItemArray)
            if (row.Key() != 0) OperateData(row);
        m_inited = true;
        return LoadStatus::Ok();
    }

    // Reads the table again; keys the new table no longer holds are forgotten, and OperateData is not
    // called. Nothing in the game reloads.
    LoadStatus Reload() {
        TableParseResult<T> parsed = TableParser::Parse<T>(U::kTableName);
        if (!parsed.status) return parsed.status;
        mItemArray = parsed.rows ? std::move(parsed.rows) : std::optional<std::vector<T>>(std::vector<T>{});
        m_missingColumns = std::move(parsed.missingColumns);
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
    bool Inited() const override { return m_inited; }

    std::string_view TableName() const override { return U::kTableName; }
    std::any TableData() const override {
        return mItemArray ? &*mItemArray : static_cast<const std::vector<T>*>(nullptr);
    }
    const std::vector<std::string>& MissingColumns() const override { return m_missingColumns; }

protected:
    DataBase() = default;

    // Called by Init for every row with a non-zero key, after all the rows are indexed (so it may look
    // other rows up). No store of the game needs it.
    virtual void OperateData(const T& /*data*/) {}

    std::optional<std::vector<T>> mItemArray;
    std::unordered_map<int, int> mKeyItemMap;
    bool m_inited = false;
    std::vector<std::string> m_missingColumns;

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
