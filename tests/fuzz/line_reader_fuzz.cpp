// The line reader on arbitrary bytes: no line is longer than 255
// characters, every read moves on, the reading ends at the first byte 26
// or the end and then stays there, and the lines are those of the reading
// rule worked out on the bytes in memory (which crosses the reader's
// 4096-byte buffer at every place where a line end can fall).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_input.h"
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

    zerizo::TextInput in;
    in.attach(fd);
    std::vector<std::string> lines;
    std::string line;
    while (!in.at_end()) {
        // Every line but an empty one at the very end takes at least one
        // byte, so there are never more lines than bytes.
        require(lines.size() <= size, "each read moves on");
        in.read_line(line);
        require(line.size() <= zerizo::max_line_length, "a line keeps at most 255 characters");
        lines.push_back(line);
    }
    require(in.status() == 0, "reading memory never fails");
    in.read_line(line);
    require(line.empty() && in.at_end(), "at its end the reader stays there");

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    require(lines == zerizo::test::lines_by_reading_rule(bytes), "the lines follow the reading rule");
    return 0;
}
