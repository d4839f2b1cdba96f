/*
 * Forwards each command to its tool when app/check_tables.h is found at compile time, that one
 * header deciding for both; otherwise the command only prints a notice to stderr and returns a
 * fixed status.
 */
#include "app/tools.h"

#include <iostream>

#if __has_include("app/check_tables.h")
#include "app/check_tables.h"
#include "app/save_show.h"
#define SCULLERY_HAS_TOOLS 1
#endif

namespace scullery {

int RunCheckTablesCommand(const std::filesystem::path& assetsDir) {
#ifdef SCULLERY_HAS_TOOLS
    return RunCheckTables(assetsDir);
#else
    std::cerr << "check-tables: not built yet (" << assetsDir << ")\n";
    return 0;
#endif
}

int RunSaveShowCommand(const std::filesystem::path& file) {
#ifdef SCULLERY_HAS_TOOLS
    return RunSaveShow(file);
#else
    std::cerr << "save show: not built yet (" << file << ")\n";
    return 2;
#endif
}

}  // namespace scullery
