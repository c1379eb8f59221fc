// Outside tools that the tests use on the pages they make: a command line
// run by the shell, and xmllint's judgement of an HTML page.
#ifndef ZERIZO_TESTS_SUPPORT_TOOL_RUN_H
#define ZERIZO_TESTS_SUPPORT_TOOL_RUN_H

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace zerizo::test {

struct ToolRun {
    int exit_code = -1;  // -1 when it could not be started or did not exit
    std::string output;  // standard output and standard error
};

// Runs a shell command line and collects all it prints.
inline ToolRun run_tool(const std::string& command)
{
    ToolRun run;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// What xmllint's HTML parser finds wrong with the page: its exit code and
// every message but one kind. libxml2's HTML parser up to 2.13 knows HTML 4
// only and names each SVG element it meets an invalid tag; any other
// message is a fault of the page.
struct HtmlFaults {
    int exit_code = -1;
    std::vector<std::string> messages;
};

inline HtmlFaults html_faults(const std::string& xmllint, const std::filesystem::path& page)
{
    static const std::regex svg_tag(
        R"(HTML parser error : Tag (svg|rect|line|polyline|circle|text|title|g) invalid)");
    const ToolRun run = run_tool("'" + xmllint + "' --html --noout '" + page.string() + "'");
    HtmlFaults faults{run.exit_code, {}};
    std::size_t at = 0;
    while (at < run.output.size()) {
        const std::size_t end = run.output.find('\n', at);
        const std::string line = run.output.substr(at, end - at);
        at = end == std::string::npos ? run.output.size() : end + 1;
        // The quoted source line and its caret follow each message.
        const bool message = line.find(" parser ") != std::string::npos ||
                             line.find("error") != std::string::npos ||
                             line.find("warning") != std::string::npos;
        if (message && !std::regex_search(line, svg_tag))
            faults.messages.push_back(line);
    }
    return faults;
}

}  // namespace zerizo::test

#endif
