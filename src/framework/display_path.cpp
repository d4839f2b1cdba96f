/*
 * Gives a path relative to the working directory for a file beneath it, otherwise the normalized
 * absolute path, or the path as passed if it cannot be made absolute.
 */
#include "framework/display_path.h"

#include <system_error>

std::string DisplayPath(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) return file.generic_string();
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (!ec) {
        std::filesystem::path relative = absolute.lexically_normal().lexically_relative(cwd);
        // Empty means no relative form exists, as between two Windows drives; a leading ".." means
        // the file lies outside the working directory.
        if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    }
    return absolute.lexically_normal().generic_string();
}
