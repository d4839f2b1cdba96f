#include "platform/prefs.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <sqlite3.h>

#include "platform/kill_at_write.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The stored type tag of a row; the value column holds an INTEGER, a REAL or a TEXT accordingly.
enum class StoredType { Int = 0, Float = 1, String = 2 };

// Long enough for a tool that reads or writes the file now and then; short enough that a program holding
// it for good delays the start by a second only.
constexpr int kBusyTimeoutMs = 1000;
// Reopening a file that could not be written costs a full read: a burst of writes tries once.
constexpr auto kRetryInterval = std::chrono::seconds(2);

// What a failed open says about the file.
enum class Failure {
    None,
    Damaged,      // not a store of ours: damaged, empty, or another program's database
    Busy,         // another program holds it
    CannotWrite,  // read-only or full storage, permissions: the bytes may well be fine
};

struct OpenResult {
    Failure failure = Failure::None;
    int code = SQLITE_OK;
    int systemError = 0;
    std::string message;
    explicit operator bool() const { return failure == Failure::None; }
};

Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Failure::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Busy;
        default:
            return Failure::CannotWrite;
    }
}

// A "file:" URI for the path: sqlite's read-only options ride on it.
std::string FileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

fs::path Sibling(const fs::path& file, const char* suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

bool HasWalContent(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(Sibling(file, "-wal"), ec);
    return !ec && size > 0;
}

// sqlite often says only "unable to open" (the journal beside the file); ask the system instead.
bool MayWrite(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK) != 0) return false;
    return ::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), W_OK) == 0;
}

