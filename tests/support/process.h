// Running a built program from a test: in a chosen directory, with chosen
// arguments (passed as they are, no shell), standard input from a string,
// and its standard output and exit code collected.
#ifndef ZERIZO_TESTS_SUPPORT_PROCESS_H
#define ZERIZO_TESTS_SUPPORT_PROCESS_H

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace zerizo::test {

struct RunOptions {
    std::string directory;         // working directory of the program
    std::string input;             // bytes on its standard input
    bool as_unprivileged = false;  // run as the user nobody when started by root
    long open_file_limit = -1;     // RLIMIT_NOFILE for the program, when >= 0
};

struct RunResult {
    int exit_code = -1;  // -1 when the program did not exit normally
    int signal = 0;
    std::string output;  // standard output
};

// True when the tests run as root and can therefore become another user.
inline bool running_as_root()
{
    return ::geteuid() == 0;
}

inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const RunOptions& options)
{
    int in_pipe[2];
    int out_pipe[2];
    if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in_pipe[0], STDIN_FILENO);
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::close(in_pipe[0]);
        ::close(in_pipe[1]);
        ::close(out_pipe[0]);
        ::close(out_pipe[1]);
        // Nothing of the test process but the three standard files.
        ::close_range(3, ~0u, 0);
        if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0)
            ::_exit(120);
        if (options.as_unprivileged && ::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
                ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(121);
        }
        if (options.open_file_limit >= 0) {
            const rlimit limit{static_cast<rlim_t>(options.open_file_limit),
                               static_cast<rlim_t>(options.open_file_limit)};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                ::_exit(122);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    // The inputs of these tests are small; they fit into the pipe at once.
    const ssize_t written = ::write(in_pipe[1], options.input.data(), options.input.size());
    (void)written;
    ::close(in_pipe[1]);
    RunResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out_pipe[0], buffer, sizeof buffer);
        if (n > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(out_pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

}  // namespace zerizo::test

#endif
