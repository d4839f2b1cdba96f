/*
 * Serves four kinds of resource from one map each, looked up by path once ValidPath has accepted
 * it. Text is read from disk on first request and kept, while templates, sprites and clips are
 * found only if they were registered earlier. Load picks the typed loader for a kind, and
 * LoadAsync queues a request that Update later passes through Load. Raw pointers handed out are
 * borrowed from the maps, so they last only until their entry is replaced or the store is
 * destroyed.
 */
#include "platform/resources.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/regular_file.h"

namespace engine {

const char* ResourceKindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return "TextAsset";
        case ResourceKind::Template:
            return "GameObject";
        case ResourceKind::Sprite:
            return "Sprite";
        case ResourceKind::Clip:
            return "AudioClip";
    }
    return "Unknown";
}

namespace {

std::string LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A key stored with an empty pointer gives nullptr, just as an absent key does. The maps compare
// with std::less<>, so a string_view is looked up without building a string.
template <class Map>
auto FindOrNull(const Map& map, std::string_view key) -> decltype(map.begin()->second.get()) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

ResourceStore::ResourceStore(std::filesystem::path resourcesRoot) : m_root(std::move(resourcesRoot)) {}

bool ResourceStore::ValidPath(std::string_view path) {
    bool valid = !path.empty() && path.front() != '/' && path.find('\\') == std::string_view::npos &&
                 path.find('\0') == std::string_view::npos;
    // Compares whole parts only: "a/../b" is refused, "a..b/c" passes. For "a/.." the parts start
    // at 0 and 2, and start then becomes 5, past the size of 4, which ends the loop.
    for (size_t start = 0; valid && start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") valid = false;
        start = end + 1;
    }
    if (!valid) log::Error("Resource path refused: " + std::string(path));
    return valid;
}

const TextAsset* ResourceStore::LoadText(std::string_view path) {
    if (!ValidPath(path)) return nullptr;
    // Text put in by RegisterText is found here too, so it wins over a file at the same path.
    if (auto it = m_texts.find(path); it != m_texts.end()) return it->second.get();

    // A miss is remembered too (as nullptr): the catalogue asks again for every lookup of a missing name.
    std::unique_ptr<TextAsset> asset;
    std::filesystem::path file = m_root / std::filesystem::path(path);
    // Appending keeps dots in the name: "v1.2" becomes "v1.2.txt", where replace_extension would
    // give "v1.txt".
    file += ".txt";
    if (FileText read = ReadRegularFile(file); read.text)
        asset = std::make_unique<TextAsset>(TextAsset{LastPart(path), std::move(*read.text)});
    else if (!read.missing)
        log::Error("Cannot read the resource file " + file.string() + ": " + read.error);
    // Taken before the move below empties asset; the object itself stays where it is on the heap.
    const TextAsset* result = asset.get();
    m_texts.emplace(std::string(path), std::move(asset));
    return result;
}

const GameObject* ResourceStore::LoadTemplate(std::string_view path) const {
    return ValidPath(path) ? FindOrNull(m_templates, path) : nullptr;
}

std::shared_ptr<Sprite> ResourceStore::LoadSprite(std::string_view path) const {
    if (!ValidPath(path)) return nullptr;
    auto it = m_sprites.find(path);
    return it == m_sprites.end() ? nullptr : it->second;
}

std::shared_ptr<AudioClip> ResourceStore::LoadClip(std::string_view path) const {
    if (!ValidPath(path)) return nullptr;
    auto it = m_clips.find(path);
    return it == m_clips.end() ? nullptr : it->second;
}

// Trailing slashes are dropped, and an empty folder means the root. "Levels/" gives the prefix
// "Levels/", which takes "Levels/A" but neither "Levels/Old/B" nor "LevelsX/A".
std::vector<const GameObject*> ResourceStore::LoadAllTemplates(std::string_view folder) const {
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    if (!folder.empty() && !ValidPath(folder)) return {};
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::vector<const GameObject*> out;
    for (const std::string& path : m_templateOrder) {
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
        if (path.find('/', prefix.size()) != std::string::npos) continue;  // a sub-folder's
        // The find cannot miss, as RegisterTemplate enters each ordered path in the map as well.
        // Empty trees are left out.
        if (const GameObject* tree = m_templates.find(path)->second.get()) out.push_back(tree);
    }
    return out;
}

const void* ResourceStore::Load(std::string_view path, ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return LoadText(path);
        case ResourceKind::Template:
            return LoadTemplate(path);
        case ResourceKind::Sprite:
            return LoadSprite(path).get();  // the store keeps its own reference
        case ResourceKind::Clip:
            return LoadClip(path).get();
    }
    return nullptr;
}

// The path is checked only when Update runs the load, so a refused one still reaches done, with
// nullptr. Requested while m_frame is 5, a load is due at 6, which the next Update reaches.
void ResourceStore::LoadAsync(std::string path, ResourceKind kind, std::function<void(const void*)> done) {
    m_pending.push_back({std::move(path), kind, std::move(done), m_frame + 1});
}

void ResourceStore::Update() {
    ++m_frame;
    // A completion may start another load: it joins the list for a later frame, not this pass.
    std::vector<Pending> pending;
    // Swapping leaves m_pending free to grow while callbacks run, without disturbing the loop over
    // the local list.
    pending.swap(m_pending);
    for (Pending& p : pending) {
        if (p.dueFrame > m_frame) {
            m_pending.push_back(std::move(p));
            continue;
        }
        const void* resource = Load(p.path, p.kind);
        // The load above happens even without a callback, which still brings a text into the
        // cache.
        if (p.done) p.done(resource);
    }
}

void ResourceStore::RegisterTemplate(std::string path, std::unique_ptr<GameObject> tree) {
    if (!ValidPath(path)) return;
    auto it = m_templates.find(path);
    if (it != m_templates.end()) {
        it->second = std::move(tree);  // keeps its place in the folder's order
        return;
    }
    // Copies the path before the next line moves it away; the two must stay in this order.
    m_templateOrder.push_back(path);
    m_templates.emplace(std::move(path), std::move(tree));
}

void ResourceStore::RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite) {
    if (ValidPath(path)) m_sprites[std::move(path)] = std::move(sprite);
}

void ResourceStore::RegisterClip(std::string path, std::shared_ptr<AudioClip> clip) {
    if (ValidPath(path)) m_clips[std::move(path)] = std::move(clip);
}

// Also replaces a miss that LoadText remembered, so text registered after a failed lookup is found
// from then on.
void ResourceStore::RegisterText(std::string path, std::string text) {
    if (!ValidPath(path)) return;
    auto asset = std::make_unique<TextAsset>(TextAsset{LastPart(path), std::move(text)});
    m_texts[std::move(path)] = std::move(asset);
}

}  // namespace engine
