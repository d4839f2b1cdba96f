#pragma once
// Runs the program itself, as a player or a script runner would start it, and keeps what it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace app_test {

struct ProgramRun {
    int status = -1;     // the exit status; 124 when the time limit stopped it
    std::string output;  // stdout and stderr together
};

// `arguments` are passed through the shell as written (quote paths). The time limit turns a hang into a
// failure: without it a program that waits for ever would stall the whole suite.
inline ProgramRun RunProgram(const std::string& arguments, const std::filesystem::path& folder,
                             const std::string& environment = "", int seconds = 120) {
    const std::filesystem::path out = folder / "program_output.txt";
    // The leak checker would count Mesa's allocations, which it frees only at unload.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + environment + " timeout " +
                                std::to_string(seconds) + " '" + SCULLERY_BINARY + "' " + arguments + " > '" +
                                out.string() + "' 2>&1";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace app_test
