#include "platform/cores.h"

#include <sched.h>

#include <gtest/gtest.h>

#include "support/child_process.h"

namespace {

// taskset and cpusets narrow what a process may use below what the machine has; threads sized by the
// machine would then only queue for the same cores.
TEST(UsableCores, FollowTheProcesssAffinityNotTheMachine) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(engine::UsableCores(), static_cast<unsigned>(CPU_COUNT(&allowed)));
    const int status = testing_support::RunInChild([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        if (sched_setaffinity(0, sizeof one, &one) != 0) return 2;
        return engine::UsableCores() == 1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "2: the child could not narrow its affinity";
}

}  // namespace
