/*
 * Checks the sheet, which is a copied template followed by the frame with inputs and empty answer
 * fields, and the solution file. The functions that return bytes are tested for their content, and
 * the writers are then held to the same bytes on disk, in both opening modes. Failures must name
 * the place where they happened and leave earlier files alone.
 */
#include "generator/output/text_report.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/field/variant_computation.h"
#include "generator/output/data_file.h"
#include "generator/output/file_writers.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

// I, Jmax and Jmin are all set, so the one helper serves each variant. compute_variant comes last
// because it works from the inputs set above it.
Assignment example_assignment(Variant variant)
{
    Assignment a;
    a.variant = variant;
    a.f = 550;
    a.GAMA = 2e7;
    a.h = 0.012;
    a.h_b = 6;
    a.I = 100;
    a.Jmax = 2;
    a.Jmin = 0.0006;
    compute_variant(a);
    return a;
}

// The number 1 belongs to total_current, the variant that copied_part uses; the two must change
// together.
const std::string frame_start = "\r\nZadani cislo :1\r\n";

// The report of a template of the given bytes, less the frame that follows
// the copied lines (which starts with the empty line and the variant line).
std::string copied_part(const std::string& template_bytes)
{
    const std::string report =
        text_report_bytes(example_assignment(Variant::total_current), template_bytes);
    // The search runs from the end, so a template that quotes these lines would still be kept
    // whole.
    const std::string::size_type at = report.rfind(frame_start);
    EXPECT_NE(at, std::string::npos);
    return report.substr(0, at);
}

