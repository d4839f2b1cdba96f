#pragma once
// A cache of text resources by name, in front of the resource catalogue. The resources themselves belong
// to the resource store; the cache only borrows them (they live for the whole run).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton.h"

namespace engine {
struct TextAsset;
}

class TextAssetManager : public Singleton<TextAssetManager> {
public:
    std::string BasePath() const { return "Tables/"; }
    // The cached resource, else the catalogue's text resource of that name (then cached); nullptr and the
    // error "Asset Name Not Exist : <name>" when there is none.
    const engine::TextAsset* Load(std::string_view assetName);
    // For each entry in order: an empty entry only reports its index; otherwise the name is normalised
    // (".txt" appended unless present, a leading "Tables/" removed) and loaded; onLoad gets the index, or
    // -1 when it could not be had. After each entry onProgress (when given) gets the share of the list
    // done so far, so the last call is 1.
    void Preload(const std::vector<std::string>& resList, const std::function<void(int)>& onLoad,
                 const std::function<void(float)>& onProgress);
    void Preload(const std::vector<std::string>& resList, const std::function<void(int)>& onLoad) {
        Preload(resList, onLoad, nullptr);
    }
    void UnloadAll() { mEditorAssetsCache.clear(); }
    void UnloadAssets(std::string_view /*name*/) {}

    std::map<std::string, const engine::TextAsset*, std::less<>> mEditorAssetsCache;

private:
    void PreloadInternal(const std::string& resName, int index, const std::function<void(int)>& onLoad);
};
