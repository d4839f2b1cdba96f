/*
 * Reads typed values out of the std::any slots of a window message. Each reader gets its slot
 * through At, then tries the types it knows in turn, because std::any_cast matches only the exact
 * stored type and converts nothing. Text handles strings, bools and floating-point values itself
 * and leaves the rest to Object and Int.
 */
#include "ui/window_params.h"

#include <cstdint>

#include "platform/game_object.h"
#include "platform/object.h"
#include "tables/game_types.h"

namespace window_params {

namespace {

const std::any* At(const WindowParams& values, size_t index) {
    // The index is checked first, so with two values index 2 gives null without touching the
    // vector. An empty std::any counts as missing too.
    return index < values.size() && values[index].has_value() ? &values[index] : nullptr;
}

}  // namespace

int Int(const WindowParams& values, size_t index, int fallback) {
    const std::any* v = At(values, index);
    if (!v) return fallback;
    if (const int* i = std::any_cast<int>(v)) return *i;
    if (const int64_t* l = std::any_cast<int64_t>(v)) return static_cast<int>(*l);
    if (const unsigned* u = std::any_cast<unsigned>(v)) return static_cast<int>(*u);
    // The cast drops the fraction toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (const float* f = std::any_cast<float>(v)) return static_cast<int>(*f);
    if (const double* d = std::any_cast<double>(v)) return static_cast<int>(*d);
    if (const bool* b = std::any_cast<bool>(v)) return *b ? 1 : 0;
    // A stored enum does not match int, so each enum type needs its own line; one not listed here
    // reads as the fallback.
    if (const TablewareType* t = std::any_cast<TablewareType>(v)) return static_cast<int>(*t);
    if (const Tableware* t = std::any_cast<Tableware>(v)) return static_cast<int>(*t);
    return fallback;
}

bool Flag(const WindowParams& values, size_t index, bool fallback) {
    const std::any* v = At(values, index);
    if (!v) return fallback;
    if (const bool* b = std::any_cast<bool>(v)) return *b;
    // Any non-zero int is true, -1 included. Other number types, which Int would accept, give the
    // fallback here.
    if (const int* i = std::any_cast<int>(v)) return *i != 0;
    return fallback;
}

engine::GameObject* Object(const WindowParams& values, size_t index) {
    const std::any* v = At(values, index);
    if (!v) return nullptr;
    engine::GameObject* go = nullptr;
    // any_cast returns a pointer to the stored value, here itself a pointer, hence the double
    // indirection. The const form is a separate type and needs its own branch.
    if (auto* const* p = std::any_cast<engine::GameObject*>(v))
        go = *p;
    else if (auto* const* c = std::any_cast<const engine::GameObject*>(v))
        go = const_cast<engine::GameObject*>(*c);
    else if (auto* const* t = std::any_cast<engine::Transform*>(v))
        go = *t ? (*t)->Owner() : nullptr;
    else if (const auto* r = std::any_cast<engine::Ref<engine::GameObject>>(v))
        go = r->Get();
    // An object that is no longer alive reads as nullptr, like a missing one.
    return go && go->IsAlive() ? go : nullptr;
}

const std::vector<int>* IntList(const WindowParams& values, size_t index) {
    const std::any* v = At(values, index);
    // The result points into the caller's list, so it is valid only while that slot is unchanged.
    return v ? std::any_cast<std::vector<int>>(v) : nullptr;
}

std::string Text(const WindowParams& values, size_t index) {
    const std::any* v = At(values, index);
    if (!v) return {};
    if (const std::string* s = std::any_cast<std::string>(v)) return *s;
    // A null C string becomes empty text, since a std::string must not be built from a null
    // pointer.
    if (const char* const* c = std::any_cast<const char*>(v)) return *c ? *c : "";
    if (const bool* b = std::any_cast<bool>(v)) return *b ? "True" : "False";
    // std::to_string writes six decimals: 1.5 becomes 1.500000.
    if (const float* f = std::any_cast<float>(v)) return std::to_string(*f);
    if (const double* d = std::any_cast<double>(v)) return std::to_string(*d);
    // Objects are tried before Int, which would read one as 0.
    if (engine::GameObject* go = Object(values, index)) return go->Name();
    return std::to_string(Int(values, index));
}

}  // namespace window_params
