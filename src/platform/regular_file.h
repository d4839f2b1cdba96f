#pragma once
// Reading a whole file that the game or a tool was told to read. Only a regular file is read: anything else
// at the path (a FIFO, a device, a socket, a folder) is refused by name, because reading a FIFO or a
// terminal waits for a writer that may never come, and a tool that hangs says nothing.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace engine {

struct FileText {
    std::optional<std::string> text;  // the whole content; nullopt when refused or unreadable
    std::string error;                // why not, without the path: "it is a FIFO, not a regular file"
    bool missing = false;             // nothing at the path (callers often treat that as no error)
    bool tooLarge = false;            // refused for holding more than maxBytes
    uintmax_t size = 0;               // the file's size when it was opened
};

// The path is opened without blocking and checked on the open descriptor, so a FIFO swapped in between a
// check and the open is refused too. A file of more than maxBytes is refused without being read (and one
// that grows past it while being read stops there), so that a huge file costs neither time nor memory.
FileText ReadRegularFile(const std::filesystem::path& file,
                         size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace engine
