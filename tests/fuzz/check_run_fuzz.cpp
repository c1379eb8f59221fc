// The whole check on two arbitrary files, split from one input (the answer
// sheet in front of the separator, the reference behind it; without one,
// the same bytes are both). The protocol must be: the reference head, then
// one line per pair of answer and reference lines taken by the pairing
// rule, each the answer line or the mark byte followed by it, cut to 255
// characters; marked exactly when the judgement does not accept the pair,
// and never when the two lines are the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/check_texts.h"
#include "checker/judgement.h"
#include "checker/line_value.h"
#include "checker/protocol_line.h"
#include "checker/run_check.h"
#include "checker/section_marker.h"
#include "common/file_facts.h"
#include "tests/fuzz/file_bytes.h"
#include "tests/fuzz/property.h"
#include "tests/fuzz/scratch_folder.h"
#include "tests/fuzz/two_files.h"
#include "tests/support/reading_rule.h"

using zerizo::fuzz::require;
namespace checker = zerizo::checker;

namespace {

// The lines of a CR LF file; the lines that the checker writes hold
// neither CR nor LF.
std::vector<std::string> protocol_lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        require(end != std::string::npos, "every protocol line ends with CR LF");
        lines.push_back(bytes.substr(start, end - start));
        require(lines.back().find_first_of("\r\n") == std::string::npos,
                "a protocol line holds no CR or LF");
        start = end + 2;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zerizo::fuzz::enter_scratch_folder("zerizo-fuzz-check");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto files =
        zerizo::fuzz::split_input(std::string_view(reinterpret_cast<const char*>(data), size));
    zerizo::fuzz::put_file(std::string(zerizo::file_name::sheet).c_str(), files.first);
    zerizo::fuzz::put_file(std::string(zerizo::file_name::solution).c_str(), files.second);
    require(!checker::run_check(""), "a complete check meets no stop");
    const std::string protocol_bytes =
        zerizo::fuzz::file_bytes(std::string(zerizo::file_name::protocol).c_str());
    const checker::CheckResult in_memory = checker::check_texts(files.second, files.first);
    require(protocol_bytes == in_memory.protocol, "the protocol file holds the protocol's bytes");
    const std::vector<std::string> protocol = protocol_lines(protocol_bytes);
    for (const std::string& line : protocol)
        require(line.size() <= zerizo::max_line_length, "a protocol line holds at most 255 characters");

    const std::vector<std::string> answer = zerizo::test::lines_by_reading_rule(files.first);
    const std::vector<std::string> reference = zerizo::test::lines_by_reading_rule(files.second);
    std::size_t r = 0;
    std::size_t a = 0;
    std::size_t p = 0;
    // The reference head, through its first marker line.
    bool marker = false;
    while (r < reference.size() && !marker) {
        require(p < protocol.size() && protocol[p] == reference[r], "the protocol opens with the reference head");
        marker = checker::has_section_marker(reference[r]);
        ++r;
        ++p;
    }
    // The answer head, skipped.
    marker = false;
    while (a < answer.size() && !marker)
        marker = checker::has_section_marker(answer[a++]);
    // The pairs.
    std::size_t pairs = 0;
    bool reference_marker = false;
    bool answer_marker = false;
    while (r < reference.size() && !reference_marker && a < answer.size() && !answer_marker) {
        const std::string& answer_line = answer[a++];
        const std::string& reference_line = reference[r++];
        answer_marker = checker::has_section_marker(answer_line);
        reference_marker = checker::has_section_marker(reference_line);
        require(p < protocol.size(), "every pair has its protocol line");
        const std::string& written = protocol[p++];
        require(pairs < in_memory.verdicts.size(), "every pair has its verdict");
        const checker::Verdict& verdict = in_memory.verdicts[pairs++];
        require(verdict.answer_line == answer_line && verdict.reference_line == reference_line,
                "a verdict names the lines of its pair");
        const std::string marked_line = checker::protocol_line(answer_line, false);
        require(written == answer_line || written == marked_line,
                "a protocol line is the answer line, or the mark and it");
        // 255 mark bytes read the same either way.
        if (answer_line == marked_line)
            continue;
        const bool unmarked = written == answer_line;
        if (answer_line == reference_line)
            require(unmarked, "an answer line equal to its reference line is not marked");
        const bool accepted = checker::is_accepted(checker::value_of_line(answer_line),
                                                   checker::value_of_line(reference_line));
        require(unmarked == accepted, "the mark stands exactly where the judgement does not accept");
        require(verdict.accepted == accepted, "the verdict is the judgement");
    }
    require(p == protocol.size(), "the protocol ends after the last pair");
    require(pairs == in_memory.verdicts.size(), "there is a verdict for each pair, no more");
    return 0;
}
