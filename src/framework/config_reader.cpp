/*
 * Fetches a raw file's text from the engine's storage, and separately walks a text line by line,
 * handing a handler each line with its number, counted from 1.
 */
#include "framework/config_reader.h"

#include "platform/engine.h"
#include "platform/storage.h"

std::optional<std::string> ConfigReader::GetConfigFile(std::string_view fileName) {
    return engine::Engine::Get().GetStorage().ReadRawFile(fileName);
}

LoadStatus ConfigReader::Reader(std::string_view fileContent,
                                const std::function<LoadStatus(std::string_view, int)>& handler) {
    int lineNumber = 1;
    size_t start = 0;
    while (start < fileContent.size()) {
        size_t end = fileContent.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = fileContent.size();
        if (LoadStatus status = handler(fileContent.substr(start, end - start), lineNumber); !status)
            return status;
        if (end < fileContent.size() && fileContent[end] == '\r' && end + 1 < fileContent.size() &&
            fileContent[end + 1] == '\n')
            ++end;
        start = end + 1;
        ++lineNumber;
    }
    return LoadStatus::Ok();
}
