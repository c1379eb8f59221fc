/*
 * Pins the characters of the output lines, the file names, the tables of quantity lines and the
 * ways of opening an output file. The tables tie a label to a field of Assignment, and the line
 * writers turn such a pair into text that ends in CR LF. The opening tests work in a temporary
 * folder and compare both the reported Stop and what is left on disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "generator/file_names.h"
#include "generator/output/data_file.h"
#include "generator/output/line_kinds.h"
#include "generator/output/output_file.h"
#include "generator/output/quantity_lines.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

// The loops below run over this list, so a new variant has to be added here to be covered.
constexpr Variant all_variants[] = {Variant::total_current, Variant::largest_density,
                                    Variant::smallest_density};

// A value line is a blank, the label, "=", twelve characters of number, a blank and the unit. A
// blank line keeps the same width with twelve blanks for the number, so an answer fits where the
// value would stand. The unit " " therefore leaves two blanks at the end of a value line. Text
// lines and counted lines get no leading blank.
TEST(LineKinds, ExactCharacters)
{
    // The writers append, so text that is already there must survive in front.
    std::string file = "earlier lines\r\n";
    write_value_line(file, "Frekvence f", 705.59157, "Hz");
    write_value_line(file, "Pomer rozmeru h/b dle obr.", 12.00486, " ");
    write_value_line(file, "Max.hodnota proudove hustoty Jmax=J0 ", 3, "A/mm*mm");
    write_blank_line(file, "ALFA", "1/m");
    write_blank_line(file, "ALFA*h", " ");
    write_blank_line(file, "abs[Jmin/J0] v %", " %");
    write_text_line(file, "Vstupni hodnoty:");
    write_text_line(file, "");
    write_counted_line(file, "Zadani cislo :", 2);
    EXPECT_EQ(file,
              "earlier lines\r\n"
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

// The first prefix goes to the template, sheet and solution, the second to the two logs and the
// third to the two copies. No separator is put in: "C:\\WORK" gives "C:\\WORKzerizo_2.txt", so a
// caller who means a folder must end the prefix with one. Of these names only the template's
// carries the variant number.
TEST(FileNames, PrefixesAreJoinedUnchanged)
{
    const FileNames n = build_file_names(Variant::largest_density, "C:\\WORK", "a/", "Pre/");
    EXPECT_EQ(n.template_text, "C:\\WORKzerizo_2.txt");
    EXPECT_EQ(n.sheet, "C:\\WORKzerizo_s.txt");
    EXPECT_EQ(n.solution, "C:\\WORKzerizo_u.dat");
    EXPECT_EQ(n.sheet_log, "a/zerizo_z.txt");
    EXPECT_EQ(n.solution_log, "a/zerizo_v.dat");
    EXPECT_EQ(n.sheet_copy, "Pre/zerizo_st.txt");
    EXPECT_EQ(n.solution_copy, "Pre/zerizo_uc.dat");
    const FileNames plain = build_file_names(Variant::total_current, "", "", "");
    EXPECT_EQ(plain.template_text, "zerizo_1.txt");
    EXPECT_EQ(plain.sheet_copy, "zerizo_st.txt");
    EXPECT_EQ(build_file_names(Variant::smallest_density, "", "", "").template_text,
              "zerizo_3.txt");
}

TEST(QuantityLines, CountsAndNoPlusRuns)
{
    EXPECT_EQ(result_lines(Variant::total_current).size(), 17u);
    EXPECT_EQ(result_lines(Variant::largest_density).size(), 18u);
    EXPECT_EQ(result_lines(Variant::smallest_density).size(), 22u);
    for (const Variant v : all_variants) {
        EXPECT_EQ(input_lines(v).size(), 5u);
        for (const QuantityLine& line : result_lines(v)) {
            // The writers put "=" right behind the label, and the sheet test looks for the answer
            // field after the first "=" of a line. A label with its own "=" would move that field.
            EXPECT_EQ(line.label.find('='), std::string::npos) << line.label;
            // Lines of plus signs enclose the results block, so a label must not look like one.
            EXPECT_EQ(line.label.find("++"), std::string::npos) << line.label;
        }
    }
    // A newly created file starts with one more empty line than an appended block, except for
    // largest_density, where both start with one.
    EXPECT_EQ(leading_empty_lines(Variant::total_current, OpenMode::create), 2);
    EXPECT_EQ(leading_empty_lines(Variant::largest_density, OpenMode::create), 1);
    EXPECT_EQ(leading_empty_lines(Variant::smallest_density, OpenMode::create), 2);
    EXPECT_EQ(leading_empty_lines(Variant::total_current, OpenMode::append_or_create), 1);
    EXPECT_EQ(leading_empty_lines(Variant::largest_density, OpenMode::append_or_create), 1);
    EXPECT_EQ(leading_empty_lines(Variant::smallest_density, OpenMode::append_or_create), 1);
}

TEST(QuantityLines, EachLinePrintsTheFieldOfItsLabel)
{
    // Every field gets a value of its own; each line must print the one
    // whose name its label is.
    Assignment a;
    // I, Jmax and Jmin each stand under a long and a short label; both labels must lead to the
    // same field.
    const std::pair<const char*, double Assignment::*> fields[] = {
        {"Frekvence f", &Assignment::f},    {"Vodivost GAMA", &Assignment::GAMA},
        {"Hloubka drazky h", &Assignment::h}, {"Pomer rozmeru h/b dle obr.", &Assignment::h_b},
        {"Celkovy proud I", &Assignment::I},  {"I", &Assignment::I},
        {"Max.hodnota proudove hustoty Jmax=J0 ", &Assignment::Jmax},
        {"Jmax", &Assignment::Jmax},
        {"Min.hodnota proudove hustoty Jmin ", &Assignment::Jmin},
        {"Jmin", &Assignment::Jmin},          {"ALFA", &Assignment::ALFA},
        {"ALFA*h", &Assignment::ALFA_h},      {"fi(J0)", &Assignment::fi_J0},
        {"fi(Jmin)", &Assignment::fi_Jmin},   {"abs[Jmin/J0] v %", &Assignment::abs_Jmin_J0},
        {"fi(I)", &Assignment::fi_I},         {"psi", &Assignment::psi},
        {"f1", &Assignment::f1},              {"Z/l", &Assignment::Z_l},
        {"fi(Z/l)", &Assignment::fi_Z_l},     {"Ref/l", &Assignment::Ref_l},
        {"Rss/l", &Assignment::Rss_l},        {"Li/l", &Assignment::Li_l},
        {"Ref/Rss", &Assignment::Ref_Rss},    {"P/l", &Assignment::P_l},
        {"P1/l", &Assignment::P1_l},          {"Z1/l", &Assignment::Z1_l},
        {"fi(Z1/l)", &Assignment::fi_Z1_l},   {"Ref1/l", &Assignment::Ref1_l},
        {"Rss1/l", &Assignment::Rss1_l},      {"Li1/l", &Assignment::Li1_l},
        {"Ref1/Rss1", &Assignment::Ref1_Rss1}, {"h1", &Assignment::h1},
        {"b1", &Assignment::b1},              {"d", &Assignment::d},
        {"d1", &Assignment::d1},
    };
    // Counting starts at 1 because 0 marks a field without a number. A field listed twice keeps
    // the number from its first label, so different fields never share a value.
    double next = 1;
    for (const auto& [label, field] : fields)
        if (a.*field == 0)
            a.*field = next++;
    for (const Variant v : all_variants) {
        // The local copy gives begin and end of one and the same array.
        const std::array<QuantityLine, 5> inputs = input_lines(v);
        std::vector<QuantityLine> lines(inputs.begin(), inputs.end());
        // The two calls must refer to the same storage, since insert walks from the begin of one
        // to the end of the other.
        lines.insert(lines.end(), result_lines(v).begin(), result_lines(v).end());
        for (const QuantityLine& line : lines) {
            const auto match = std::find_if(std::begin(fields), std::end(fields),
                                            [&](const auto& f) { return f.first == line.label; });
            // Stops before the end iterator would be dereferenced below; a label missing from the
            // table fails here with its name.
            ASSERT_NE(match, std::end(fields)) << line.label;
            EXPECT_EQ(a.*line.field, a.*match->second) << line.label;
        }
    }
}

TEST(OpenAppendOrCreate, CreatesAMissingFileAndAppendsToAnExistingOne)
{
    test::TempDir dir;
    // The first run finds no file and creates it, the second finds it and adds to its end. Each
    // run closes its file, so the second opens what is really on disk.
    for (int run = 0; run < 2; ++run) {
        OutputFile file;
        ASSERT_EQ(open_append_or_create(file, dir.file("zerizo_v.dat"), place::data_open),
                  std::nullopt);
        ASSERT_EQ(file.write_all("run\r\n"), 0);
        ASSERT_EQ(file.close(), 0);
    }
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), "run\r\nrun\r\n");
}

TEST(OpenAppendOrCreate, CutsTheEndOfFileByte)
{
    test::TempDir dir;
    // Byte 26 marks the end of a text. Were it left in place, a reader that stops there, as the
    // template copy does, would never reach the appended part.
    test::write_file(dir.file("zerizo_v.dat"), "old\r\n\x1a");
    OutputFile file;
    ASSERT_EQ(open_append_or_create(file, dir.file("zerizo_v.dat"), place::data_open),
              std::nullopt);
    ASSERT_EQ(file.write_all("new\r\n"), 0);
    ASSERT_EQ(file.close(), 0);
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), "old\r\nnew\r\n");
}

TEST(OpenAppendOrCreate, ExistingFileThatCannotBeOpenedStaysAsItWas)
{
    test::TempDir dir;
    // A directory in the file's place: the stop is "access denied".
    std::filesystem::create_directory(dir.file("zerizo_z.txt"));
    // A file inside the directory shows that the failed opening neither removed nor replaced it.
    test::write_file(dir.file("zerizo_z.txt/kept"), "kept");
    OutputFile file;
    EXPECT_EQ(open_append_or_create(file, dir.file("zerizo_z.txt"), place::report_open),
              (Stop{code::access_denied, place::report_open}));
    EXPECT_EQ(test::read_file(dir.file("zerizo_z.txt/kept")), "kept");
}

// Both ways of opening must report the missing folder. In append_or_create mode a missing file is
// no error, but a missing folder still is, because the file cannot be created there.
TEST(OpenCreate, AMissingFolderIsPathNotFound)
{
    test::TempDir dir;
    OutputFile file;
    EXPECT_EQ(open_create(file, dir.file("nodir/zerizo_s.txt"), place::report_open),
              (Stop{code::path_not_found, place::report_open}));
    EXPECT_EQ(open_output(file, dir.file("nodir/zerizo_z.txt"), OpenMode::append_or_create,
                          place::report_open),
              (Stop{code::path_not_found, place::report_open}));
}

}  // namespace
}  // namespace zerizo
