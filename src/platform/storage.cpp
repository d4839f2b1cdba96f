#include "platform/storage.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/kill_at_write.h"
#include "platform/log.h"
#include "platform/regular_file.h"

namespace engine {

namespace fs = std::filesystem;

Storage::Storage(fs::path dataDir, fs::path assetsDir)
    : m_dataDir(std::move(dataDir)), m_assetsDir(std::move(assetsDir)) {
    // An empty data folder is accepted and nothing is created for it.
    if (m_dataDir.empty()) return;
    std::error_code ec;
    fs::create_directories(m_dataDir, ec);
    // Construction goes on after a failure; WriteFileAtomically tries to create its target's
    // folder again on each save.
    if (ec) log::Error("Cannot create the data folder " + m_dataDir.string() + ": " + ec.message());
}

std::optional<std::string> Storage::ReadRawFile(std::string_view name) const {
    const fs::path raw = m_assetsDir / "raw";
    std::optional<fs::path> file = SafeJoin(raw, name);
    if (!file) {
        log::Error("Raw file name refused (it leaves " + raw.string() + "): " + std::string(name));
        return std::nullopt;
    }
    FileText read = ReadRegularFile(*file);
    // A missing file gives nullopt without a log line, so callers can probe for optional files;
    // other read failures are logged.
    if (!read.text && !read.missing)
        log::Error("Cannot read the raw file " + file->string() + ": " + read.error);
    // The text is a member of a local, which return would copy without the move.
    return std::move(read.text);
}

fs::path Storage::DefaultDataDir() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "scullery";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "scullery";
    // With neither variable usable, data goes under the working directory. If that can't be read,
    // the path is just the relative "scullery-data".
    std::error_code ec;
    return fs::current_path(ec) / "scullery-data";
}

fs::path Storage::DefaultAssetsDir(const fs::path& executable, const fs::path& fallback) {
    std::error_code ec;
    // A failed read of the link leaves exe empty, which leads to the fallback.
    fs::path exe = executable.empty() ? fs::read_symlink("/proc/self/exe", ec) : executable;
    if (!exe.empty()) {
        // Made absolute first, since a bare "game" has no parent to look in. For /src/build/game
        // the candidates are /src/build/assets, then /src/assets.
        const fs::path folder = fs::absolute(exe, ec).parent_path();
        for (const fs::path& candidate : {folder / "assets", folder.parent_path() / "assets"})
            if (fs::is_regular_file(candidate / "raw" / "ConfigMap.txt", ec)) return candidate;
    }
    return fallback;
}

// The check is on the text of the path, part by part: "a/../b" is refused although it would stay
// inside, while "a..b" is an ordinary name and passes.
std::optional<fs::path> SafeJoin(const fs::path& root, std::string_view relative) {
    // A NUL would cut the name short once it reaches the system as a C string.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path rel(relative);
    // Joining a rooted path with operator/ would discard root altogether.
    if (rel.has_root_path()) return std::nullopt;
    for (const fs::path& part : rel)
        if (part == "..") return std::nullopt;
    return root / rel;
}

namespace {

std::string Describe(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        KillAtWrite::Get().Before(KillAtWrite::Event::FileWrite, file.native());
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string SyncFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
    // The browser's fsync hands the whole mount to IndexedDB and suspends the program until it is done, which
    // the frame loop cannot be resumed from here; the page writes the folder to IndexedDB on its own
    // (docs/web.md), so there is nothing for a sync to add.
    (void)folder;
    return {};
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Describe("Cannot open the folder", folder, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all (EINVAL): their renames are as durable as they get.
    if (synced != 0 && error != EINVAL) return Describe("Cannot sync the folder", folder, error);
    return {};
#endif
}

}  // namespace

std::string WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    if (ec) return "Cannot create the folder " + folder.string() + ": " + ec.message();

    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Describe("Cannot create", temp, errno);
    KillAtWrite& kill = KillAtWrite::Get();
    bool written = WriteAll(fd, bytes, temp);
    if (written) {
        kill.Before(KillAtWrite::Event::FileSync, temp.native());
        written = ::fdatasync(fd) == 0;
    }
    if (!written) {
        const int error = errno;
        ::close(fd);
        fs::remove(temp, ec);
        return Describe("Cannot write", temp, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        fs::remove(temp, ec);
        return Describe("Cannot write", temp, error);
    }
    kill.Before(KillAtWrite::Event::Rename, file.native());
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        fs::remove(temp, ec);
        return Describe("Cannot replace", file, error);
    }
    // The new name is only in the system's cache until its folder is synced: a power cut could bring the
    // old file back after a caller went on as if the new one were kept. The new file is in place and
    // whole either way, so a failed sync is logged and the write still counts as made.
    kill.Before(KillAtWrite::Event::FolderSync, folder.native());
    if (const std::string problem = SyncFolder(folder); !problem.empty())
        log::Error(problem + "; " + file.string() + " is replaced but may not survive a power cut");
    return {};
}

void RemoveStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // At most nine digits, so stol can't overflow and the value fits a pid_t.
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 only tests whether the process exists. Only ESRCH proves it gone; a refusal
        // such as EPERM means it is alive. Zero is ruled out first because kill would take it as
        // the caller's process group.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            log::Info("Removed " + it->path().string() + ", left by a run that stopped while saving");
        else if (removeError)
            log::Error("Cannot remove the stale temporary " + it->path().string() + ": " +
                       removeError.message());
    }
}

// Only picks a name and creates nothing. The first try has no number, the next ends in "-2", then
// "-3".
fs::path AsideName(const fs::path& file, std::string_view tag) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + "." + std::string(tag) + "-" + stamp;
    fs::path candidate = base;
    std::error_code ec;
    // symlink_status doesn't follow links, so a dangling link also counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace engine
