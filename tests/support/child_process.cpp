/*
 * Starts other processes by fork and collects how they ended. A child either runs a function from
 * the test and leaves through _exit, holds a state until it is killed, or is replaced by another
 * program through execv. StatusOf is the common end of these paths: it waits for the child, so
 * that no zombie stays behind, and turns the result into one number.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>

#include <cerrno>

namespace testing_support {

namespace {

// usage, when given, receives what the child used (its peak resident size among it).
int StatusOf(pid_t pid, rusage* usage = nullptr) {
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again; any
    // other error gives -1.
    while (::wait4(pid, &status, 0, usage) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    // _exit skips the exit handlers and stream buffers copied from the test runner, which would
    // otherwise run or print twice. Only the low eight bits of the result survive: 256 arrives as
    // 0.
    if (pid == 0) ::_exit(body());
    return StatusOf(pid);
}

HeldChild::HeldChild(const std::function<bool()>& setUp) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        const char ok = setUp() ? '1' : '0';
        [[maybe_unused]] const ssize_t n = ::write(fds[1], &ok, 1);
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    // With the parent's write end closed, a child that dies before writing makes read return 0
    // instead of blocking, and m_ready stays false.
    char ok = '0';
    if (m_pid > 0 && ::read(fds[0], &ok, 1) == 1) m_ready = ok == '1';
    ::close(fds[0]);
}

void HeldChild::Stop() {
    // Also keeps the -1 of a failed fork away from kill, where it would address every process the
    // caller may signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    StatusOf(m_pid);
    // Makes a second call, such as the destructor's after an explicit Stop, do nothing.
    m_pid = -1;
}

namespace {

[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& args) {
    // The pointers borrow from program and args, which stay alive until execv replaces the
    // process; execv needs the closing null to find the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

ProgramResult RunProgramWith(const std::string& program, const std::vector<std::string>& args,
                             const std::function<void()>& beforeExec) {
    ProgramResult run;
    int out[2], err[2];
    if (::pipe(out) != 0) return run;
    if (::pipe(err) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]})
            ::close(fd);
        // Output is already redirected here, so whatever beforeExec prints is captured too.
        if (beforeExec) beforeExec();
        Exec(program, args);
    }
    ::close(out[1]);
    ::close(err[1]);
    // Both pipes at once: a program that fills one while the other is read would never end.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    for (int open = 2; open > 0 && pid > 0;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll ignores negative descriptors, so a finished pipe drops out while the other
                // is still drained.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    if (pid > 0) {
        rusage usage{};
        // Waiting comes after both pipes have ended, since a program blocked on a full pipe could
        // not exit.
        run.status = StatusOf(pid, &usage);
        run.peakRssKb = usage.ru_maxrss;
    }
    return run;
}

BackgroundProgram::BackgroundProgram(const std::string& program, const std::vector<std::string>& args) {
    m_pid = ::fork();
    if (m_pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        Exec(program, args);
    }
}

BackgroundProgram::~BackgroundProgram() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    StatusOf(m_pid);
}

bool DropRootToNobody() {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0) return true;  // permissions already apply
    // The user goes last: after setuid the process no longer has the right to change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace testing_support
