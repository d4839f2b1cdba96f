#include "platform/log.h"

// The build's own source folder, absolute, as the compiler is handed the sources' paths.
#ifndef SCULLERY_SOURCE_DIR
#error "SCULLERY_SOURCE_DIR names the source folder: the build defines it for this file"
#endif

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "platform/engine.h"

namespace engine {

void LogRecorder::Record(LogLevel level, std::string_view text, SourceLocation where) {
    LogLine line{level, std::string(text), where};
    if (level == LogLevel::Error) m_errors.Push(line);
    m_lines.Push(std::move(line));
}

std::vector<std::string> LogRecorder::Errors() const {
    std::vector<std::string> out;
    out.reserve(m_errors.size());
    for (const LogLine& line : m_errors)
        out.push_back(line.text);
    return out;
}

std::vector<std::string> LogRecorder::ErrorsSince(size_t& cursor) const {
    if (cursor > m_errors.Added()) cursor = 0;
    std::vector<std::string> out;
    for (size_t n = std::max(cursor, m_errors.Dropped()); n < m_errors.Added(); ++n)
        out.push_back(m_errors[n - m_errors.Dropped()].text);
    cursor = m_errors.Added();
    return out;
}

bool LogRecorder::Contains(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

bool LogRecorder::ContainsError(std::string_view fragment) const {
    return FindError(fragment) != nullptr;
}

const LogLine* LogRecorder::FindError(std::string_view fragment) const {
    const auto it = std::find_if(m_errors.begin(), m_errors.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    });
    return it == m_errors.end() ? nullptr : &*it;
}

namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

std::shared_ptr<spdlog::logger> MakeLogger(LogLevel consoleLevel, bool consoleOn = true) {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_level(consoleOn ? ToSpd(consoleLevel) : spdlog::level::off);
    auto logger = std::make_shared<spdlog::logger>("scullery", console);
    // The sinks filter; the logger itself passes everything so the file can be more verbose than the console.
    logger->set_level(spdlog::level::debug);
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->flush_on(spdlog::level::err);
    return logger;
}

// The process's one logger (not spdlog's registry: nothing else looks it up by name). Replaced only by
// Configure, which main() calls before any other thread exists.
std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = MakeLogger(LogLevel::Error);
    return logger;
}

// At start-up lines may come from two threads: the engine and the content are built while the window
// opens. The recorder is read on the main thread only, once that is over.
std::mutex& RecorderMutex() {
    static std::mutex mutex;
    return mutex;
}

void Write(LogLevel level, std::string_view text, const SourceLocation& at) {
    Logger()->log(ToSpd(level), "{}:{}: {}", log::SourceFile(at), at.line(), text);
    if (Engine* engine = Engine::TryGet()) {
        const std::lock_guard lock(RecorderMutex());
        engine->LogLines().Record(level, text, at);
    }
}

}  // namespace

namespace log {

void Debug(std::string_view text, SourceLocation where) {
    Write(LogLevel::Debug, text, where);
}
void Info(std::string_view text, SourceLocation where) {
    Write(LogLevel::Info, text, where);
}
void Error(std::string_view text, SourceLocation where) {
    Write(LogLevel::Error, text, where);
}

std::string_view SourceFile(const SourceLocation& where) {
    return PathInSources(where.file_name(), SCULLERY_SOURCE_DIR);
}

std::string_view PathInSources(std::string_view file, std::string_view sources) {
    // The build hands the compiler absolute paths under its own source folder. A search for "/src/" in the
    // path would stop at the first folder of that name in the checkout's own path instead.
    while (!sources.empty() && sources.back() == '/')
        sources.remove_suffix(1);
    if (!sources.empty() && file.size() > sources.size() + 1 && file.starts_with(sources) &&
        file[sources.size()] == '/')
        return file.substr(sources.size() + 1);
    if (const size_t slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    return file;
}

std::string Where(const SourceLocation& where) {
    return std::string(SourceFile(where)) + ":" + std::to_string(where.line());
}

void Configure(LogLevel consoleLevel, const std::string& logDirectory, bool console) {
    auto logger = MakeLogger(consoleLevel, console);
    std::string failure;
    if (!logDirectory.empty()) {
        const std::filesystem::path folder = std::filesystem::path(logDirectory) / "logs";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            failure = "Cannot create the log folder " + folder.string() + ": " + ec.message();
        } else {
            try {
                constexpr size_t kMaxFileBytes = 1024 * 1024;
                constexpr size_t kKeptFiles = 3;
                auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                    (folder / "scullery.log").string(), kMaxFileBytes, kKeptFiles);
                file->set_level(spdlog::level::debug);
                logger->sinks().push_back(std::move(file));
            } catch (const spdlog::spdlog_ex& e) {
                failure = "Cannot open the log file in " + folder.string() + ": " + e.what();
            }
        }
    }
    Logger() = std::move(logger);
    // A log folder that cannot be used is not fatal: the console still gets every line.
    if (!failure.empty()) Error(failure);
}

}  // namespace log

}  // namespace engine
