// What the checker's end-to-end tests share: a fresh temporary folder, whole
// files written and read as bytes, and a built program run in a folder with
// arguments passed as they are (fork and exec, no shell).
#ifndef ZERIZO_TESTS_END_TO_END_CHECKER_HARNESS_H
#define ZERIZO_TESTS_END_TO_END_CHECKER_HARNESS_H

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zerizo::checker_test {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed with
// everything in it at the end of the test.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "zerizo_checker_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

inline std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines joined with CR LF behind each, as the programs write them.
inline std::string crlf_lines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The lines of a CR LF file, without their ends; throws on a line that does
// not end with CR LF or holds a lone CR or LF.
inline std::vector<std::string> split_crlf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            throw std::runtime_error("last line without CR LF");
        std::string line = bytes.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos)
            throw std::runtime_error("lone CR or LF inside a line");
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

struct RunResult {
    int exit_code = -1;  // -1 when the program did not end normally
    int signal = 0;      // the signal that ended it, if one did
    std::string output;  // its standard output
};

// Runs `program` with `args` (argv[1] onward) in `directory`, standard input
// empty, and collects its standard output and how it ended.
inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const fs::path& directory)
{
    int out_pipe[2];
    if (::pipe(out_pipe) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string dir = directory.string();

    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::close(out_pipe[0]);
        ::close(out_pipe[1]);
        ::close(STDIN_FILENO);
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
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
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

inline const std::string checker_program = CHECKER_PATH;

// The checker run in `dir`, with the given parameters.
inline RunResult run_checker(const fs::path& dir, const std::vector<std::string>& args = {})
{
    return run_program(checker_program, args, dir);
}

}  // namespace zerizo::checker_test

#endif
