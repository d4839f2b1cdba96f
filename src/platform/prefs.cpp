#include "platform/prefs.h"

#include <ctime>
#include <system_error>

#include <sqlite3.h>

#include "platform/log.h"

namespace engine {

namespace {

// The stored type tag of a row; the value column holds an INTEGER, a REAL or a TEXT accordingly.
enum class StoredType { Int = 0, Float = 1, String = 2 };

struct OpenResult {
    int code = SQLITE_OK;
    std::string message;
    explicit operator bool() const { return code == SQLITE_OK; }
};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A database that sqlite itself calls damaged or foreign. Anything else (permissions, a full disk) says
// nothing about the file's bytes, so it is never moved aside for those.
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

struct PreferenceStore::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    ~Db() { Close(); }
    void Close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_close_v2(db);
        upsert = remove = nullptr;
        db = nullptr;
    }

    // Steps a bound write statement and makes it ready for the next one; the error text, or empty.
    std::string Run(sqlite3_stmt* statement) {
        std::string error;
        if (sqlite3_step(statement) != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return error;
    }

    OpenResult Fail(int code) {
        OpenResult result{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        Close();
        return result;
    }

    OpenResult Exec(const char* sql) {
        const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return code == SQLITE_OK ? OpenResult{} : Fail(code);
    }

    OpenResult Prepare(const char* sql, sqlite3_stmt** statement) {
        const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        return code == SQLITE_OK ? OpenResult{} : Fail(code);
    }

    // Opens the file, sets the journal up and reads every row into values.
    OpenResult Open(const std::string& name, std::map<std::string, Value, std::less<>>& values) {
        values.clear();
        int code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return Fail(code);
        sqlite3_extended_result_codes(db, 1);
        // The first statement to touch the file is where a foreign or damaged file shows (SQLITE_NOTADB).
        if (auto r = Exec("PRAGMA journal_mode=WAL"); !r) return r;
        if (auto r = Exec("PRAGMA synchronous=NORMAL"); !r) return r;
        // WITHOUT ROWID: the key is the row, so each write touches one b-tree instead of a table and an
        // index.
        if (auto r = Exec(
                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID");
            !r)
            return r;
        if (auto r = Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                             &upsert);
            !r)
            return r;
        if (auto r = Prepare("DELETE FROM prefs WHERE key = ?1", &remove); !r) return r;

        sqlite3_stmt* select = nullptr;
        if (auto r = Prepare("SELECT key, type, value FROM prefs", &select); !r) return r;
        while ((code = sqlite3_step(select)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            std::string key = keyText ? keyText : "";
            switch (static_cast<StoredType>(sqlite3_column_int(select, 1))) {
                case StoredType::Int:
                    values[key] = sqlite3_column_int(select, 2);
                    break;
                case StoredType::Float:
                    values[key] = static_cast<float>(sqlite3_column_double(select, 2));
                    break;
                case StoredType::String: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                    values[key] = std::string(text ? text : "", sqlite3_column_bytes(select, 2));
                    break;
                }
                default:
                    log::Error("Preference \"" + key + "\" in " + name +
                               " has an unknown type; it is ignored");
            }
        }
        sqlite3_finalize(select);
        if (code != SQLITE_DONE) return Fail(code);
        return {};
    }
};

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->m_file = file;
    store->m_db = std::make_unique<Db>();
    if (file.empty()) {
        if (auto r = store->m_db->Open(":memory:", store->m_values); !r)
            log::Error("Cannot create an in-memory preference store: " + r.message);
        return store;
    }

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    OpenResult result = store->m_db->Open(file.string(), store->m_values);
    if (!result && IsCorruption(result.code)) {
        // Keep the player's bytes: a damaged store may still be recoverable by hand.
        std::filesystem::path aside = file;
        aside += ".corrupt-" + Timestamp();
        for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
            aside = file;
            aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
        }
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            log::Error("Preference store " + file.string() + " is not readable (" + result.message +
                       ") and cannot be moved aside: " + ec.message() + "; preferences are kept in memory");
            store->m_db->Open(":memory:", store->m_values);
            return store;
        }
        // The journal files belong to the damaged database: replayed onto a new one they would corrupt it.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path journal = file;
            journal += suffix;
            if (std::filesystem::exists(journal, ec)) {
                std::filesystem::path journalAside = aside;
                journalAside += suffix;
                std::filesystem::rename(journal, journalAside, ec);
            }
        }
        log::Error("Preference store " + file.string() + " is not readable (" + result.message +
                   "); moved to " + aside.string() + " and started afresh");
        result = store->m_db->Open(file.string(), store->m_values);
    }
    if (!result) {
        log::Error("Cannot open the preference store " + file.string() + ": " + result.message +
                   "; preferences are kept in memory");
        store->m_db->Open(":memory:", store->m_values);
    }
    return store;
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void PreferenceStore::Write(std::string_view key, const Value& value) {
    auto it = m_values.find(key);
    if (it == m_values.end())
        m_values.emplace(std::string(key), value);
    else
        it->second = value;

    sqlite3_stmt* statement = m_db->upsert;
    if (!statement) return;  // no database at all: the memory copy is all there is
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Int));
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Float));
        sqlite3_bind_double(statement, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::String));
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (std::string error = m_db->Run(statement); !error.empty())
        log::Error("Cannot save preference \"" + std::string(key) + "\" to " + m_file.string() + ": " +
                   error);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    sqlite3_stmt* statement = m_db->remove;
    if (!statement) return;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (std::string error = m_db->Run(statement); !error.empty())
        log::Error("Cannot delete preference \"" + std::string(key) + "\" from " + m_file.string() + ": " +
                   error);
}

}  // namespace engine
