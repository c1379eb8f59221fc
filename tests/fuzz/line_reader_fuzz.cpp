// The line reader on arbitrary bytes: no line is longer than 255
// characters, every read moves on, the reading ends at the first byte 26
// or the end and then stays there, and the lines are those of the reading
// rule worked out apart from the reader. The bytes come through a file read
// as a whole, as the programs read theirs.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_facts.h"
#include "common/input_file.h"
#include "common/text_lines.h"
#include "tests/fuzz/property.h"
#include "tests/support/reading_rule.h"

using zerizo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = ::memfd_create("zerizo_line_reader", 0);
    require(fd >= 0, "a memory file can be made");
    require(::ftruncate(fd, 0) == 0 && ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size) &&
                ::lseek(fd, 0, SEEK_SET) == 0,
            "the input can be put into the memory file");

    zerizo::InputFile file;
    require(file.open("/proc/self/fd/" + std::to_string(fd)) == 0, "the memory file opens");
    std::string text;
    require(file.read_text(text) == 0, "reading memory never fails");
    require(file.close() == 0, "the memory file closes");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    require(text == bytes.substr(0, bytes.find(zerizo::end_of_file_byte)),
            "the text is the bytes up to the first byte 26");

    zerizo::LineReader in(text);
    std::vector<std::string> lines;
    while (!in.at_end()) {
        // Every line but an empty one at the very end takes at least one
        // byte, so there are never more lines than bytes.
        require(lines.size() <= size, "each read moves on");
        const std::string_view line = in.read_line();
        require(line.size() <= zerizo::max_line_length, "a line keeps at most 255 characters");
        lines.emplace_back(line);
    }
    require(in.read_line().empty() && in.at_end(), "at its end the reader stays there");

    require(lines == zerizo::test::lines_by_reading_rule(bytes), "the lines follow the reading rule");
    return 0;
}