// The kill hook's view of SQLite's files (platform/kill_at_write.h): a file layer over the default one that
// reports each write, sync and truncation before passing it on. Installed only when the hook is on, so a
// player's run goes straight to the default layer.
namespace kill_shim {

struct File {
    sqlite3_file base;  // its methods are the ones below
    const char* name;   // as SQLite gave it to xOpen; SQLite keeps it alive while the file is open
    // The default layer's file follows, in the same allocation (see Install: szOsFile).
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(File) % 8 == 0, "the default layer's file must stay aligned");

File* Of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}
sqlite3_file* Real(sqlite3_file* f) {
    return Of(f)->Real();
}
void Before(sqlite3_file* f, KillAtWrite::Event event) {
    KillAtWrite::Get().Before(event, Of(f)->name ? Of(f)->name : "");
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    Before(f, KillAtWrite::Event::StoreWrite);
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    Before(f, KillAtWrite::Event::StoreTruncate);
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    Before(f, KillAtWrite::Event::StoreSync);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// A default layer older than ours lacks the calls past its version: SQLite then does without them.
bool Has(sqlite3_file* f, int version) {
    return Real(f)->pMethods->iVersion >= version;
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (!Has(f, 2)) return SQLITE_IOERR_SHMMAP;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (!Has(f, 2)) return SQLITE_IOERR_SHMLOCK;
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    if (Has(f, 2)) Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (!Has(f, 2)) return SQLITE_OK;
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    if (!Has(f, 3)) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    if (!Has(f, 3)) return SQLITE_OK;
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Version 3 like the default layer's: the WAL needs the shared-memory calls.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

sqlite3_vfs* Default(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = Of(f);
    file->base.pMethods = nullptr;
    file->name = name;
    const int code = Default(vfs)->xOpen(Default(vfs), name, file->Real(), flags, outFlags);
    // Without methods the default file was not opened, and SQLite will not close this one either.
    if (code == SQLITE_OK && file->Real()->pMethods) file->base.pMethods = &kMethods;
    return code;
}

bool Install() {
    // Lives as long as the process: SQLite keeps the pointer once registered.
    static sqlite3_vfs shim;
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (!real || real->iVersion < 1) return false;
    shim = *real;
    shim.zName = "scullery-kill-at-write";
    shim.pAppData = real;
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.xOpen = Open;
    shim.pNext = nullptr;
    return sqlite3_vfs_register(&shim, /*makeDflt=*/1) == SQLITE_OK;
}

}  // namespace kill_shim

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
    bool Writable() const { return upsert != nullptr; }

    OpenResult Fail(int code) {
        OpenResult result{Classify(code), code, db ? sqlite3_system_errno(db) : 0,
                          db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        Close();
        return result;
    }
    OpenResult Refuse(std::string why) {
        Close();
        return {Failure::Damaged, SQLITE_NOTADB, 0, std::move(why)};
    }

    OpenResult Exec(const char* sql) {
        const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return code == SQLITE_OK ? OpenResult{} : Fail(code);
    }

    OpenResult Prepare(const char* sql, sqlite3_stmt** statement) {
        const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        return code == SQLITE_OK ? OpenResult{} : Fail(code);
    }

    // The names of the columns of each text row a query yields (the first column only).
    OpenResult Column(const char* sql, std::vector<std::string>& out) {
        sqlite3_stmt* statement = nullptr;
        if (auto r = Prepare(sql, &statement); !r) return r;
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            out.emplace_back(text ? text : "");
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE ? OpenResult{} : Fail(code);
    }

    // Writes one bound statement; the sqlite code.
    int Run(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    // Opens name (a path, or a URI with flags holding SQLITE_OPEN_URI), checks that it is a store of ours,
    // sets the journal up when the connection may write, and reads every row into values. existed: the
    // file was there before, so a file without any table was emptied rather than just made.
    OpenResult Open(const std::string& name, int flags, bool existed,
                    std::map<std::string, Value, std::less<>>& values) {
        Close();
        values.clear();
        int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (code != SQLITE_OK) return Fail(code);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // Look before touching anything: a damaged file shows on this first read (SQLITE_NOTADB), and
        // another program's database must neither be switched to our journal nor given our table.
        std::vector<std::string> tables;
        if (auto r = Column("SELECT name FROM sqlite_master WHERE type = 'table'", tables); !r) return r;
        bool hasPrefs = false;
        for (const std::string& t : tables)
            hasPrefs = hasPrefs || t == "prefs";
        if (!tables.empty() && !hasPrefs) return Refuse("it is another program's database");
        if (tables.empty() && existed) return Refuse("it is empty");
        if (hasPrefs) {
            std::vector<std::string> columns;
            if (auto r = Column("SELECT name FROM pragma_table_info('prefs')", columns); !r) return r;
            if (columns != std::vector<std::string>{"key", "type", "value"})
                return Refuse("its preference table has other columns");
        }

        if (sqlite3_db_readonly(db, "main") != 1) {
            if (auto r = Exec("PRAGMA journal_mode=WAL"); !r) return r;
            if (auto r = Exec("PRAGMA synchronous=NORMAL"); !r) return r;
            // WITHOUT ROWID: the key is the row, so each write touches one b-tree instead of a table and
            // an index.
            if (auto r = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER, value) "
                              "WITHOUT ROWID");
                !r)
                return r;
            if (auto r =
                    Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            &upsert);
                !r)
                return r;
            if (auto r = Prepare("DELETE FROM prefs WHERE key = ?1", &remove); !r) return r;
            hasPrefs = true;
        }
        if (!hasPrefs) return {};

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

    // Reads a file that cannot be opened for writing, without writing anything beside it.
    OpenResult ReadOnly(const fs::path& file, std::map<std::string, Value, std::less<>>& values) {
        // Without a journal to replay, the file alone is the whole store: read it as it lies.
        if (!HasWalContent(file)) {
            OpenResult result =
                Open(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true, values);
            Close();
            return result;
        }
        // The journal holds the latest writes and can only be replayed where its index can be made: read
        // a private copy of both files.
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "scullery-prefs-XXXXXX").string();
        if (ec || !::mkdtemp(pattern.data()))
            return {Failure::CannotWrite, SQLITE_CANTOPEN, errno, "no private folder to read a copy in"};
        const fs::path folder = pattern;
        const fs::path copy = folder / "prefs.sqlite3";
        OpenResult result{Failure::CannotWrite, SQLITE_CANTOPEN, 0, "the store cannot be copied to read it"};
        if (fs::copy_file(file, copy, ec) &&
            fs::copy_file(Sibling(file, "-wal"), Sibling(copy, "-wal"), ec)) {
            result = Open(copy.string(), SQLITE_OPEN_READWRITE, true, values);
            Close();
        }
        fs::remove_all(folder, ec);
        return result;
    }
};

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
    if (KillAtWrite::Get().Enabled()) {
        static const bool installed = kill_shim::Install();
        if (!installed) log::Error("The write-kill test hook cannot hook the preference store's files");
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->m_file = file;
    store->m_db = std::make_unique<Db>();
    if (file.empty()) {
        if (auto r = store->m_db->Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false,
                                       store->m_values);
            !r)
            log::Error("Cannot create an in-memory preference store: " + r.message);
        return store;
    }
    store->OpenFile();
    return store;
}

