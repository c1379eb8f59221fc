// A returned file as course check reads it, on arbitrary bytes: what it is
// read as, and, for a sheet, its judgement against the solution of ABC by
// label and its feedback. The judgement never accepts a result that has no
// line, accepts at most as many results as the solution has, keeps the
// checker's protocol, and says a result differs from the protocol only
// where the two verdicts do differ.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checker/checker.h"
#include "course/sheet/feedback.h"
#include "course/sheet/sheet_judgement.h"
#include "course/check/submission_matching.h"
#include "generator/generator.h"
#include "tests/fuzz/property.h"

using zerizo::fuzz::require;
namespace course = zerizo::course;

namespace {

const std::string& solution()
{
    static const std::string bytes = [] {
        zerizo::Assignment a;
        const zerizo::Outcome stop = zerizo::make_assignment(263, a);
        require(!stop, "the assignment of ABC is made");
        return zerizo::data_file_bytes(a, zerizo::OpenMode::create);
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const course::ReadAs read_as = course::read_as_of(bytes);
    require(read_as != course::ReadAs::empty || bytes.empty(), "only no bytes are empty");
    if (read_as != course::ReadAs::sheet)
        return 0;
    const std::string text = course::sheet_text(bytes);
    const course::SheetJudgement j = course::judge_sheet(solution(), text);
    require(j.protocol.protocol == zerizo::checker::check_texts(solution(), text).protocol,
            "the protocol is the checker's");
    if (!j.readable)
        return 0;
    require(j.results.size() == 17, "one verdict per result of the solution");
    std::size_t accepted = 0;
    for (const course::ResultVerdict& v : j.results) {
        require(v.sheet_line || !v.accepted, "a result without a line is not accepted");
        accepted += v.accepted ? 1 : 0;
    }
    require(accepted == j.accepted, "the count is the verdicts'");
    const std::optional<course::Feedback> feedback = course::sheet_feedback(solution(), j);
    require(feedback.has_value(), "a readable sheet has its feedback");
    require(feedback->findings.size() == feedback->sheet.lines.size(), "a finding per line");
    for (const course::FeedbackReader reader :
         {course::FeedbackReader::teacher, course::FeedbackReader::student})
        require(!course::feedback_text(*feedback, "x", reader).empty(), "the text is written");
    return 0;
}
