#pragma once
// The program: command line, backend choice, the frame loop, the automation driver and the tools.

namespace scullery {

// Returns the process exit status: 0 normal, 1 bad command line, 2 start-up failed, 3 script failed.
int RunApp(int argc, char** argv);

}  // namespace scullery
