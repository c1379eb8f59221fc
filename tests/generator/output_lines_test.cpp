#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "generator/file_names.h"
#include "generator/output/data_file.h"
#include "generator/output/line_kinds.h"
#include "generator/output/output_file.h"
#include "generator/output/quantity_lines.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

OutputFile output_file()
{
    return OutputFile{{}, {}, place::report_open, place::report_write, place::report_close};
}

TEST(LineKinds, ExactCharacters)
{
    test::TempDir dir;
    OutputFile file = output_file();
    open_create(file, dir.file("lines.txt"));
    write_value_line(file, "Frekvence f", 705.59157, "Hz");
    write_value_line(file, "Pomer rozmeru h/b dle obr.", 12.00486, " ");
    write_value_line(file, "Max.hodnota proudove hustoty Jmax=J0 ", 3, "A/mm*mm");
    write_blank_line(file, "ALFA", "1/m");
    write_blank_line(file, "ALFA*h", " ");
    write_blank_line(file, "abs[Jmin/J0] v %", " %");
    write_text_line(file, "Vstupni hodnoty:");
    write_text_line(file, "");
    write_counted_line(file, "Zadani cislo :", 2);
    close_file(file);
    EXPECT_EQ(test::read_file(dir.file("lines.txt")),
              " Frekvence f= 7.056E+0002 Hz\r\n"
              " Pomer rozmeru h/b dle obr.= 1.200E+0001  \r\n"
              " Max.hodnota proudove hustoty Jmax=J0 = 3.000E+0000 A/mm*mm\r\n"
              " ALFA=             1/m\r\n"
              " ALFA*h=              \r\n"
              " abs[Jmin/J0] v %=              %\r\n"
              "Vstupni hodnoty:\r\n"
              "\r\n"
              "Zadani cislo :2\r\n");
}

TEST(FileNames, PrefixesAreJoinedUnchanged)
{
    const FileNames n = build_file_names(2, "C:\\WORK", "a/", "Pre/");
    EXPECT_EQ(n.template_text, "C:\\WORKzerizo_2.txt");
    EXPECT_EQ(n.sheet, "C:\\WORKzerizo_s.txt");
    EXPECT_EQ(n.solution, "C:\\WORKzerizo_u.dat");
    EXPECT_EQ(n.sheet_log, "a/zerizo_z.txt");
    EXPECT_EQ(n.solution_log, "a/zerizo_v.dat");
    EXPECT_EQ(n.sheet_copy, "Pre/zerizo_st.txt");
    EXPECT_EQ(n.solution_copy, "Pre/zerizo_uc.dat");
    const FileNames plain = build_file_names(1, "", "", "");
    EXPECT_EQ(plain.template_text, "zerizo_1.txt");
    EXPECT_EQ(plain.sheet_copy, "zerizo_st.txt");
}

TEST(QuantityLines, CountsAndNoPlusRuns)
{
    EXPECT_EQ(result_lines(1).size(), 17u);
    EXPECT_EQ(result_lines(2).size(), 18u);
    EXPECT_EQ(result_lines(3).size(), 22u);
    for (int v = 1; v <= 3; ++v) {
        EXPECT_EQ(input_lines(v).size(), 5u);
        for (const QuantityLine& line : result_lines(v)) {
            EXPECT_EQ(std::string(line.label).find('='), std::string::npos) << line.label;
            EXPECT_EQ(std::string(line.label).find("++"), std::string::npos) << line.label;
        }
    }
    EXPECT_EQ(leading_empty_lines(1, OpenMode::create), 2);
    EXPECT_EQ(leading_empty_lines(2, OpenMode::create), 1);
    EXPECT_EQ(leading_empty_lines(3, OpenMode::create), 2);
    EXPECT_EQ(leading_empty_lines(1, OpenMode::append_or_create), 1);
    EXPECT_EQ(leading_empty_lines(3, OpenMode::append_or_create), 1);
}

TEST(OpenAppendOrCreate, CreatesAMissingFileAndAppendsToAnExistingOne)
{
    test::TempDir dir;
    for (int run = 0; run < 2; ++run) {
        OutputFile file = output_file();
        open_append_or_create(file, dir.file("zerizo_v.dat"));
        write_text_line(file, "run");
        close_file(file);
    }
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), "run\r\nrun\r\n");
}

TEST(OpenAppendOrCreate, CutsTheEndOfFileByte)
{
    test::TempDir dir;
    test::write_file(dir.file("zerizo_v.dat"), "old\r\n\x1a");
    OutputFile file = output_file();
    open_append_or_create(file, dir.file("zerizo_v.dat"));
    write_text_line(file, "new");
    close_file(file);
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), "old\r\nnew\r\n");
}

TEST(OpenAppendOrCreateDeathTest, ExistingFileThatCannotBeOpenedStaysAsItWas)
{
    test::TempDir dir;
    // A directory in the file's place: the stop is "access denied".
    std::filesystem::create_directory(dir.file("zerizo_z.txt"));
    test::write_file(dir.file("zerizo_z.txt/kept"), "kept");
    EXPECT_EXIT(
        {
            OutputFile file = output_file();
            open_append_or_create(file, dir.file("zerizo_z.txt"));
        },
        ::testing::ExitedWithCode(5), "");
    EXPECT_EQ(test::read_file(dir.file("zerizo_z.txt/kept")), "kept");
}

TEST(OutputFileDeathTest, FailuresStopWithTheirCodes)
{
    test::TempDir dir;
    EXPECT_EXIT(
        {
            OutputFile file = output_file();
            open_create(file, dir.file("nodir/zerizo_s.txt"));
        },
        ::testing::ExitedWithCode(3), "");
    std::filesystem::create_symlink("/dev/full", dir.file("full.txt"));
    EXPECT_EXIT(
        {
            OutputFile file = output_file();
            open_create(file, dir.file("full.txt"));
            write_text_line(file, "x");
        },
        ::testing::ExitedWithCode(101), "");
}

}  // namespace
}  // namespace zerizo
