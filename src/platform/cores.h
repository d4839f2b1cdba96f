#pragma once
// How many threads the machine gives this process.

namespace engine {

// The cores this process may run on: its affinity mask, which taskset or a cpuset makes smaller than the
// machine (std::thread::hardware_concurrency counts the machine's). At least 1.
unsigned UsableCores();

}  // namespace engine
