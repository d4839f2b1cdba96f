/*
 * Typed access to the in-memory map. Reads search m_values and touch no file. Each setter wraps
 * its argument in a Value and passes a pointer to Write, the one route here for changes, where a
 * null pointer means delete.
 */
#include "platform/prefs.h"

// The store's values as the game reads and writes them, the same whatever keeps them (prefs.cpp: a SQLite
// file; web/web_prefs.cpp: the browser's local storage).
namespace engine {

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // Types are never converted: a key stored as float 3.0 yields defaultValue here, not 3.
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
    const Value v = value;
    Write(key, &v);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    const Value v = value;
    Write(key, &v);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The explicit std::string copies the characters, so the Value does not depend on the caller's
    // buffer.
    const Value v = std::string(value);
    Write(key, &v);
}
void PreferenceStore::DeleteKey(std::string_view key) {
    // A key absent from memory has nothing to delete, so no write is started.
    if (m_values.find(key) == m_values.end()) return;
    Write(key, nullptr);
}

}  // namespace engine
