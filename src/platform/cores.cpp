/*
 * Asks Linux for the process's affinity mask and counts its cores; elsewhere, or when that call
 * fails, it takes hardware_concurrency, whose 0 becomes 1.
 */
#include "platform/cores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace engine {

unsigned UsableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace engine
