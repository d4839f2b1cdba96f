#pragma once
// The packaged-resource store. Text resources are files under <assets>/resources/ named by their path
// without extension ("Tables/LevelData" is resources/Tables/LevelData.txt). Templates, sprites and clips are
// registered by the content code under resource paths. A path that leaves the root is refused with an error.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/texture.h"

namespace engine {

struct TextAsset {
    std::string name;  // the last part of its path
    std::string text;
};

enum class ResourceKind { Text, Template, Sprite, Clip };

// The full type name the game's cache keys use: "TextAsset", "GameObject", "Sprite", "AudioClip".
const char* ResourceKindName(ResourceKind kind);

class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path resourcesRoot);

    // nullptr when nothing of that kind is at the path, or the path is refused.
    const TextAsset* LoadText(std::string_view path);
    const GameObject* LoadTemplate(std::string_view path) const;
    std::shared_ptr<Sprite> LoadSprite(std::string_view path) const;
    std::shared_ptr<AudioClip> LoadClip(std::string_view path) const;
    // Every template registered directly in the folder (not in sub-folders), in registration order.
    std::vector<const GameObject*> LoadAllTemplates(std::string_view folder) const;

    // Type-erased load used by the game's resource catalogue. Returns a borrowed pointer to a TextAsset,
    // const GameObject, Sprite or AudioClip, or nullptr.
    const void* Load(std::string_view path, ResourceKind kind);
    // Completes on a later frame: done gets what Load would return, from the first Update call after this
    // one.
    void LoadAsync(std::string path, ResourceKind kind, std::function<void(const void*)> done);
    // Called by the engine once a frame, before the behaviours' Update, so a load requested by a behaviour
    // completes on the next frame.
    void Update();

    // Content registration. A repeated path replaces the earlier entry.
    void RegisterTemplate(std::string path, std::unique_ptr<GameObject> tree);
    void RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite);
    void RegisterClip(std::string path, std::shared_ptr<AudioClip> clip);
    void RegisterText(std::string path, std::string text);  // a text resource made in code (tests)

    const std::filesystem::path& Root() const { return m_root; }

private:
    static bool ValidPath(std::string_view path);  // logs the refusal
    std::filesystem::path m_root;
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> m_texts;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> m_templates;
    std::vector<std::string> m_templateOrder;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_sprites;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_clips;
    struct Pending {
        std::string path;
        ResourceKind kind;
        std::function<void(const void*)> done;
        uint64_t dueFrame;
    };
    std::vector<Pending> m_pending;
    uint64_t m_frame = 0;
};

}  // namespace engine
