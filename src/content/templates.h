#pragma once
// The object pool's templates, in the resource folder "SpawnItem": the basket "篓子" and one template per
// piece of tableware, named by the tableware table's Name.
#include <string_view>

namespace engine {
class ResourceStore;
}

namespace content {

struct Kit;

inline constexpr std::string_view kSpawnFolder = "SpawnItem";
inline constexpr std::string_view kBasketTemplate = "篓子";

void RegisterTemplates(engine::ResourceStore& resources, const Kit& kit);

}  // namespace content
