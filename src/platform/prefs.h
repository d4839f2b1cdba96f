#pragma once
// The preference store: int, float and string values under string keys, in one SQLite table.
// Every Set writes through at once (WAL journal, synchronous=NORMAL: a kill loses nothing committed, a
// power cut may lose the last commits, unless FlushToDisk made them durable); reads come from an in-memory
// copy.
// When the file cannot take a write (read-only or full storage, a tool holding it too long), the change
// waits in memory and is written with the next successful write, so a disk that frees up saves again.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Where this run's values came from.
    enum class Origin {
        File,         // the store's file, read whole (or a first run: there was no file yet)
        Reset,        // the file was damaged, empty or another program's database: it was moved aside
                      // (see Aside()) and a fresh store begun
        Unreachable,  // the file could not be read (held by another program, not a file): the run starts
                      // from the defaults, kept in memory only, and the file is never written
    };
    // Why writes are not reaching the file at the moment (they wait in memory).
    enum class Blocked { No, ReadOnly, Full, Other };

    // Opens or creates the store file; never fails (see Origin). A file that is not a usable store of
    // ours is renamed to "<file>.corrupt-<timestamp>" (never deleted) and an error naming it is logged.
    // A file that can only be read is read (the player's progress is shown) and writes wait.
    // With an empty path the store lives in memory only (tests that need no file).
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    ~PreferenceStore();  // a last try to write what waits; an error line if it still cannot

    // A read of a missing key, or of a key stored with another type, yields the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes every waiting change now, reopening the file if need be (a write only retries every few
    // seconds). True when the file holds every value in memory.
    bool Flush();
    // Flush, and the file's contents on the disk itself, not only handed to the system: they outlive a
    // power cut. Costs a sync, so it is for the commit that another file is about to depend on (the save
    // file, which is replaced only once the store holds its copy; docs/storage.md).
    bool FlushToDisk();

    // While a Batch lives, changes wait in memory; they reach the file together, in one transaction, at a
    // Flush or when the last open Batch ends: the gold of a sale and the cabinet that goes with it, which a
    // kill must not part.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store) : m_store(store) { ++store.m_batches; }
        ~Batch() {
            if (--m_store.m_batches == 0) m_store.Flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore& m_store;
    };
    // The file holds every value in memory: nothing waits and the values came from the file.
    bool Persisted() const { return m_origin != Origin::Unreachable && m_waiting.empty(); }

    // From now on this run's changes stay in memory and the file is never written, as for a file that
    // could not be read (GetOrigin() reads Unreachable from then on): for a run that cannot show all the
    // player owns, so that nothing it stores replaces what the file holds. why says what it could not read.
    void KeepInMemory(std::string why) {
        m_origin = Origin::Unreachable;
        m_keptInMemory = std::move(why);
    }
    const std::string& KeptInMemory() const { return m_keptInMemory; }  // empty unless KeepInMemory ran
    // Transactions that reached the file since it was opened: a lone Set outside a Batch is one, a Batch
    // (or a Flush of waiting changes) is one. Lets a test see that one action made one write.
    int Commits() const { return m_commits; }

    Origin GetOrigin() const { return m_origin; }
    Blocked WritesBlocked() const { return m_blocked; }
    const std::filesystem::path& Aside() const { return m_aside; }  // set when Origin::Reset

    // Every entry, sorted by key (the automation dump and tests).
    const std::map<std::string, Value, std::less<>>& Entries() const { return m_values; }
    const std::filesystem::path& File() const { return m_file; }

private:
    PreferenceStore() = default;
    void OpenFile();
    void Write(std::string_view key, const Value* value);  // nullptr: delete
    bool WriteWaiting();
    bool Reconnect();
    void NoteFailure(int code, int systemError, const std::string& message);

    struct Db;
    std::unique_ptr<Db> m_db;
    std::filesystem::path m_file;
    std::filesystem::path m_aside;
    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_waiting;  // keys changed in memory but not yet in the file
    Origin m_origin = Origin::File;
    Blocked m_blocked = Blocked::No;
    std::chrono::steady_clock::time_point m_lastAttempt{};
    int m_batches = 0;        // Batches open
    bool m_unsynced = false;  // a commit since the last FlushToDisk may still be only in the system's cache
    std::string m_keptInMemory;
    int m_commits = 0;
};

}  // namespace engine
