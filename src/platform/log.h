#pragma once
// The debug and error log. Lines go to the console and <data dir>/logs/ through spdlog (log.cpp only),
// and to the current engine's LogRecorder, which tests and the automation dump read.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Keeps every line written while it is installed (the engine owns one). Not thread-safe: main thread only.
class LogRecorder {
  public:
    void Record(LogLevel level, std::string_view text);
    const std::vector<LogLine>& Lines() const { return m_lines; }
    std::vector<std::string> Errors() const;              // error-level texts, in order
    bool Contains(std::string_view fragment) const;       // any line containing the fragment
    bool ContainsError(std::string_view fragment) const;  // any error line containing the fragment
    void Clear() { m_lines.clear(); }

  private:
    std::vector<LogLine> m_lines;
};

// Main thread only while an engine exists (its recorder is not locked); spdlog's sinks themselves are safe.
namespace log {
void Debug(std::string_view text);
void Info(std::string_view text);
void Error(std::string_view text);

// Console verbosity and an optional log folder; called once by main(). Tests leave the defaults (errors
// only). console false keeps the console silent (a long bot run logs to its folder only).
void Configure(LogLevel consoleLevel, const std::string& logDirectory, bool console = true);
}  // namespace log

}  // namespace engine
