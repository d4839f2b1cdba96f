#pragma once
// The resource catalogue: game code asks for a resource by logical name and kind; the catalogue maps the
// name to a path of the packaged resource store ("ConfigMap.txt"), loads it once per kind and caches it
// (absent results too) for the whole run.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/catalogue.h"
#include "framework/load_status.h"
#include "framework/singleton.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/texture.h"

template <class T>
struct ResourceKindOf;
template <>
struct ResourceKindOf<engine::TextAsset> {
    static constexpr engine::ResourceKind value = engine::ResourceKind::Text;
};
template <>
struct ResourceKindOf<engine::GameObject> {
    static constexpr engine::ResourceKind value = engine::ResourceKind::Template;
};
template <>
struct ResourceKindOf<engine::Sprite> {
    static constexpr engine::ResourceKind value = engine::ResourceKind::Sprite;
};
template <>
struct ResourceKindOf<engine::AudioClip> {
    static constexpr engine::ResourceKind value = engine::ResourceKind::Clip;
};

class ResourcesManager : public Singleton<ResourcesManager> {
public:
    // path (the name asked for), the resource or nullptr, and the caller's three parameters unchanged.
    using OnAsyncFinish =
        std::function<void(const std::string& path, const void* resObj, const std::any& param1,
                           const std::any& param2, const std::any& param3)>;

    // Keeps runner as the host of asynchronous loads and reads "ConfigMap.txt". A missing catalogue, a
    // line without '=' or a repeated name is a failure naming the file and line.
    LoadStatus Init(engine::Behaviour* runner);
    // One catalogue line; lineNumber is for the message.
    LoadStatus BuildMap(std::string_view line, int lineNumber);

    // The resource of that name and kind, or nullptr (name unknown: nothing cached; nothing at the path:
    // nullptr cached). Borrowed: the resource store keeps it for the whole run.
    template <class T>
    const T* Load(std::string_view resourceName) {
        return static_cast<const T*>(LoadErased(resourceName, ResourceKindOf<T>::value));
    }
    // Completes on a later frame (at once when the name is unknown or already cached), on the runner's
    // watch: nothing is called back once the runner is gone.
    template <class T>
    void LoadAsync(std::string_view resourceName, OnAsyncFinish action, std::any param1 = {},
                   std::any param2 = {}, std::any param3 = {}) {
        LoadAsyncCore(resourceName, ResourceKindOf<T>::value, std::move(action), std::move(param1),
                      std::move(param2), std::move(param3));
    }

    // The catalogue path of a name ("Tables/LevelData"), or nullopt.
    std::optional<std::string> PathOf(std::string_view name) const;
    // Not implemented: cached resources stay for the whole run (the scene loader calls it; play never does).
    void ClearCache();

    static std::string CacheKey(std::string_view name, engine::ResourceKind kind);

    Catalogue configMap;
    std::map<std::string, const void*, std::less<>> cacheDic;
    engine::Ref<engine::Behaviour> m_Startmono;

private:
    const void* LoadErased(std::string_view resourceName, engine::ResourceKind kind);
    void LoadAsyncCore(std::string_view resourceName, engine::ResourceKind kind, OnAsyncFinish action,
                       std::any param1, std::any param2, std::any param3);
};
