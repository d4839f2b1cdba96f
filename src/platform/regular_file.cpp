/*
 * Reads a file through one descriptor: open, check type and size with fstat, then read to the end.
 * Each refusal returns early with the error filled in, and the text is set only after a complete
 * read, so a partial file is never handed out.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

// Closes the descriptor on every return path. Copying is barred because two owners would close the
// same number twice, the second time perhaps after it was reused.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

FileText ReadRegularFile(const std::filesystem::path& file, size_t maxBytes) {
    FileText result;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer before fstat could refuse it.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        // ENOENT also covers a missing parent folder and a dangling link.
        result.missing = errno == ENOENT;
        result.error = result.missing ? "it does not exist"
                                      : std::string("it cannot be opened: ") + std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        result.error = std::string("it cannot be examined: ") + std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = std::string("it is ") + KindOf(info.st_mode) + ", not a regular file";
        return result;
    }
    result.size = info.st_size > 0 ? static_cast<uintmax_t>(info.st_size) : 0;
    const auto refuseAsTooLarge = [&] {
        result.tooLarge = true;
        result.error = "it holds " + std::to_string(result.size) + " bytes, more than " +
                       std::to_string(maxBytes) + " that are read";
    };
    if (result.size > maxBytes) {
        refuseAsTooLarge();
        return result;
    }
    std::string text;
    text.reserve(static_cast<size_t>(result.size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal arrived before any data was read, so trying again loses nothing.
            if (errno == EINTR) continue;
            result.error = std::string("it cannot be read: ") + std::strerror(errno);
            return result;
        }
        text.append(buffer, static_cast<size_t>(n));
        // Needed besides the check on st_size, since a file can grow, and some, such as those in
        // /proc, report 0 bytes yet have content. The text overshoots maxBytes by at most one
        // buffer.
        if (text.size() > maxBytes) {
            result.size = text.size();
            refuseAsTooLarge();
            return result;
        }
    }
    result.text = std::move(text);
    return result;
}

}  // namespace engine
