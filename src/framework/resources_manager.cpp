/*
 * Turns logical resource names into store paths through the catalogue and caches the loaded
 * pointers by name and kind. Init has to run first, since it sets the host for asynchronous loads
 * and fills configMap, without which lookups find no path. Load and LoadAsync share cacheDic, so
 * whichever fills an entry first decides the pointer that both hand out afterwards.
 */
#include "framework/resources_manager.h"

#include "framework/config_reader.h"
#include "framework/display_path.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {
constexpr std::string_view kCatalogueFile = "ConfigMap.txt";

std::string CatalogueLabel() {
    // Without an engine there is no assets folder to ask for, so the message falls back to the
    // bare file name.
    engine::Engine* engine = engine::Engine::TryGet();
    if (!engine) return std::string(kCatalogueFile);
    return DisplayPath(engine->GetStorage().AssetsDir() / "raw" / kCatalogueFile);
}
}  // namespace

LoadStatus ResourcesManager::Init(engine::Behaviour* runner) {
    m_Startmono = runner;
    std::optional<std::string> fileContent = ConfigReader::GetConfigFile(kCatalogueFile);
    // The old catalogue and cache are dropped before the read is judged, so an unreadable file
    // leaves both empty rather than stale.
    configMap = Catalogue();
    cacheDic.clear();
    if (!fileContent) return LoadStatus::Error(CatalogueLabel() + ": cannot read the resource catalogue");
    return ConfigReader::Reader(*fileContent,
                                [this](std::string_view line, int n) { return BuildMap(line, n); });
}

LoadStatus ResourcesManager::BuildMap(std::string_view line, int lineNumber) {
    return configMap.AddLine(line, lineNumber, CatalogueLabel());
}

// The kind is part of the key because the cache holds untyped pointers: one name loaded as a
// sprite and as a clip needs two entries.
std::string ResourcesManager::CacheKey(std::string_view name, engine::ResourceKind kind) {
    return std::string(name) + "_" + engine::ResourceKindName(kind);
}

std::optional<std::string> ResourcesManager::PathOf(std::string_view name) const {
    const std::string* path = configMap.Find(name);
    return path ? std::optional<std::string>(*path) : std::nullopt;
}

const void* ResourcesManager::LoadErased(std::string_view resourceName, engine::ResourceKind kind) {
    const std::string* path = configMap.Find(resourceName);
    if (!path) return nullptr;
    std::string key = CacheKey(resourceName, kind);
    auto it = cacheDic.find(key);
    // The store is asked only on a miss. A null result counts as an entry too, so the next call
    // returns it without asking again.
    if (it == cacheDic.end())
        it = cacheDic.emplace(std::move(key), engine::Engine::Get().Resources().Load(*path, kind)).first;
    return it->second;
}

void ResourcesManager::LoadAsyncCore(std::string_view resourceName, engine::ResourceKind kind,
                                     OnAsyncFinish action, std::any param1, std::any param2,
                                     std::any param3) {
    // The callback below can run after this call has returned, when the caller's view may dangle,
    // so it captures this owned copy.
    std::string name(resourceName);
    const std::string* path = configMap.Find(name);
    if (!path) {
        if (action) action(name, nullptr, param1, param2, param3);
        return;
    }
    std::string key = CacheKey(name, kind);
    if (auto it = cacheDic.find(key); it != cacheDic.end()) {
        if (action) action(name, it->second, param1, param2, param3);
        return;
    }
    engine::Ref<engine::Behaviour> host = m_Startmono;
    engine::Engine::Get().Resources().LoadAsync(
        *path, kind,
        [host, name, key, action = std::move(action), param1 = std::move(param1), param2 = std::move(param2),
         param3 = std::move(param3)](const void* loaded) {
            if (!host) return;  // the task ends with its host
            auto& cache = ResourcesManager::Instance().cacheDic;
            // Another load may have filled the entry while this one waited.
            auto it = cache.find(key);
            // An entry that is already there wins over the pointer just loaded, so the callback
            // gets the same one as other callers.
            if (it == cache.end()) it = cache.emplace(key, loaded).first;
            if (action) action(name, it->second, param1, param2, param3);
        });
}

void ResourcesManager::ClearCache() {
    engine::log::Debug("ResourcesManager.ClearCache is not implemented: cached resources stay loaded");
}
