// Running a built program from a test: in a chosen directory, with chosen
// arguments (passed as they are, no shell), standard input from a string,
// and its standard output and exit code collected; standard error stays the
// test's own or goes into a file.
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
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace zerizo::test {

struct RunOptions {
    std::string directory;         // working directory of the program
    std::string input;             // bytes on its standard input
    bool as_unprivileged = false;  // run as the user nobody when started by root
    long open_file_limit = -1;     // RLIMIT_NOFILE for the program, when >= 0
    std::string error_file;        // its standard error goes into this file, when set
    std::vector<std::string> environment;  // NAME=VALUE added to the program's environment
    // The program is a bare name looked up in the PATH of its environment
    // (with `environment` applied), as a shell starts it; otherwise a path.
    bool search_path = false;
};

struct RunResult {
    int exit_code = -1;  // -1 when the program did not exit normally
    int signal = 0;
    std::string output;  // standard output
};

// The exit codes of a child that could not become the program; they tell
// a test which step failed.
enum ChildFailure : int {
    child_no_pipes = 119,       // standard input, output or error not put in place
    child_no_directory = 120,   // chdir failed
    child_no_user = 121,        // could not become nobody
    child_no_limit = 122,       // setrlimit failed
    child_no_environment = 123, // putenv failed
    child_no_program = 127,     // execv (execvp) failed
};

// True when the tests run as root and can therefore become another user.
inline bool running_as_root()
{
    return ::geteuid() == 0;
}

// Thrown when the test process cannot start the program at all (no pipe,
// no fork): no result of the program exists then.
inline std::runtime_error start_failure(const char* step)
{
    return std::runtime_error(std::string("cannot start the program: ") + step + " failed: " +
                              std::strerror(errno));
}

// A started program, its standard input and output pipes held by the test.
// It is killed and waited for when it goes out of scope unfinished.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const RunOptions& options)
    {
        int in_pipe[2];
        int out_pipe[2];
        if (::pipe(in_pipe) != 0)
            throw start_failure("pipe");
        if (::pipe(out_pipe) != 0) {
            const std::runtime_error failure = start_failure("pipe");
            close_both(in_pipe);
            throw failure;
        }
        pid_ = ::fork();
        if (pid_ < 0) {
            const std::runtime_error failure = start_failure("fork");
            close_both(in_pipe);
            close_both(out_pipe);
            throw failure;
        }
        if (pid_ == 0)
            become(program, args, options, in_pipe, out_pipe);
        ::close(in_pipe[0]);
        ::close(out_pipe[1]);
        input_ = in_pipe[1];
        output_ = out_pipe[0];
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            wait_for_exit(status);
        }
        close_input();
        close_fd(output_);
    }

    // Writes `bytes` to the program's standard input. The inputs of these
    // tests are small; they fit into the pipe at once.
    void send(const std::string& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(input_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw std::runtime_error(std::string("cannot write the program's input: ") +
                                         std::strerror(errno));
            done += static_cast<std::size_t>(n);
        }
    }

    // The end of the program's standard input.
    void close_input() { close_fd(input_); }

    // Reads standard output until it holds `text` or ends; true when the
    // text was seen.
    bool read_until(const std::string& text)
    {
        while (output_text_.find(text) == std::string::npos) {
            if (!read_some())
                return false;
        }
        return true;
    }

    // True once the program has ended; it is not waited for, so that
    // finish() still collects its exit code.
    bool has_ended() const
    {
        if (pid_ <= 0)
            return true;
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
            return true;
        return info.si_pid != 0;
    }

    // Waits until the program has stopped (SIGSTOP) or ended; true when it
    // stopped. It is not reaped, so that finish() still collects its end.
    bool wait_until_stopped() const
    {
        if (pid_ <= 0)
            return false;
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WEXITED | WNOWAIT) != 0) {
            if (errno != EINTR)
                return false;
        }
        return info.si_code == CLD_STOPPED;
    }

    // Sends `signal` to the program while it runs.
    void send_signal(int signal)
    {
        if (pid_ > 0)
            ::kill(pid_, signal);
    }

    // Reads standard output to its end and waits for the program; its
    // standard input is closed only after it has ended.
    RunResult finish()
    {
        while (read_some()) {
        }
        RunResult result;
        result.output = output_text_;
        int status = 0;
        if (!wait_for_exit(status))
            throw std::runtime_error(std::string("cannot wait for the program: ") +
                                     std::strerror(errno));
        if (WIFEXITED(status))
            result.exit_code = WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            result.signal = WTERMSIG(status);
        close_input();
        return result;
    }

