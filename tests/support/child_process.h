#pragma once
// Other processes for the tests that need one: a program holding a file, a game started twice, a run
// with storage that refuses writes. Forked children never return into the test runner.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Runs body in a forked child; its return value is the child's exit status. Returns the status, or -1
// when the child did not exit by itself.
int RunInChild(const std::function<int()>& body);

// A child that runs setUp, tells the parent it is done, and then waits until it is killed (on
// destruction). Ready() is false when setUp returned false or the child died first.
class HeldChild {
public:
    explicit HeldChild(const std::function<bool()>& setUp);
    ~HeldChild() { Stop(); }
    HeldChild(const HeldChild&) = delete;
    HeldChild& operator=(const HeldChild&) = delete;
    bool Ready() const { return m_ready; }
    pid_t Pid() const { return m_pid; }
    void Stop();  // SIGKILL, and waits for it

private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

// What a program run printed and how it ended.
struct ProgramResult {
    int status = -1;  // exit status, or -1 when killed by a signal
    std::string out, err;
    long peakRssKb = 0;  // the program's peak resident size (what it exec'd into, not the fork)
};
// Runs the program with the arguments to its end; beforeExec runs in the child first (limits, another
// user).
ProgramResult RunProgramWith(const std::string& program, const std::vector<std::string>& args,
                             const std::function<void()>& beforeExec = {});

// The program started with the arguments, its output dropped, and killed on destruction.
class BackgroundProgram {
public:
    BackgroundProgram(const std::string& program, const std::vector<std::string>& args);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// Run as root, drops this (child) process to the user "nobody", so that file permissions apply as they
// do for a player; any other user is left as it is. False when the drop fails.
bool DropRootToNobody();

}  // namespace testing_support
