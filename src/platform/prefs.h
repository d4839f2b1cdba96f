#pragma once
// The preference store: int, float and string values under string keys, in one SQLite table.
// Every Set writes through at once (WAL journal, synchronous=NORMAL); reads come from an in-memory copy.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens or creates the store file. A file that is not a usable database is renamed to
    // "<file>.corrupt-<timestamp>" (never deleted), an error is logged, and a fresh store is made.
    // With an empty path the store lives in memory only (tests that need no file).
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    ~PreferenceStore();

    // A read of a missing key, or of a key stored with another type, yields the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Every entry, sorted by key (the automation dump and tests).
    const std::map<std::string, Value, std::less<>>& Entries() const { return m_values; }
    const std::filesystem::path& File() const { return m_file; }

private:
    PreferenceStore() = default;
    void Write(std::string_view key, const Value& value);

    struct Db;
    std::unique_ptr<Db> m_db;
    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace engine
