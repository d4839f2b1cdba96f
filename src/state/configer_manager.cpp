#include "state/configer_manager.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "framework/display_path.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/regular_file.h"
#include "platform/storage.h"
#include "play/item_manager.h"
#include "state/nrbf_string.h"
#include "tables/game_types.h"
#include "tables/tableware_data.h"

namespace {

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name beside the file that no earlier move has taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::string base = file.string() + ".unreadable-" + Timestamp();
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

std::filesystem::path ConfigerManager::SaveDirectory() {
    return engine::Engine::Get().GetStorage().DataDir() / "game_SaveGame";
}

std::filesystem::path ConfigerManager::SaveFile() {
    return SaveDirectory() / "Inventory.txt";
}

std::string ConfigerManager::Encode(const PlayerData& data) {
    return NrbfString::Encode(data.ToJson());
}

std::string ConfigerManager::Decode(std::string_view bytes, PlayerData& into) {
    std::string error;
    std::string json = NrbfString::Decode(bytes, error);
    if (!error.empty()) return error;
    return into.FromJson(json);
}

void ConfigerManager::LoadGame() {
    if (engine::Engine::Get().GetStorage().DataDir().empty()) return;  // storage in memory only
    std::filesystem::path file = SaveFile();
    const engine::FileText bytes = engine::ReadRegularFile(file);
    if (bytes.missing) return;
    std::string error = bytes.text ? Decode(*bytes.text, myInventory) : bytes.error;
    if (error.empty()) return;
    myInventory = PlayerData();
    std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        engine::log::Error(DisplayPath(file) + ": unreadable save file (" + error +
                           "); it could not be moved aside (" + ec.message() +
                           "); starting with an empty inventory");
        return;
    }
    engine::log::Error(DisplayPath(file) + ": unreadable save file (" + error + "); moved aside to " +
                       DisplayPath(aside) + "; starting with an empty inventory");
}

void ConfigerManager::SaveGame() {
    const std::filesystem::path& dataDir = engine::Engine::Get().GetStorage().DataDir();
    engine::log::Debug(dataDir.string());
    if (dataDir.empty()) return;  // storage in memory only
    std::error_code ec;
    std::filesystem::create_directories(SaveDirectory(), ec);
    if (ec) {
        engine::log::Error(DisplayPath(SaveDirectory()) + ": cannot create the save folder: " + ec.message());
        return;
    }
    if (std::string error = engine::WriteFileAtomically(SaveFile(), Encode(myInventory)); !error.empty())
        engine::log::Error(DisplayPath(SaveFile()) + ": the cabinet was not saved: " + error);
}

void ConfigerManager::InitCabintBasket() {
    for (const basket& b : myInventory.CabintBasket) {
        const TablewareItem* row = TablewareData::Instance().GetItem(b.wareID);
        if (!row) {
            engine::log::Error("InitCabintBasket: no tableware row " + std::to_string(b.wareID) +
                               "; basket skipped");
            continue;
        }
        for (int i = 0; i < b.num; ++i)
            ItemManager::Instance().SetBasketToCabinet(row, static_cast<TablewareType>(b.wareType));
    }
}