private:
    static void close_fd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    static void close_both(int (&fds)[2])
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }

    // In the child: the pipes as standard input and output, the directory,
    // the user and the limit, then the program. Never returns.
    [[noreturn]] static void become(const std::string& program,
                                    const std::vector<std::string>& args,
                                    const RunOptions& options, int (&in_pipe)[2],
                                    int (&out_pipe)[2])
    {
        if (::dup2(in_pipe[0], STDIN_FILENO) < 0 || ::dup2(out_pipe[1], STDOUT_FILENO) < 0)
            ::_exit(child_no_pipes);
        if (!options.error_file.empty()) {
            const int error = ::open(options.error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (error < 0 || ::dup2(error, STDERR_FILENO) < 0)
                ::_exit(child_no_pipes);
        }
        // Nothing of the test process but the three standard files.
        ::close_range(3, ~0u, 0);
        if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0)
            ::_exit(child_no_directory);
        if (options.as_unprivileged && ::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
                ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(child_no_user);
        }
        if (options.open_file_limit >= 0) {
            const rlimit limit{static_cast<rlim_t>(options.open_file_limit),
                               static_cast<rlim_t>(options.open_file_limit)};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                ::_exit(child_no_limit);
        }
        for (const std::string& setting : options.environment)
            if (::putenv(const_cast<char*>(setting.c_str())) != 0)
                ::_exit(child_no_environment);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (options.search_path)
            ::execvp(program.c_str(), argv.data());
        else
            ::execv(program.c_str(), argv.data());
        ::_exit(child_no_program);
    }

    // One read of standard output; false at its end.
    bool read_some()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n > 0) {
                output_text_.append(buffer, static_cast<std::size_t>(n));
                return true;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
    }

    // Waits for the program once; false when waitpid fails.
    bool wait_for_exit(int& status)
    {
        if (pid_ <= 0)
            return false;
        pid_t waited;
        while ((waited = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return waited > 0;
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string output_text_;
};

// Runs the program to its end. Throws when it cannot be started.
inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const RunOptions& options)
{
    RunningProgram running(program, args, options);
    running.send(options.input);
    running.close_input();
    return running.finish();
}

// Runs the program to its end in `directory`, with `input` on its standard
// input. Throws when it cannot be started.
inline RunResult run_in(const std::filesystem::path& directory, const std::string& program,
                        const std::vector<std::string>& args = {}, const std::string& input = "")
{
    RunOptions options;
    options.directory = directory.string();
    options.input = input;
    return run_program(program, args, options);
}

// A run's result and what it wrote on standard error.
struct RunWithError {
    RunResult result;
    std::string error;
};

// Runs the program to its end in `directory` as run_in does, its standard
// error going into a file outside that directory.
inline RunWithError run_with_error(const std::filesystem::path& directory,
                                   const std::string& program,
                                   const std::vector<std::string>& args = {},
                                   const std::string& input = "")
{
    const TempDir elsewhere;
    RunOptions options;
    options.directory = directory.string();
    options.input = input;
    options.error_file = elsewhere.file("stderr");
    RunWithError run{run_program(program, args, options), ""};
    run.error = read_file(options.error_file);
    return run;
}

}  // namespace zerizo::test

#endif
