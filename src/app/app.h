#pragma once
// The program: command line, backend choice, the frame loop, the automation driver and the tools.
#include <filesystem>

namespace scullery {

struct AppOptions;

// `scullery bot`: the play bot lies in a layer above the program's (it drives the program's driver), so
// main() hands it in. Returns the exit status.
using BotCommand = int (*)(const AppOptions& options, const std::filesystem::path& assets);

// Returns the process exit status: 0 normal, 1 bad command line, 2 start-up failed, 3 script failed. A
// build without the bot passes none, and `scullery bot` then says so.
int RunApp(int argc, char** argv, BotCommand bot = nullptr);

}  // namespace scullery
