#pragma once
// `scullery check-tables [DIR]`: reads the resource catalogue and the tables the way the game does and
// reports, like a compiler ("file:line:column: error: ..."), every rule of the data that the game would
// otherwise only hit at play time.
#include <filesystem>
#include <string>
#include <vector>

// Every finding, in a stable order. assetsDir holds raw/ and resources/.
std::vector<std::string> CheckTables(const std::filesystem::path& assetsDir);

// Prints the findings; 0 when there are none, 1 otherwise.
int RunCheckTables(const std::filesystem::path& assetsDir);
