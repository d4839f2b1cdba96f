#pragma once
// The debug and error log. Lines go to the console and <data dir>/logs/ through spdlog (log.cpp only),
// and to the current engine's LogRecorder, which tests and the automation dump read. Each line carries the
// place in the code that wrote it, taken by the compiler at the call, so a message never spells it out.
#include <string>
#include <string_view>
#include <vector>

#include "platform/source_location.h"

namespace engine {

enum class LogLevel { Debug, Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    SourceLocation where;  // the call (log::Where spells it); kept as is so a line costs no more
};

// Keeps every line written while it is installed (the engine owns one). Not thread-safe: main thread only.
class LogRecorder {
public:
    void Record(LogLevel level, std::string_view text, SourceLocation where = SourceLocation::current());
    const std::vector<LogLine>& Lines() const { return m_lines; }
    std::vector<std::string> Errors() const;                    // error-level texts, in order
    bool Contains(std::string_view fragment) const;             // any line containing the fragment
    bool ContainsError(std::string_view fragment) const;        // any error line containing the fragment
    const LogLine* FindError(std::string_view fragment) const;  // the first such line, or nullptr
    void Clear() { m_lines.clear(); }

private:
    std::vector<LogLine> m_lines;
};

// Main thread only while an engine exists (its recorder is not locked); spdlog's sinks themselves are safe.
namespace log {
void Debug(std::string_view text, SourceLocation where = SourceLocation::current());
void Info(std::string_view text, SourceLocation where = SourceLocation::current());
void Error(std::string_view text, SourceLocation where = SourceLocation::current());
// The call's place as lines show it, "folder/file.cpp:line": the path from the source folder on.
std::string Where(const SourceLocation& where);
std::string_view SourceFile(const SourceLocation& where);  // the path part of that

// Console verbosity and an optional log folder; called once by main(). Tests leave the defaults (errors
// only). console false keeps the console silent (a long bot run logs to its folder only).
void Configure(LogLevel consoleLevel, const std::string& logDirectory, bool console = true);
}  // namespace log

}  // namespace engine
