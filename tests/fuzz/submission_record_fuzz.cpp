// The submission record read from arbitrary bytes: its rows are numbered
// 1, 2, ... in their order, and what is read, written again, reads back as
// the same rows and the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "course/check/submission_record.h"
#include "tests/fuzz/property.h"

using zerizo::fuzz::require;
namespace course = zerizo::course;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const course::RecordReading reading = course::read_record(bytes);
    for (std::size_t i = 0; i < reading.submissions.size(); ++i)
        require(reading.submissions[i].number == i + 1, "the rows are numbered in their order");
    const std::string written = course::record_bytes(reading.submissions);
    const course::RecordReading again = course::read_record(written);
    require(again.problems.empty(), "what the record writes reads without a problem");
    require(again.submissions.size() == reading.submissions.size(), "every row reads back");
    require(course::record_bytes(again.submissions) == written, "the rows read back as written");
    return 0;
}
