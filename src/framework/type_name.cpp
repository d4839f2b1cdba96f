#include "framework/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments may hold "::" too; only the scope of the outermost name is dropped.
    size_t end = name.find('<');
    size_t scope = name.rfind("::", end == std::string::npos ? name.size() : end);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
