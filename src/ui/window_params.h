#pragma once
// Reading the loosely typed values of a window message by position. Senders put plain values in a
// std::any (an int, a bool, an enum, a scene object as GameObject*, Transform* or Ref, a list of ints);
// a value of another kind, or a missing one, reads as the fallback.
#include <any>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

using WindowParams = std::vector<std::any>;

namespace window_params {

int Int(const WindowParams& values, size_t index, int fallback = 0);
bool Flag(const WindowParams& values, size_t index, bool fallback = false);
// A scene object given as GameObject*, Transform*, Ref<GameObject> or Ref<Transform>-like owner.
engine::GameObject* Object(const WindowParams& values, size_t index);
// A list of integers (std::vector<int>, or any integral enum list the senders use).
const std::vector<int>* IntList(const WindowParams& values, size_t index);
// The value as text, as a log label would print it ("" when absent or of an unknown kind).
std::string Text(const WindowParams& values, size_t index);

}  // namespace window_params