void PreferenceStore::OpenFile() {
    const std::string name = m_file.string();
    std::error_code ec;
    if (m_file.has_parent_path()) fs::create_directories(m_file.parent_path(), ec);
    const fs::file_status status = fs::status(m_file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        // A folder or a pipe where the file should be is nothing we made: it is left as it is.
        m_origin = Origin::Unreachable;
        log::Error("Cannot open the preference store " + name +
                   ": it is not a file; this run starts from the defaults and its progress is not saved");
        return;
    }

    OpenResult result = m_db->Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, existed, m_values);
    if (result && m_db->Writable()) {
        // A journal left by a run that was killed may still be only in the system's cache.
        m_unsynced = HasWalContent(m_file);
        return;
    }
    if (result) {
        // sqlite opens a file it may not write read-only, without a word: the values are all there.
        m_db->Close();
        m_blocked = Blocked::ReadOnly;
        log::Error("Cannot write the preference store " + name +
                   ": the progress in it is shown, and changes are saved once it can be written");
        return;
    }

    switch (result.failure) {
        case Failure::Busy:
            m_origin = Origin::Unreachable;
            log::Error("Cannot read the preference store " + name + " (" + result.message +
                       "): another program holds it; this run starts from the defaults and its progress is "
                       "not saved");
            return;
        case Failure::CannotWrite: {
            NoteFailure(result.code, result.systemError, result.message);
            if (!existed) return;  // nothing to read yet: a first run whose changes wait
            OpenResult read = m_db->ReadOnly(m_file, m_values);
            if (read) return;  // NoteFailure said that changes wait
            m_values.clear();
            m_origin = Origin::Unreachable;
            log::Error("Cannot read the preference store " + name + " (" + read.message +
                       "): this run starts from the defaults and its progress is not saved");
            return;
        }
        case Failure::Damaged:
        case Failure::None:
            break;
    }

    // Keep the player's bytes: a damaged store may still be recoverable by hand.
    const fs::path aside = AsideName(m_file, "corrupt");
    fs::rename(m_file, aside, ec);
    if (ec) {
        m_origin = Origin::Unreachable;
        log::Error("Preference store " + name + " is not readable (" + result.message +
                   ") and cannot be moved aside: " + ec.message() +
                   "; this run starts from the defaults and its progress is not saved");
        return;
    }
    // The journal files belong to the damaged database: replayed onto a new one they would corrupt it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path journal = Sibling(m_file, suffix);
        if (fs::exists(journal, ec)) fs::rename(journal, Sibling(aside, suffix), ec);
    }
    m_origin = Origin::Reset;
    m_aside = aside;
    log::Error("Preference store " + name + " is not readable (" + result.message + "); moved to " +
               aside.string() + " and started afresh");
    result = m_db->Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, m_values);
    if (!result) NoteFailure(result.code, result.systemError, result.message);
}

PreferenceStore::~PreferenceStore() {
    if (m_origin == Origin::Unreachable || m_waiting.empty()) return;
    if (!Flush())
        log::Error(std::to_string(m_waiting.size()) + " preference changes could not be saved to " +
                   m_file.string());
}

namespace {

void Bind(sqlite3_stmt* statement, std::string_view key, const PreferenceStore::Value& value) {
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
}

}  // namespace

void PreferenceStore::Write(std::string_view key, const Value* value) {
    auto it = m_values.find(key);
    if (!value)
        m_values.erase(it);
    else if (it == m_values.end())
        m_values.emplace(std::string(key), *value);
    else
        it->second = *value;
    if (m_origin == Origin::Unreachable) return;  // the file was never read: it must not be written

    // Earlier changes still wait: this one joins them, so the file never holds a later value under an
    // earlier one. In a Batch, every change waits for the others.
    if (m_batches > 0 || !m_waiting.empty() || !m_db->Writable()) {
        m_waiting.emplace(key);
        if (m_batches == 0 && std::chrono::steady_clock::now() - m_lastAttempt >= kRetryInterval) Flush();
        return;
    }
    sqlite3_stmt* statement = value ? m_db->upsert : m_db->remove;
    if (value)
        Bind(statement, key, *value);
    else
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int code = m_db->Run(statement); code != SQLITE_OK) {
        m_waiting.emplace(key);
        m_lastAttempt = std::chrono::steady_clock::now();
        NoteFailure(code, sqlite3_system_errno(m_db->db), sqlite3_errmsg(m_db->db));
        return;
    }
    m_unsynced = true;
    ++m_commits;
}

