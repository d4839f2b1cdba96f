/*
 * Maps typed values onto the strings, ints and floats that the engine's preference store can hold.
 * Plain strings, floats and ints pass straight through under the caller's key, while the other
 * types add a suffix to it and may spread over several entries. Arrays keep their length under the
 * suffixed key and their elements under that key plus an index, and GetArray reads them back for
 * the three element types. Nothing is held here between calls: each access goes to the store.
 */
#include "state/game_data_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "state/stored_ranges.h"

namespace {

engine::PreferenceStore& Store() {
    // Looked up on each call, so no reference to the store is kept, but the engine must be
    // available before the first read or write.
    return engine::Engine::Get().Prefs();
}

std::string Key(std::string_view key, std::string_view suffix) {
    return std::string(key) + std::string(suffix);
}

// Ignores surrounding whitespace and letter case, so " TRUE " gives true. Other text, such as "1"
// or an empty string, gives no value, and the callers decide what that means.
std::optional<bool> ParseBool(std::string_view text) {
    // The cast to unsigned char is required: std::isspace and std::tolower are undefined for
    // negative values, which a plain char may hold for non-ASCII bytes.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // Only the stored text is lowered, so the word compared with must be in lower case. Passing
    // both end iterators makes texts of different length unequal, so "tru" does not match.
    auto equals = [&](std::string_view word) {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

// Reads the layout that the array setters write. For key "A" and suffix "IntArray" the count is
// under "AIntArray" and the elements are under "AIntArray0", "AIntArray1" and so on. The read
// callback receives the full element key and supplies its own default for a missing element.
template <class T, class Read>
std::vector<T> GetArray(std::string_view key, std::string_view suffix, T missing, Read read) {
    std::string countKey = Key(key, suffix);
    // The count is stored like any value: a damaged one must not make the read loop or allocate for ever.
    constexpr int kMostElements = 1 << 16;
    int count = StoredRanges::Instance().Int(countKey, Store().GetInt(countKey, 0), 0, kMostElements);
    // A count of zero gives one default element, so an array saved empty does not come back empty.
    // Callers can use the first element without checking the size, but cannot tell "nothing saved"
    // from "one default value saved".
    if (count <= 0) return {missing};
    std::vector<T> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.push_back(read(countKey + std::to_string(i)));
    return out;
}

}  // namespace

void GameDataManager::SetBool(std::string_view key, bool value) {
    Store().SetString(Key(key, "Bool"), value ? "True" : "False");
}

bool GameDataManager::GetBool(std::string_view key) {
    return ParseBool(Store().GetString(Key(key, "Bool"), "")).value_or(false);
}

bool GameDataManager::GetBool(std::string_view key, bool value) {
    // The default is passed as text and parsed like a stored value, so a missing entry yields the
    // default. The final false is reached only when text is present but unreadable, even if the
    // default is true.
    return ParseBool(Store().GetString(Key(key, "Bool"), value ? "True" : "False")).value_or(false);
}

void GameDataManager::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
std::string GameDataManager::GetString(std::string_view key, const std::string& value) {
    return Store().GetString(key, value);
}
void GameDataManager::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
float GameDataManager::GetFloat(std::string_view key, float value) {
    return Store().GetFloat(key, value);
}
void GameDataManager::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
int GameDataManager::GetInt(std::string_view key, int value) {
    return Store().GetInt(key, value);
}

// Saving a shorter array leaves the old surplus entries in the store. After five elements and then
// two, indexes 2 to 4 still exist, but the new count of 2 keeps GetIntArray from reading them.
void GameDataManager::SetIntArray(std::string_view key, const std::vector<int>& value) {
    std::string base = Key(key, "IntArray");
    for (size_t i = 0; i < value.size(); ++i)
        Store().SetInt(base + std::to_string(i), value[i]);
    // The count is written after the elements, so when an array grows, the count does not cover an
    // index before its element has been set.
    Store().SetInt(base, static_cast<int>(value.size()));
}
std::vector<int> GameDataManager::GetIntArray(std::string_view key) {
    return GetArray<int>(key, "IntArray", 0, [](const std::string& k) { return Store().GetInt(k, 0); });
}

void GameDataManager::SetFloatArray(std::string_view key, const std::vector<float>& value) {
    std::string base = Key(key, "FloatArray");
    for (size_t i = 0; i < value.size(); ++i)
        Store().SetFloat(base + std::to_string(i), value[i]);
    // The count is an int entry even though the elements are floats, because GetArray reads the
    // count with GetInt for each element type.
    Store().SetInt(base, static_cast<int>(value.size()));
}
std::vector<float> GameDataManager::GetFloatArray(std::string_view key) {
    return GetArray<float>(key, "FloatArray", 0.0f,
                           [](const std::string& k) { return Store().GetFloat(k, 0.0f); });
}

void GameDataManager::SetStringArray(std::string_view key, const std::vector<std::string>& value) {
    std::string base = Key(key, "StringArray");
    for (size_t i = 0; i < value.size(); ++i)
        Store().SetString(base + std::to_string(i), value[i]);
    Store().SetInt(base, static_cast<int>(value.size()));
}
std::vector<std::string> GameDataManager::GetStringArray(std::string_view key) {
    return GetArray<std::string>(key, "StringArray", std::string(),
                                 [](const std::string& k) { return Store().GetString(k, ""); });
}

void GameDataManager::SetVector2(std::string_view key, glm::vec2 value) {
    // The suffix includes the type name, so a Vector2 and a Vector3 saved under the same key do
    // not share components.
    Store().SetFloat(Key(key, "Vector2X"), value.x);
    Store().SetFloat(Key(key, "Vector2Y"), value.y);
}
glm::vec2 GameDataManager::GetVector2(std::string_view key) {
    return {Store().GetFloat(Key(key, "Vector2X")), Store().GetFloat(Key(key, "Vector2Y"))};
}

void GameDataManager::SetVector3(std::string_view key, glm::vec3 value) {
    Store().SetFloat(Key(key, "Vector3X"), value.x);
    Store().SetFloat(Key(key, "Vector3Y"), value.y);
    Store().SetFloat(Key(key, "Vector3Z"), value.z);
}
glm::vec3 GameDataManager::GetVector3(std::string_view key) {
    return {Store().GetFloat(Key(key, "Vector3X")), Store().GetFloat(Key(key, "Vector3Y")),
            Store().GetFloat(Key(key, "Vector3Z"))};
}

void GameDataManager::SetQuaternion(std::string_view key, glm::quat value) {
    Store().SetFloat(Key(key, "QuaternionX"), value.x);
    Store().SetFloat(Key(key, "QuaternionY"), value.y);
    Store().SetFloat(Key(key, "QuaternionZ"), value.z);
    Store().SetFloat(Key(key, "QuaternionW"), value.w);
}
// A rotation that was never saved comes back as all zeros, which is not the identity rotation (w =
// 1), so a caller must check for it before rotating with it.
glm::quat GameDataManager::GetQuaternion(std::string_view key) {
    // glm::quat's constructor takes w first.
    return glm::quat(Store().GetFloat(Key(key, "QuaternionW")), Store().GetFloat(Key(key, "QuaternionX")),
                     Store().GetFloat(Key(key, "QuaternionY")), Store().GetFloat(Key(key, "QuaternionZ")));
}
