/*
 * Keeps pointers to loaded text resources under the name they were asked for, so repeated requests
 * skip the catalogue. Load fills the cache on demand, and Preload fills it from a list,
 * synchronously and in list order.
 */
#include "tables/text_asset_manager.h"

#include "framework/resources_manager.h"
#include "platform/log.h"
#include "platform/resources.h"

const engine::TextAsset* TextAssetManager::Load(std::string_view assetName) {
    if (auto it = mEditorAssetsCache.find(assetName); it != mEditorAssetsCache.end()) return it->second;
    const engine::TextAsset* asset = ResourcesManager::Instance().Load<engine::TextAsset>(assetName);
    if (!asset) {
        engine::log::Error("Asset Name Not Exist : " + std::string(assetName));
        return nullptr;
    }
    // Reached by successful loads only, so a missing name is looked up and logged again at each
    // request.
    mEditorAssetsCache.emplace(std::string(assetName), asset);
    return asset;
}

void TextAssetManager::Preload(const std::vector<std::string>& resList,
                               const std::function<void(int)>& onLoad,
                               const std::function<void(float)>& onProgress) {
    for (size_t i = 0; i < resList.size(); ++i) {
        std::string name = resList[i];
        if (name.empty()) {
            if (onLoad) onLoad(static_cast<int>(i));
        } else {
            // "Tables/LevelData" becomes "LevelData.txt", and that normalised name is the cache
            // key.
            if (!name.ends_with(".txt")) name += ".txt";
            if (name.starts_with("Tables/")) name.erase(0, 7);
            PreloadInternal(name, static_cast<int>(i), onLoad);
        }
        if (onProgress) onProgress(static_cast<float>(i + 1) / static_cast<float>(resList.size()));
    }
}

void TextAssetManager::PreloadInternal(const std::string& resName, int index,
                                       const std::function<void(int)>& onLoad) {
    if (const auto* asset = ResourcesManager::Instance().Load<engine::TextAsset>(resName))
        mEditorAssetsCache.emplace(resName, asset);
    // Success is judged by the cache, so a name cached earlier still reports its index if this
    // load finds nothing.
    if (onLoad) onLoad(mEditorAssetsCache.contains(resName) ? index : -1);
}
