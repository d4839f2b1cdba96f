#pragma once
// Typed access to the preference store. Booleans are stored as the text "True"/"False" under the key
// followed by "Bool"; arrays, vectors and rotations as one entry per element.
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class GameDataManager {
public:
    static void SetBool(std::string_view key, bool value);
    // A missing or unparsable entry reads false.
    static bool GetBool(std::string_view key);
    // A missing entry reads as value; an unparsable one reads false.
    static bool GetBool(std::string_view key, bool value);

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, const std::string& value = {});
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float value = 0.0f);
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int value = 0);

    // Nothing stored reads as one element 0 (one empty string for strings).
    static void SetIntArray(std::string_view key, const std::vector<int>& value);
    static std::vector<int> GetIntArray(std::string_view key);
    static void SetFloatArray(std::string_view key, const std::vector<float>& value);
    static std::vector<float> GetFloatArray(std::string_view key);
    static void SetStringArray(std::string_view key, const std::vector<std::string>& value);
    static std::vector<std::string> GetStringArray(std::string_view key);

    static void SetVector2(std::string_view key, glm::vec2 value);
    static glm::vec2 GetVector2(std::string_view key);
    static void SetVector3(std::string_view key, glm::vec3 value);
    static glm::vec3 GetVector3(std::string_view key);
    // Never written: (0, 0, 0, 0).
    static void SetQuaternion(std::string_view key, glm::quat value);
    static glm::quat GetQuaternion(std::string_view key);
};
