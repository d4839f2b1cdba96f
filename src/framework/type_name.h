#pragma once
// The class name of a type without its namespace ("GameManager"), for messages.
#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);  // "ns::Name" -> "Name"

template <class T>
std::string ShortTypeName() {
    return DemangledTypeName(typeid(T));
}
