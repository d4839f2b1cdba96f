#include "state/configer_manager.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>

#include "framework/display_path.h"
#include "platform/digest.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/regular_file.h"
#include "platform/storage.h"
#include "state/nrbf_string.h"

namespace {

// A digest of a file's bytes, in hex; "none" for no file at all.
std::string Digest(const std::optional<std::string_view>& bytes) {
    if (!bytes) return "none";
    char text[17];
    // Sixteen hex digits with leading zeros, plus the terminator, fill the 17 characters exactly.
    // No such text can equal "none", so a missing file is distinct from a file with any content.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(engine::Fnv1a(*bytes)));
    return text;
}

// What Digest should see of a read: nothing for a missing file, and an empty view for a file that
// is there but gave no text, so the latter is not taken for "no file".
std::optional<std::string_view> Held(const engine::FileText& file) {
    if (file.missing) return std::nullopt;
    return file.text ? std::string_view(*file.text) : std::string_view();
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
    engine::RemoveStaleTemporaries(file);
    engine::FileText bytes = engine::ReadRegularFile(file, kMaxSaveBytes);
    FinishInterruptedSave(file, bytes);
    m_fileDigest = Digest(Held(bytes));
    if (bytes.missing) return;
    std::error_code ec;
    if (!bytes.text && !bytes.tooLarge && std::filesystem::is_regular_file(file, ec)) {
        // Not the bytes but the access failed: the file may be whole, so it is neither moved nor replaced.
        m_keepFile = DisplayPath(file) + " could not be read";
        m_loadProblem = m_keepFile;
        engine::log::Error(DisplayPath(file) + ": the save file cannot be read (" + bytes.error +
                           "); starting with an empty inventory, and this run does not save over it");
        return;
    }
    std::string error = bytes.text ? Decode(*bytes.text, myInventory) : bytes.error;
    if (bytes.tooLarge)
        error = "it holds " + std::to_string(bytes.size) + " bytes, larger than the " +
                std::to_string(kMaxSaveBytes / 1024) + " KiB a cabinet can fill";
    if (error.empty()) {
        // An older build kept an empty slot's place as piece 0: its pieces now fill from the first slot.
        for (dataList& drawer : myInventory.Cabint)
            drawer = Compacted(drawer);
        m_readDrawers = myInventory.Cabint;
        m_shown.assign(m_readDrawers.size(), false);
        return;
    }
    myInventory = PlayerData();
    m_loadProblem = error;
    std::filesystem::path aside = engine::AsideName(file, "unreadable");
    std::filesystem::rename(file, aside, ec);
    if (!ec) m_fileDigest = Digest(std::nullopt);
    if (ec) {
        m_keepFile = DisplayPath(file) + " could not be moved aside";
        engine::log::Error(DisplayPath(file) + ": unreadable save file (" + error +
                           "); it could not be moved aside (" + ec.message() +
                           "); starting with an empty inventory, and this run does not save over it");
        return;
    }
    engine::log::Error(DisplayPath(file) + ": unreadable save file (" + error + "); moved aside to " +
                       DisplayPath(aside) + "; starting with an empty inventory");
}

void ConfigerManager::SaveGame() {
    const std::filesystem::path& dataDir = engine::Engine::Get().GetStorage().DataDir();
    engine::log::Debug(dataDir.string());
    if (dataDir.empty()) return;  // storage in memory only
    if (!m_keepFile.empty()) return ReportSave(m_keepFile + " at start-up, so it is not written over");
    // The drawers and the gold of a sale must land together: a cabinet saved while the store keeps the
    // gold only in memory would lose the sale at the next start.
    engine::PreferenceStore& prefs = engine::Engine::Get().Prefs();
    const std::string json = myInventory.ToJson();
    const std::string bytes = NrbfString::Encode(json);
    bool stored = false;
    {
        engine::PreferenceStore::Batch copy(prefs);  // the copy and its digest in one transaction
        prefs.SetString(kCopyKey, json);
        prefs.SetString(kCopyOverKey, m_fileDigest);
        // On the disk before the file is replaced: after a power cut the file is never ahead of the store
        // (a drawer emptied, its sale unpaid). The batch's own flush at its end then finds nothing to do.
        stored = prefs.FlushToDisk();
    }
    if (!stored)
        return ReportSave("the preference store " + DisplayPath(prefs.File()) +
                          (prefs.GetOrigin() == engine::PreferenceStore::Origin::Unreachable
                               ? " could not be read, so the save is left as it was"
                               : " cannot be written, so the save waits with it"));
    std::error_code ec;
    std::filesystem::create_directories(SaveDirectory(), ec);
    if (ec)
        return ReportSave("cannot create the save folder " + DisplayPath(SaveDirectory()) + ": " +
                          ec.message());
    std::string problem = engine::WriteFileAtomically(SaveFile(), bytes);
    if (problem.empty()) m_fileDigest = Digest(bytes);
    ReportSave(std::move(problem));
}

void ConfigerManager::FinishInterruptedSave(const std::filesystem::path& file, engine::FileText& held) {
    engine::PreferenceStore& prefs = engine::Engine::Get().Prefs();
    if (!prefs.HasKey(kCopyKey)) return;
    if (!held.missing && !held.text) return;  // unreadable: LoadGame deals with it
    const std::string over = Digest(Held(held));
    const std::string copy = NrbfString::Encode(prefs.GetString(kCopyKey));
    if (over != prefs.GetString(kCopyOverKey) || over == Digest(copy)) return;
    // The run that was killed left the copy perhaps only in the system's cache: it goes to the disk before
    // the file that follows it. A store that cannot be synced now still holds the copy, and a file left
    // behind it would sell a drawer twice, so the file is finished either way.
    prefs.FlushToDisk();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (std::string problem = engine::WriteFileAtomically(file, copy); !problem.empty()) {
        engine::log::Error(DisplayPath(file) +
                           ": the last save did not reach the file, and cannot be finished: " + problem);
        return;
    }
    engine::log::Info(DisplayPath(file) +
                      ": the last save had not reached the file; written from the copy kept with the gold");
    held.size = copy.size();
    held.text = copy;
    held.missing = false;
}

// Compares the new outcome with the previous one in m_saveProblem and logs only on a change
// between working and failing. A different problem during the same stretch is stored for
// SaveProblem but not logged.
void ConfigerManager::ReportSave(std::string problem) {
    if (problem.empty()) {
        if (!m_saveProblem.empty())
            engine::log::Info(DisplayPath(SaveFile()) + ": the cabinet is saved again");
    } else if (m_saveProblem.empty()) {
        // Once per stretch: saves come with every pause and quit, and a full disk stays full for a while.
        engine::log::Error(DisplayPath(SaveFile()) + ": the cabinet was not saved: " + problem);
    }
    m_saveProblem = std::move(problem);
}

void ConfigerManager::NoteDrawerShown(size_t index) {
    // An index past the records read is ignored: the cabinet may have more drawers than the file
    // had records, or no file was loaded at all.
    if (index < m_shown.size()) m_shown[index] = true;
}

const dataList* ConfigerManager::UnshownDrawer(size_t index) const {
    if (index >= m_readDrawers.size() || m_shown[index] || m_readDrawers[index].TablewareID.empty())
        return nullptr;
    return &m_readDrawers[index];
}

void ConfigerManager::KeepUnshownDrawers(std::vector<dataList>& drawers) const {
    for (size_t i = 0; i < m_readDrawers.size(); ++i) {
        const dataList* kept = UnshownDrawer(i);
        if (!kept) continue;
        if (i >= drawers.size()) drawers.resize(i + 1);
        // Appended, never swapped for what the drawer holds: pieces the cabinet has not shown cannot have
        // been sold, and pieces filed beside them are the player's too. The restore keeps what fits.
        dataList& drawer = drawers[i];
        drawer.WareType.resize(drawer.TablewareID.size(), 0);
        drawer.TablewareID.insert(drawer.TablewareID.end(), kept->TablewareID.begin(),
                                  kept->TablewareID.end());
        drawer.WareType.insert(drawer.WareType.end(), kept->WareType.begin(), kept->WareType.end());
    }
}

void ConfigerManager::ReportRestore(const std::string& message) {
    engine::log::Error(DisplayPath(SaveFile()) + ": " + message);
}
