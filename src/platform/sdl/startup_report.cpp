// Start-up figures of the process, measured the same way as bench/bare_window: the kernel's start time of
// the process (in clock ticks since boot) against the boot clock now, and the resident-memory high-water
// mark.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace engine::sdl {

namespace {

double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos || close + 2 >= text.size()) return -1.0;
    const char* p = text.c_str() + close + 2;  // field 3
    unsigned long long startTicks = 0;
    for (int field = 3; field <= 22 && p; ++field) {
        if (field == 22) startTicks = std::strtoull(p, nullptr, 10);
        p = std::strchr(p, ' ');
        if (p) ++p;
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
    return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1.0;
}

}  // namespace

void ReportStartup(std::ostream& out, const char* label) {
    char line[128];
    std::snprintf(line, sizeof line, "%s_ms=%.1f peak_rss_mb=%.1f\n", label, MsSinceProcessStart(),
                  PeakRssMb());
    out << line << std::flush;
}

}  // namespace engine::sdl