bool PreferenceStore::Flush() {
    if (m_origin == Origin::Unreachable) return false;
    if (m_waiting.empty()) return true;
    m_lastAttempt = std::chrono::steady_clock::now();
    if (!m_db->Writable() && !Reconnect()) return false;
    return WriteWaiting();
}

bool PreferenceStore::FlushToDisk() {
    if (m_origin == Origin::Unreachable) return false;
    if (m_waiting.empty() && !m_unsynced) return true;
    m_lastAttempt = std::chrono::steady_clock::now();
    if (!m_db->Writable() && !Reconnect()) return false;
    sqlite3* db = m_db->db;
    bool written = false;
    if (m_waiting.empty()) {
        // Nothing to commit, but earlier commits may sit in the journal unsynced: a checkpoint syncs the
        // journal before it copies the pages over, and the database after.
        const int code = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        written = code == SQLITE_OK;
        // Every value is written still, only perhaps not yet on the disk: no change waits.
        if (!written)
            log::Error("Cannot sync the preference store " + m_file.string() + " to the disk (" +
                       sqlite3_errmsg(db) + "); its last changes may not outlive a power cut");
    } else {
        // FULL syncs the journal at the commit; the sync covers the whole journal, so the earlier commits
        // still in it are on the disk with this one.
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        written = WriteWaiting();
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (written) m_unsynced = false;
    return written;
}

bool PreferenceStore::WriteWaiting() {
    sqlite3* db = m_db->db;
    auto fail = [&](int code, bool rollback) {
        const int systemError = sqlite3_system_errno(db);
        const std::string message = sqlite3_errmsg(db);
        if (rollback) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        NoteFailure(code, systemError, message);
        return false;
    };
    // One transaction: the waiting changes reach the file all together or not at all.
    if (const int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); code != SQLITE_OK)
        return fail(code, false);
    for (const std::string& key : m_waiting) {
        auto it = m_values.find(key);
        sqlite3_stmt* statement = it != m_values.end() ? m_db->upsert : m_db->remove;
        if (it != m_values.end())
            Bind(statement, key, it->second);
        else
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int code = m_db->Run(statement); code != SQLITE_OK) return fail(code, true);
    }
    if (const int code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); code != SQLITE_OK)
        return fail(code, true);
    ++m_commits;
    m_waiting.clear();
    m_unsynced = true;
    if (m_blocked != Blocked::No) {
        m_blocked = Blocked::No;
        log::Info("Preferences are saved to " + m_file.string() + " again");
    }
    return true;
}

bool PreferenceStore::Reconnect() {
    std::error_code ec;
    std::map<std::string, Value, std::less<>> stored;
    OpenResult result = m_db->Open(m_file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   fs::exists(m_file, ec), stored);
    if (!result || !m_db->Writable()) {
        m_db->Close();
        return false;
    }
    // What the file holds, with this run's changes over it: another key's value from a stale read (a
    // read-only copy) must not be written back.
    for (const std::string& key : m_waiting) {
        auto it = m_values.find(key);
        if (it == m_values.end())
            stored.erase(key);
        else
            stored.insert_or_assign(key, it->second);
    }
    m_values = std::move(stored);
    return true;
}

void PreferenceStore::NoteFailure(int code, int systemError, const std::string& message) {
    Blocked cause = Blocked::Other;
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT)
        cause = Blocked::Full;
    else if (primary == SQLITE_READONLY || primary == SQLITE_PERM || systemError == EROFS ||
             systemError == EACCES || systemError == EPERM || !MayWrite(m_file))
        cause = Blocked::ReadOnly;
    // One line per stretch of failures: a full disk must not fill the log with a line per coin.
    if (m_blocked == Blocked::No)
        log::Error("Cannot save preferences to " + m_file.string() + " (" + message +
                   "): changes wait in memory and are saved once it can be written");
    m_blocked = cause;
}

}  // namespace engine
