#include "platform/kill_at_write.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

constexpr long kMaxKillAt = 1000000000;

std::string_view BaseName(std::string_view file) {
    const size_t slash = file.find_last_of('/');
    return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

}  // namespace

KillAtWrite& KillAtWrite::Get() {
    // Process-wide by nature: SQLite's file layer, which it hooks, is process-wide too.
    static KillAtWrite hook;
    return hook;
}

KillAtWrite::KillAtWrite() {
    const char* value = std::getenv("SCULLERY_KILL_AT_WRITE");
    if (!value || !*value) return;
    const std::string_view text(value);
    long n = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 0 || n > kMaxKillAt) {
        std::fprintf(stderr,
                     "scullery: SCULLERY_KILL_AT_WRITE=%s is not a count from 0 to %ld; the write-kill test "
                     "hook stays off\n",
                     value, kMaxKillAt);
        return;
    }
    m_enabled = true;
    m_killAt = n;
    if (const char* trace = std::getenv("SCULLERY_WRITE_TRACE"); trace && *trace) {
        m_trace = ::open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (m_trace < 0)
            std::fprintf(stderr, "scullery: cannot open SCULLERY_WRITE_TRACE=%s: %s\n", trace,
                         std::strerror(errno));
    }
}

bool KillAtWrite::Arm() {
    if (!m_enabled) return false;
    m_armed = true;
    m_count = 0;
    Trace("arm\n");
    return true;
}

const char* KillAtWrite::Name(Event event) {
    switch (event) {
        case Event::StoreWrite:
            return "store-write";
        case Event::StoreSync:
            return "store-sync";
        case Event::StoreTruncate:
            return "store-truncate";
        case Event::FileWrite:
            return "file-write";
        case Event::FileSync:
            return "file-sync";
        case Event::Rename:
            return "rename";
        case Event::FolderSync:
            return "folder-sync";
    }
    return "?";
}

void KillAtWrite::Count(Event event, std::string_view file) {
    ++m_count;
    const bool kill = m_count == m_killAt;
    std::string line = std::to_string(m_count) + " " + Name(event) + " " + std::string(BaseName(file));
    line += kill ? " kill\n" : "\n";
    Trace(line);
    // SIGKILL rather than exit: no handler, no destructor and no buffered write may run, as with a real
    // kill or a power cut of the process.
    if (kill) ::raise(SIGKILL);
}

void KillAtWrite::Trace(std::string_view line) {
    // One write per line: a kill right after it still leaves whole lines. A line the system refuses only
    // shortens the trace, which the test reading it notices.
    if (m_trace < 0) return;
    if (::write(m_trace, line.data(), line.size()) < 0) m_trace = -1;
}

}  // namespace engine