// Each template line is cut to 255 characters and ends in CR LF in the copy, whether it ended in
// LF, CR, CR LF or nothing. The rest of a longer line is dropped, not wrapped. Byte 26 ends the
// template, but the characters before it on its line are still copied.
TEST(TextReport, TemplateCopyByTheReadingRule)
{
    const std::string a255(255, 'a');
    const std::string b300 = std::string(255, 'b') + std::string(45, 'c');
    const struct {
        const char* name;
        std::string bytes;
        std::string copied;
    } cases[] = {
        {"empty", "", ""},
        {"crlf", "Zadani.\r\nDruhy radek\r\n", "Zadani.\r\nDruhy radek\r\n"},
        {"no final line end", "one\r\ntwo", "one\r\ntwo\r\n"},
        {"lf only", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"300 characters", b300 + "\r\nnext\r\n", std::string(255, 'b') + "\r\nnext\r\n"},
        {"255 characters", a255 + "\r\nnext\r\n", a255 + "\r\nnext\r\n"},
        {"byte 26 mid-line", "ab\x1a" "cd\r\nef\r\n", "ab\r\n"},
        {"lone cr", "one\rtwo\r", "one\r\ntwo\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copied_part(c.bytes), c.copied) << c.name;
}

TEST(TextReport, EmptyTemplateStartsWithTheFrame)
{
    const std::string report = text_report_bytes(example_assignment(Variant::largest_density), "");
    // rfind from position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(report.rfind("\r\nZadani cislo :2\r\nVstupni hodnoty:\r\n", 0), 0u);
    EXPECT_NE(report.find(" Max.hodnota proudove hustoty Jmax=J0 = 2.000E+0000 A/mm*mm\r\n"),
              std::string::npos);
    // 18 answer fields of 12 blanks, and a blank before the unit.
    const std::string plus = "++++++++++++++++++++++++++\r\n";
    const std::string::size_type open = report.find(plus);
    // Starting one character further on keeps the search from finding the opening line again.
    const std::string::size_type close = report.find(plus, open + 1);
    ASSERT_NE(close, std::string::npos);
    const std::string block = report.substr(open + plus.size(), close - open - plus.size());
    int fields = 0;
    // Each step goes to just behind the next line end, so the loop relies on the last line of the
    // block ending in CR LF too.
    for (std::string::size_type at = 0; at < block.size(); at = block.find("\r\n", at) + 2) {
        const std::string::size_type eq = block.find('=', at);
        EXPECT_EQ(block.substr(eq + 1, 13), std::string(13, ' '));
        ++fields;
    }
    // The same 18 as the number of result lines of largest_density.
    EXPECT_EQ(fields, 18);
}

TEST(TextReport, TheFileHoldsTheBytesOfTheReport)
{
    test::TempDir dir;
    // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
    // of the \x escape.
    const std::string template_bytes = "Zadani.\r\nDruhy radek\x1a" "behind the end";
    test::write_file(dir.file("zerizo_1.txt"), template_bytes);
    // The log ends in byte 26, which must be gone once the report is appended.
    test::write_file(dir.file("zerizo_z.txt"), "earlier\r\n\x1a");
    const Assignment a = example_assignment(Variant::total_current);
    ASSERT_EQ(write_text_report(a, dir.file("zerizo_1.txt"), dir.file("zerizo_s.txt"),
                                OpenMode::create),
              std::nullopt);
    ASSERT_EQ(write_text_report(a, dir.file("zerizo_1.txt"), dir.file("zerizo_z.txt"),
                                OpenMode::append_or_create),
              std::nullopt);
    EXPECT_EQ(test::read_file(dir.file("zerizo_s.txt")), text_report_bytes(a, template_bytes));
    EXPECT_EQ(test::read_file(dir.file("zerizo_z.txt")),
              "earlier\r\n" + text_report_bytes(a, template_bytes));
}

// The template has to be opened before the sheet, since creating the sheet first would empty the
// earlier one.
TEST(TextReport, MissingTemplateTouchesNoFile)
{
    test::TempDir dir;
    test::write_file(dir.file("zerizo_s.txt"), "earlier sheet");
    EXPECT_EQ(write_text_report(example_assignment(Variant::total_current), dir.file("zerizo_1.txt"),
                                dir.file("zerizo_s.txt"), OpenMode::create),
              (Stop{code::file_not_found, place::template_open}));
    EXPECT_EQ(test::read_file(dir.file("zerizo_s.txt")), "earlier sheet");
}

TEST(DataFile, TheFileHoldsTheBytesOfTheSolution)
{
    test::TempDir dir;
    const Assignment a = example_assignment(Variant::smallest_density);
    ASSERT_EQ(write_data_file(a, dir.file("zerizo_u.dat"), OpenMode::create), std::nullopt);
    ASSERT_EQ(write_data_file(a, dir.file("zerizo_v.dat"), OpenMode::append_or_create),
              std::nullopt);
    ASSERT_EQ(write_data_file(a, dir.file("zerizo_v.dat"), OpenMode::append_or_create),
              std::nullopt);
    // For this variant a created file has two leading empty lines and an appended block one, hence
    // the additional "\r\n" in zerizo_u.dat.
    const std::string block = data_file_bytes(a, OpenMode::append_or_create);
    EXPECT_EQ(test::read_file(dir.file("zerizo_u.dat")), "\r\n" + block);
    EXPECT_EQ(data_file_bytes(a, OpenMode::create), "\r\n" + block);
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), block + block);
}

#ifndef _WIN32
// A full disk, through the device that is always full. Windows has none:
// there the full disk is the case full_disk of
// tests/cross/compare_with_native.sh, which runs the built program.
TEST(DataFile, AFullDiskStopsAtTheWrite)
{
    test::TempDir dir;
    // Opening the device works and only writing fails, so the stop must name data_write and not an
    // opening. The file has to be written through the link; replacing the link with a new file
    // would let the write succeed.
    std::filesystem::create_symlink("/dev/full", dir.file("zerizo_u.dat"));
    EXPECT_EQ(write_data_file(example_assignment(Variant::total_current), dir.file("zerizo_u.dat"),
                              OpenMode::create),
              (Stop{code::disk_full, place::data_write}));
}
#endif

}  // namespace
}  // namespace zerizo
