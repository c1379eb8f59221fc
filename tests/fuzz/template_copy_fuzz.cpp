// The generator's text report with an arbitrary template, written to a new
// sheet and added to a collection that already holds arbitrary bytes (in
// front of the separator; the template is behind it, or the whole input
// when there is none, and then no collection exists yet). The sheet must be
// the template's lines by the reading rule, each ended by CR LF, then the
// frame of the assignment; the collection must hold what it held, cut only
// at a byte 26 among its last 128 bytes, and then the sheet.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "generator/generator.h"
#include "tests/fuzz/file_bytes.h"
#include "tests/fuzz/property.h"
#include "tests/fuzz/scratch_folder.h"
#include "tests/fuzz/two_files.h"
#include "tests/support/crlf.h"
#include "tests/support/reading_rule.h"

using zerizo::fuzz::require;

namespace {

const char* const template_name = "zerizo_1.txt";
const char* const sheet_name = "zerizo_s.txt";
const char* const collection_name = "zerizo_z.txt";

// The assignment of the key word ABC (variant 1), as a run makes it.
zerizo::Assignment abc()
{
    zerizo::Assignment a;
    require(!zerizo::make_assignment(*zerizo::key_word_value("ABC"), a),
            "the assignment of ABC is made");
    return a;
}

const zerizo::Assignment& assignment()
{
    static const zerizo::Assignment a = abc();
    return a;
}

// What follows the template in every sheet of the assignment: the sheet of
// an empty template.
const std::string& frame()
{
    static const std::string bytes = [] {
        zerizo::fuzz::put_file(template_name, "");
        require(!zerizo::write_text_report(assignment(), template_name, sheet_name,
                                           zerizo::OpenMode::create),
                "the sheet of an empty template is written");
        return zerizo::fuzz::file_bytes(sheet_name);
    }();
    return bytes;
}

// The bytes of a collection that are kept when a sheet is added.
std::string kept(std::string_view earlier)
{
    const std::size_t start = earlier.size() > 128 ? earlier.size() - 128 : 0;
    const std::size_t mark = earlier.find('\x1a', start);
    return std::string(earlier.substr(0, mark));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zerizo::fuzz::enter_scratch_folder("zerizo-fuzz-template");
    require(!frame().empty(), "the frame of the assignment is written");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto files =
        zerizo::fuzz::split_input(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view template_bytes = files.separated ? files.second : files.first;
    zerizo::fuzz::put_file(template_name, template_bytes);
    ::unlink(collection_name);
    if (files.separated)
        zerizo::fuzz::put_file(collection_name, files.first);

    require(!zerizo::write_text_report(assignment(), template_name, sheet_name,
                                       zerizo::OpenMode::create),
            "the sheet is written");
    require(!zerizo::write_text_report(assignment(), template_name, collection_name,
                                       zerizo::OpenMode::append_or_create),
            "the sheet is added to the collection");

    const std::string sheet = zerizo::fuzz::file_bytes(sheet_name);
    require(sheet == zerizo::test::joined_crlf(zerizo::test::lines_by_reading_rule(template_bytes)) +
                         frame(),
            "the sheet is the template by the reading rule, then the frame");
    require(sheet == zerizo::text_report_bytes(assignment(), template_bytes),
            "the sheet holds the report's bytes");
    const std::string earlier = files.separated ? kept(files.first) : std::string();
    require(zerizo::fuzz::file_bytes(collection_name) == earlier + sheet,
            "the collection keeps what it held and gets the sheet behind it");
    return 0;
}
