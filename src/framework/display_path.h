#pragma once
// A file path as messages show it: relative to the working folder when it lies below it, else absolute.
#include <filesystem>
#include <string>

std::string DisplayPath(const std::filesystem::path& file);
