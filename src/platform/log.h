#pragma once
// The debug and error log. Lines go to the console and <data dir>/logs/ through spdlog (log.cpp only),
// and to the current engine's LogRecorder, which tests and the automation dump read. Each line carries the
// place in the code that wrote it, taken by the compiler at the call, so a message never spells it out.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recent_history.h"
#include "platform/source_location.h"

namespace engine {

enum class LogLevel { Debug, Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    SourceLocation where;  // the call (log::Where spells it); kept as is so a line costs no more
};

// Keeps the newest lines written while it is installed (the engine owns one), and the newest error lines
// apart from them, so that a flood of debug lines does not push an error out of the dump. Not thread-safe:
// main thread only.
class LogRecorder {
public:
    // Room for several minutes of busy play, and for every line a test or script reads back.
    static constexpr size_t kKeptLines = 4096;
    static constexpr size_t kKeptErrors = 1024;

    explicit LogRecorder(size_t keptLines = kKeptLines, size_t keptErrors = kKeptErrors)
        : m_lines(keptLines), m_errors(keptErrors) {}

    void Record(LogLevel level, std::string_view text, SourceLocation where = SourceLocation::current());
    const RecentHistory<LogLine>& Lines() const { return m_lines; }  // every level, the newest kept
    std::vector<std::string> Errors() const;                         // kept error-level texts, in order
    size_t ErrorsDropped() const { return m_errors.Dropped(); }      // older error lines no longer kept
    // The error texts recorded since the cursor, which counts the error lines already read (start at 0);
    // moves the cursor past them. Lines dropped before they were read are skipped; after a Clear the
    // count starts again from 0.
    std::vector<std::string> ErrorsSince(size_t& cursor) const;
    bool Contains(std::string_view fragment) const;             // any kept line containing the fragment
    bool ContainsError(std::string_view fragment) const;        // any kept error line containing it
    const LogLine* FindError(std::string_view fragment) const;  // the first such line, or nullptr
    void Clear() {
        m_lines.Clear();
        m_errors.Clear();
    }

private:
    RecentHistory<LogLine> m_lines;
    RecentHistory<LogLine> m_errors;
};

// Any thread may write (the engine's recorder takes a lock, spdlog's sinks are safe); an engine's recorder is
// read on the main thread, while no other thread writes.
namespace log {
void Debug(std::string_view text, SourceLocation where = SourceLocation::current());
void Info(std::string_view text, SourceLocation where = SourceLocation::current());
void Error(std::string_view text, SourceLocation where = SourceLocation::current());
// The call's place as lines show it, "folder/file.cpp:line": the path from the source folder on.
std::string Where(const SourceLocation& where);
std::string_view SourceFile(const SourceLocation& where);  // the path part of that
// `file` from under the folder `sources` on ("platform/world.cpp"), or only its name when it lies elsewhere
// (a test, a library's header). SourceFile passes the build's own source folder.
std::string_view PathInSources(std::string_view file, std::string_view sources);

// Console verbosity and an optional log folder; called once by main(). Tests leave the defaults (errors
// only). console false keeps the console silent (a long bot run logs to its folder only).
void Configure(LogLevel consoleLevel, const std::string& logDirectory, bool console = true);
}  // namespace log

}  // namespace engine
