/*
 * Checks the exchange with a learning system in both directions: reading who handed in from folder
 * and file names, and giving results back as feedback folders, a zip archive and a filled grading
 * worksheet. The folder names written are read again by the same reader that takes in submissions,
 * so the two sides have to agree on one shape. The participant number ties the parts together: it
 * is read from a name, written into a feedback folder and used to find a worksheet row. Worksheet
 * tests build the expected text with the same helper as the input and compare whole byte strings,
 * so a change outside the intended cells fails. The tests share only constant texts and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "course/base/csv.h"
#include "course/base/files.h"
#include "course/base/text_encoding.h"
#include "course/base/zip_archive.h"
#include "course/check/grading_worksheet.h"
#include "course/check/learning_system_files.h"
#include "course/check/lms_folders.h"

namespace zerizo::course {
namespace {

// ---------------------------------------------------------------- folders

TEST(LmsSubmissionName, PartsOfFolderAndFlatNames)
{
    // The name splits as full name, "_", digits, "_assignsubmission_", plugin, and then either the
    // end or "_" and the rest. So "Eva Malá_5_assignsubmission_file_report_1_assignsubmission.txt"
    // gives 5 and "file", and everything after the next "_" is the rest, unparsed. A folder name
    // ending in "_" and one without it both give an empty rest.
    const struct {
        const char* component;
        const char* full_name;
        const char* participant;
        const char* plugin;
        const char* rest;
    } cases[] = {
        // The folder of 3.x to 4.0, the folder of 4.1 and later, the flat name.
        {"Jan Novák_123456_assignsubmission_file_", "Jan Novák", "123456", "file", ""},
        {"Jan Novák_123456_assignsubmission_file", "Jan Novák", "123456", "file", ""},
        {"Jan Novák_123456_assignsubmission_file_zerizo_s.txt", "Jan Novák", "123456", "file",
         "zerizo_s.txt"},
        {"Jan Novák_123456_assignsubmission_onlinetext_", "Jan Novák", "123456", "onlinetext", ""},
        {"Jan Novák_123456_assignsubmission_onlinetext", "Jan Novák", "123456", "onlinetext", ""},
        {"Jan Novák_123456_assignsubmission_onlinetext_onlinetext.html", "Jan Novák", "123456",
         "onlinetext", "onlinetext.html"},
        // Anonymous marking: the word for a participant stands for the name.
        {"Participant_4021_assignsubmission_file", "Participant", "4021", "file", ""},
        {"Účastník_4021_assignsubmission_file_zerizo_s.txt", "Účastník", "4021", "file",
         "zerizo_s.txt"},
        // A student's own file name that holds another student's prefix:
        // the learning system's prefix is the leftmost, and it decides.
        {"Petr Tichý_102_assignsubmission_file_x_101_assignsubmission_file_zerizo_s.txt",
         "Petr Tichý", "102", "file", "x_101_assignsubmission_file_zerizo_s.txt"},
        {"Petr Tichý_102_assignsubmission_file_Jan Novák_101_assignsubmission_file_", "Petr Tichý",
         "102", "file", "Jan Novák_101_assignsubmission_file_"},
        {"Příliš Žluťoučký_7_assignsubmission_file_", "Příliš Žluťoučký", "7", "file", ""},
        // A name that is no learning system's (its "_" would be blanks) still
        // reads, at the leftmost place where the shape fits.
        {"Jan_Novák 2_123456_assignsubmission_file_", "Jan_Novák 2", "123456", "file", ""},
        {"Anna 3_12_45_assignsubmission_file_", "Anna 3_12", "45", "file", ""},
        // A flat name whose original name holds the marker without its
        // trailing "_" and digits of its own.
        {"Eva Malá_5_assignsubmission_file_report_1_assignsubmission.txt", "Eva Malá", "5", "file",
         "report_1_assignsubmission.txt"},
    };
    for (const auto& c : cases) {
        const std::optional<LmsSubmissionName> name = lms_submission_name(c.component);
        // Stops the test here, since the lines below dereference the optional. The cases after a
        // failing one are then not run.
        ASSERT_TRUE(name.has_value()) << c.component;
        EXPECT_EQ(name->full_name, c.full_name) << c.component;
        EXPECT_EQ(name->participant, c.participant) << c.component;
        EXPECT_EQ(name->plugin, c.plugin) << c.component;
        EXPECT_EQ(name->rest, c.rest) << c.component;
    }
}

// Each near miss breaks one part of the shape, so loosening a single part of the pattern shows up
// as one named failure. The plugin is matched with its case, and after it only "_" or the end of
// the name may follow, which is why "file.txt" is refused although it begins with "file".
TEST(LmsSubmissionName, OtherNamesAreNone)
{
    for (const char* component : {
             "zerizo_s.txt",
             "Novak_abc_assignsubmission_file_",   // no participant number
             "_123_assignsubmission_file_",        // no full name
             " _123_assignsubmission_file_",       // a blank one
             "Novak123_assignsubmission_file_",    // no "_" before the number
             "Novak_123_assignsubmission_",        // no plugin
             "Novak_123_assignsubmission_file.txt", // the plugin ended by neither "_" nor the end
             "Novak_123_assignsubmission_File_",   // not the learning system's plugin
             "Novak_123_assignfeedback_file_",
             "",
         })
        EXPECT_FALSE(lms_submission_name(component).has_value()) << component;
}

// The path is searched from its outermost component inwards and the first one of the right shape
// wins, so plain folders above it are passed over. The rest belongs to that component alone: below
// a student's folder the file name is not part of it, while for a flat name it is the file's own
// name.
TEST(LmsSubmissionName, FirstComponentOfAPathThatIsOne)
{
    // An empty full_name marks a path in which no component fits; its participant and rest are
    // then not looked at.
    const struct {
        const char* path;
        std::optional<std::string> full_name;
        const char* participant;
        const char* rest;
    } cases[] = {
        {"Jan Novák_1_assignsubmission_file_/zerizo_s.txt", "Jan Novák", "1", ""},
        {"odevzdani/Jana Malá_22_assignsubmission_file_/sub/zerizo_s.txt", "Jana Malá", "22", ""},
        {"Jan Novák_1_assignsubmission_file_zerizo_s.txt", "Jan Novák", "1", "zerizo_s.txt"},
        {"A_1_assignsubmission_file_/B_2_assignsubmission_file_x.txt", "A", "1", ""},
        {"Kurz-Úloha-77/Jana Malá_22_assignsubmission_file/zerizo_s.txt", "Jana Malá", "22", ""},
        // A folder that a student made inside his own never decides.
        {"Petr Tichý_102_assignsubmission_file/Jan Novák_101_assignsubmission_file/zerizo_s.txt",
         "Petr Tichý", "102", ""},
        {"odevzdani/zerizo_s.txt", std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<LmsSubmissionName> name = lms_submission_of_path(path_of(c.path));
        ASSERT_EQ(name.has_value(), c.full_name.has_value()) << c.path;
        // Past this line both optionals hold a value, because the assertion above has already made
        // them agree, so dereferencing the expected name is sound too.
        if (!name)
            continue;
        EXPECT_EQ(name->full_name, *c.full_name) << c.path;
        EXPECT_EQ(name->participant, c.participant) << c.path;
        EXPECT_EQ(name->rest, c.rest) << c.path;
    }
}

// The full name goes into a folder name whose fields are parted by "_", so an underscore in the
// name has to become a blank. Left as it was, "Jan_Novák_2" would give "Novák" as the second field
// instead of 77. Reading the folder back therefore gives the changed name, not the original, while
// the participant survives exactly.
TEST(LmsFeedbackFolder, ImporterFindsTheParticipantAndTheNameReadsBack)
{
    // The third case shows which characters are dropped without a substitute: slash, backslash,
    // colon and double quote. The backslash stood between two blanks and both of them stay, hence
    // the double blank in "ACDC  Novák x".
    const struct {
        const char* full_name;
        const char* participant;
        const char* folder;
        const char* read_back;
    } cases[] = {
        {"Jan Novák", "123456", "Jan Novák_123456_assignsubmission_file_", "Jan Novák"},
        {"Jan_Novák_2", "77", "Jan Novák 2_77_assignsubmission_file_", "Jan Novák 2"},
        {"AC/DC \\ Novák: \"x\"", "5", "ACDC  Novák x_5_assignsubmission_file_", "ACDC  Novák x"},
    };
    for (const auto& c : cases) {
        const std::string folder = lms_feedback_folder(c.full_name, c.participant);
        EXPECT_EQ(folder, c.folder);
        // The importer's way: the second "_"-field is the participant.
        const std::size_t first = folder.find('_');
        // Takes what lies between the first and the second "_". For "Jan Novák
        // 2_77_assignsubmission_file_" that is "77".
        EXPECT_EQ(folder.substr(first + 1, folder.find('_', first + 1) - first - 1),
                  c.participant);
        const std::optional<LmsSubmissionName> name = lms_submission_name(folder);
        ASSERT_TRUE(name.has_value()) << folder;
        EXPECT_EQ(name->full_name, c.read_back);
        EXPECT_EQ(name->participant, c.participant);
        EXPECT_EQ(name->plugin, "file");
        EXPECT_EQ(name->rest, "");
    }
}

// Only the name gives way when the folder would be too long; the tail with the participant and the
// plugin is kept whole, since the importer needs it to find the student. The cut is counted in
// bytes but must not split a letter or leave a blank before the "_".
TEST(LmsFeedbackFolder, ALongNameIsCutAtALetterAndTheImporterStillFindsTheParticipant)
{
    // The cases count on a limit of 200 bytes. The tail is 24 bytes and the participant, so five
    // digits make 29 and leave 171 for the name: 172 letters lose one. With 170 letters and "žž",
    // 171 bytes would keep half a "ž", so the cut steps back to 170. With 160 letters and 20
    // blanks the cut falls among the blanks, and they go back to 160.
    const struct {
        std::string full_name;
        std::string participant;
        std::size_t name_bytes;  // of the full name kept
    } cases[] = {
        // Fits: kept whole.
        {std::string(160, 'a'), "123456", 160},
        // One byte over: cut by one.
        {std::string(172, 'a'), "12345", 171},
        // "ž" has two bytes; the cut would fall inside the second.
        {std::string(170, 'a') + "žž", "12345", 170},
        // Blanks before the cut go with it.
        {std::string(160, 'a') + std::string(20, ' ') + "bbbbbbbbbbbb", "12345", 160},
        // A participant that leaves no room: the name goes whole.
        {"Jan Novák", std::string(190, '7'), 0},
    };
    for (const auto& c : cases) {
        const std::string folder = lms_feedback_folder(c.full_name, c.participant);
        std::string tail = "_";
        tail += c.participant;
        tail += "_assignsubmission_file_";
        ASSERT_TRUE(folder.ends_with(tail)) << folder;
        EXPECT_EQ(folder.size() - tail.size(), c.name_bytes) << folder;
        EXPECT_EQ(folder.substr(0, c.name_bytes), c.full_name.substr(0, c.name_bytes));
        EXPECT_TRUE(is_utf8(folder)) << folder;
        // With 190 digits the tail alone has 214 bytes, more than the limit allows, and the folder
        // is then longer than the limit because a participant is not shortened. For the other
        // cases the limit must hold.
        if (tail.size() <= longest_feedback_folder) {
            EXPECT_LE(folder.size(), longest_feedback_folder) << folder;
        }
        // The importer's way: the second "_"-field is the participant, the
        // third and fourth the plugin.
        const std::size_t first = folder.find('_');
        // The first "_" of the folder is the one that opens the tail, which also proves that the
        // kept name brings none of its own. When the name is dropped entirely this position is 0
        // and the folder begins with "_".
        EXPECT_EQ(first, c.name_bytes);
        EXPECT_EQ(folder.substr(first), tail);
    }
}

// Each of the three stray bytes becomes one U+FFFD and the characters next to it are kept. \xE1
// would open a sequence of three bytes in UTF-8, yet the "k" after it is not swallowed, and
// neither is the blank after \xED.
TEST(LmsFeedbackFolder, BytesOfANameThatIsNoUtf8BecomeReplacementCharacters)
{
    const std::string folder = lms_feedback_folder("Ji\xF8\xED Nov\xE1k", "42");
    EXPECT_TRUE(is_utf8(folder)) << folder;
    EXPECT_EQ(folder, "Ji\uFFFD\uFFFD Nov\uFFFDk_42_assignsubmission_file_");
}

// Names in the archive must be unique, and the student whose name comes second is the one refused.
// The refusal covers all his files, also those already passed without a clash, so that nobody gets
// half of his feedback. The archive itself still succeeds, and a later student such as D is not
// affected.
TEST(FeedbackArchive, AStudentsFolderGoesWholeOrNotAtAllAndTheOthersGo)
{
    // Each entry is the name in the archive, the bytes and the owner. The owner, not the folder in
    // the name, decides which files belong together: C's second file lies in A's folder and still
    // counts as C's.
    const std::vector<LmsFile> feedback = {
        {"A_1_assignsubmission_file_/zerizo_p.txt", "protocol a", "a"},
        {"A_1_assignsubmission_file_/rozbor.txt", "rozbor a", "a"},
        {"B_2_assignsubmission_file_/zerizo_p.txt", "protocol b", "b"},
        {"B_2_assignsubmission_file_/rozbor.txt", "rozbor b", "b"},
        // The folder of another student again (the same participant), and
        // a file of his that could go alone.
        {"C_3_assignsubmission_file_/rozbor.txt", "rozbor c", "c"},
        {"A_1_assignsubmission_file_/zerizo_p.txt", "protocol c", "c"},
        {"D_4_assignsubmission_file_/rozbor.txt", "rozbor d", "d"},
    };
    const struct {
        std::set<std::string> left_out;
        std::vector<std::string> in_archive;  // owners
    } cases[] = {
        {{}, {"a", "b", "d"}},
        {{"b"}, {"a", "d"}},
        // With A left out, C's names are his alone.
        {{"a"}, {"b", "c", "d"}},
    };
    for (const auto& c : cases) {
        const FeedbackArchive archive = feedback_archive(feedback, c.left_out);
        // A refused student is no problem of the archive as a whole: problem stays empty in the
        // cases with a refusal too, and the refusal is found only in refused.
        ASSERT_EQ(archive.problem, std::nullopt);
        const ZipReading reading = read_zip(archive.bytes, ZipLimits{});
        ASSERT_EQ(reading.problem, std::nullopt);
        std::vector<std::string> expected;
        // The expected list is built by walking the feedback in its given order, so the comparison
        // checks the order of the entries as well as their names and bytes.
        for (const LmsFile& file : feedback)
            if (std::find(c.in_archive.begin(), c.in_archive.end(), file.owner) !=
                c.in_archive.end())
                expected.push_back(file.name + "=" + file.bytes);
        std::vector<std::string> got;
        for (const ZipEntry& e : reading.entries)
            got.push_back(e.name + "=" + e.bytes);
        EXPECT_EQ(got, expected);
        // The clash exists only while A's files are in the archive. Leaving out B changes nothing
        // about it; leaving out A frees the name for C.
        const bool c_refused = !c.left_out.contains("a");
        EXPECT_EQ(archive.refused.size(), c_refused ? 1u : 0u);
        if (c_refused) {
            EXPECT_NE(archive.refused.at("c").find("jméno má i soubor jiného studenta"),
                      std::string::npos);
        }
    }
}

// ------------------------------------------------------------- csv spans

TEST(CsvSpans, EachFieldAsWrittenAndTheSameRecordsAsParseCsv)
{
    // The text gathers the awkward cases: a comma at the end of a line that makes a third, empty
    // field, an empty line that gives no record, a line break and doubled quotes inside quoted
    // fields, and a last record without a line end.
    const std::string text =
        "a,\"b,1\",\r\n"
        "\r\n"
        "\"two\nlines\",\"say \"\"hi\"\"\",x\n"
        "last";
    const std::vector<CsvPlacedRecord> placed = parse_placed_csv(text, ',');
    const std::vector<CsvRecord> plain = parse_csv(text, ',');
    ASSERT_EQ(placed.size(), plain.size());
    // The spans cover the fields as they stand in the text, with their outer quotes and with inner
    // quotes still doubled, whereas record.fields holds the decoded values. An empty field has an
    // empty span.
    const std::vector<std::vector<std::string>> written = {
        {"a", "\"b,1\"", ""}, {"\"two\nlines\"", "\"say \"\"hi\"\"\"", "x"}, {"last"}};
    ASSERT_EQ(placed.size(), written.size());
    for (std::size_t r = 0; r < placed.size(); ++r) {
        EXPECT_EQ(placed[r].record.fields, plain[r].fields);
        EXPECT_EQ(placed[r].record.line, plain[r].line);
        ASSERT_EQ(placed[r].spans.size(), written[r].size());
        for (std::size_t f = 0; f < written[r].size(); ++f) {
            // A span is half open: begin is the first byte of the field and end the one after its
            // last, so their difference is the length.
            const CsvSpan s = placed[r].spans[f];
            EXPECT_EQ(text.substr(s.begin, s.end - s.begin), written[r][f]) << r << "/" << f;
        }
    }
}

// ------------------------------------------------------------ worksheets

const std::string english_header =
    "\"Identifier\",\"Full name\",\"Email address\",\"Status\",\"Grade\",\"Maximum Grade\","
    "\"Grade can be changed\",\"Last modified (submission)\",\"Online text\","
    "\"Last modified (grade)\",\"Feedback comments\"";

// The grade and feedback-comments cells of a row as written.
struct Cells {
    // The cell is inserted as it is, so the value carries its own CSV quotes. The default is a
    // quoted empty cell, and {} in a list of cells therefore means a row that was not filled.
    std::string grade = "\"\"";
    std::string comment = "\"\"";
};

// An English worksheet as the learning system writes it: every cell
// quoted, a full name with a comma, an online text with a line break and
// a comma.
std::string english_worksheet(std::string_view eol, bool mark, const std::vector<Cells>& cells)
{
    // The line end is also used inside the quoted online text, so both kinds are tried within a
    // cell as well as between rows. The cells are indexed from 0 to 2 without a check: the caller
    // has to pass three.
    const std::string e(eol);
    return std::string(mark ? "\xEF\xBB\xBF" : "") + english_header + e +
           "\"Participant 123456\",\"Jan Novák\",\"jan.novak@vsb.cz\",\"Submitted for grading\"," +
           cells[0].grade + ",\"100.00\",\"Yes\",\"Monday, 3 March 2025, 10:15 AM\",\"\",\"-\"," +
           cells[0].comment + e +
           "\"Participant 77\",\"Dvořáková, Petra\",\"petra@vsb.cz\",\"Submitted for grading\"," +
           cells[1].grade + ",\"100.00\",\"Yes\",\"-\",\"first line" + e +
           "second, line\",\"-\"," + cells[1].comment + e +
           "\"Participant 9\",\"Karel Mlynář\",\"karel@vsb.cz\",\"No submission\"," +
           cells[2].grade + ",\"100.00\",\"Yes\",\"-\",\"\",\"-\"," + cells[2].comment + e;
}

const std::vector<Cells> untouched = {{}, {}, {}};

// Reads one worksheet in four forms, with and without the byte order mark and with either line
// end, and then fills it. The mark must not become part of the first header name, and both the
// mark and the line ends have to come back unchanged in the filled bytes.
TEST(GradingWorksheet, EnglishWithAndWithoutMarkAndLineEnds)
{
    for (const bool mark : {true, false})
        for (const std::string_view eol : {"\r\n", "\n"}) {
            SCOPED_TRACE(std::string(mark ? "mark " : "") + (eol.size() == 2 ? "CR LF" : "LF"));
            const std::string bytes = english_worksheet(eol, mark, untouched);
            const std::optional<GradingWorksheet> sheet = read_grading_worksheet(bytes);
            ASSERT_TRUE(sheet.has_value());
            EXPECT_EQ(sheet->bytes, bytes);
            EXPECT_TRUE(sheet->has_email);
            EXPECT_TRUE(sheet->has_feedback_comments);
            EXPECT_FALSE(sheet->has_id_number);
            EXPECT_FALSE(sheet->has_username);
            ASSERT_EQ(sheet->rows.size(), 3u);
            const WorksheetRow& jan = sheet->rows[0];
            EXPECT_EQ(jan.identifier, "Participant 123456");
            EXPECT_EQ(jan.participant, "123456");
            EXPECT_EQ(jan.full_name, "Jan Novák");
            EXPECT_EQ(jan.email, "jan.novak@vsb.cz");
            EXPECT_EQ(jan.status, "Submitted for grading");
            EXPECT_EQ(jan.last_modified_submission, "Monday, 3 March 2025, 10:15 AM");
            EXPECT_EQ(jan.maximum_grade_text, "100.00");
            ASSERT_TRUE(jan.maximum_grade.has_value());
            EXPECT_DOUBLE_EQ(*jan.maximum_grade, 100.0);
            EXPECT_EQ(jan.decimal_separator, '.');
            EXPECT_EQ(sheet->rows[1].participant, "77");
            EXPECT_EQ(sheet->rows[1].full_name, "Dvořáková, Petra");
            EXPECT_EQ(sheet->rows[2].participant, "9");
            EXPECT_EQ(sheet->rows[2].status, "No submission");
            // The online text's line break makes the third row begin on line 5.
            EXPECT_EQ(sheet->rows[2].line, 5u);

            // Two graded: their cells change, the third row and all else stay.
            const FilledWorksheet filled = fill_grading_worksheet(
                *sheet, {{"77", 2.0 / 3.0, "Přijato 2 z 3, \"Chybně\": ALFA"},
                         {"123456", 0.85, "Přijato vše."}});
            // The grades were passed with 77 before 123456, against the order of the rows, so a
            // match by position would swap them. The fractions give 0.85 × 100 = 85.00 and 2/3 ×
            // 100 = 66.67, and the quotes inside the comment are doubled because the cell is
            // quoted.
            EXPECT_EQ(filled.bytes,
                      english_worksheet(eol, mark,
                                        {{"\"85.00\"", "\"Přijato vše.\""},
                                         {"\"66.67\"", "\"Přijato 2 z 3, \"\"Chybně\"\": ALFA\""},
                                         {}}));
            EXPECT_TRUE(filled.grade_left_alone.empty());
            EXPECT_TRUE(filled.not_in_worksheet.empty());
            // No grades: the very bytes.
            EXPECT_EQ(filled_grading_worksheet(*sheet, {}), bytes);
        }
}

// A Czech worksheet, its cells quoted only where needed (a worksheet
// saved again by another program), LF, a decimal comma.
std::string czech_worksheet(const std::string& grade, const std::string& comment)
{
    // Here the maximum and the date are quoted only because they hold commas. The grade and the
    // comment are inserted as given, so a caller that expects quotes has to write them.
    return "Identifikátor,Celé jméno,E-mailová adresa,Identifikační číslo,Uživatelské jméno,Stav,"
           "Známka,Maximální známka,Známku lze změnit,Poslední změna (odevzdání),"
           "Poslední změna (známka),Komentáře ve zpětné vazbě\n"
           "Účastník 42,Jan Novák,jan.novak@vsb.cz,A12345,nov0042,Odevzdáno k hodnocení," +
           grade + ",\"20,00\",Ano,\"pondělí, 3. března 2025, 10:15\",-," + comment + "\n";
}

TEST(GradingWorksheet, CzechWithDecimalCommaQuotedAsCsvNeeds)
{
    const std::string bytes = czech_worksheet("", "");
    const std::optional<GradingWorksheet> sheet = read_grading_worksheet(bytes);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_TRUE(sheet->has_id_number);
    EXPECT_TRUE(sheet->has_username);
    ASSERT_EQ(sheet->rows.size(), 1u);
    const WorksheetRow& row = sheet->rows[0];
    EXPECT_EQ(row.participant, "42");
    EXPECT_EQ(row.full_name, "Jan Novák");
    EXPECT_EQ(row.id_number, "A12345");
    EXPECT_EQ(row.username, "nov0042");
    EXPECT_EQ(row.status, "Odevzdáno k hodnocení");
    EXPECT_EQ(row.last_modified_submission, "pondělí, 3. března 2025, 10:15");
    EXPECT_EQ(row.maximum_grade_text, "20,00");
    EXPECT_EQ(row.decimal_separator, ',');

    // "15,50" holds the separator, so it gets quotes; a plain comment none.
    EXPECT_EQ(filled_grading_worksheet(*sheet, {{"42", 0.775, "Přijato 31 z 40."}}),
              czech_worksheet("\"15,50\"", "Přijato 31 z 40."));
    // A line break in the comment forces quotes, although the same cell stays bare for a comment
    // without one. The full fraction gives the maximum itself, 20,00, with the decimal comma taken
    // from the row.
    EXPECT_EQ(filled_grading_worksheet(*sheet, {{"42", 1.0, "Řádek 1\nŘádek 2"}}),
              czech_worksheet("\"20,00\"", "\"Řádek 1\nŘádek 2\""));
    EXPECT_EQ(filled_grading_worksheet(*sheet, {}), bytes);
}

// A worksheet of one row with the given maximum grade cell.
std::string one_row_worksheet(const std::string& maximum, const std::string& grade,
                              const std::string& comment = "\"\"")
{
    // The row has neither an e-mail nor a status column, so the tests that use it also show that a
    // worksheet is recognised without them.
    return "\"Identifier\",\"Full name\",\"Grade\",\"Maximum Grade\",\"Feedback comments\"\r\n"
           "\"Participant 5\",\"Eva\"," + grade + "," + maximum + "," + comment + "\r\n";
}

TEST(GradingWorksheet, GradeIsTheFractionOfTheMaximumToTwoDecimals)
{
    // The grade is clamped to the range from 0 to the maximum and written with two decimals
    // whatever the maximum looks like: 20 × 0.145 gives 2.90, not 2.9. The separator follows the
    // row's own maximum, so 10,00 × 0.125 gives 1,25.
    const struct {
        const char* maximum;
        double fraction;
        const char* grade;
    } cases[] = {
        {"\"100.00\"", 0.85, "\"85.00\""},
        {"\"100.00\"", 1.0 / 3.0, "\"33.33\""},
        {"\"100.00\"", 2.0 / 3.0, "\"66.67\""},
        {"\"100.00\"", 0.145, "\"14.50\""},
        {"\"100.00\"", 1.0, "\"100.00\""},
        {"\"100.00\"", 0.0, "\"0.00\""},
        {"\"100.00\"", 1.5, "\"100.00\""},   // beyond the maximum: the maximum
        {"\"100.00\"", -0.2, "\"0.00\""},
        {"\"10,00\"", 0.125, "\"1,25\""},
        {"\"20\"", 0.145, "\"2.90\""},       // no separator of its own: a point
        {"\"7.5\"", 0.5, "\"3.75\""},
    };
    for (const auto& c : cases) {
        const std::optional<GradingWorksheet> sheet =
            read_grading_worksheet(one_row_worksheet(c.maximum, "\"\""));
        ASSERT_TRUE(sheet.has_value()) << c.maximum;
        const FilledWorksheet filled = fill_grading_worksheet(*sheet, {{"5", c.fraction, "ok"}});
        EXPECT_EQ(filled.bytes, one_row_worksheet(c.maximum, c.grade, "\"ok\""))
            << c.maximum << " × " << c.fraction;
        EXPECT_TRUE(filled.grade_left_alone.empty());
    }
}

TEST(GradingWorksheet, NoMaximumLeavesTheGradeAloneAndSaysWho)
{
    // A maximum that is empty, a dash, a word, zero or no proper number counts as none, and
    // without one a fraction cannot be turned into a grade. The "A" already in the grade cell has
    // to survive this, not be emptied.
    for (const char* maximum : {"\"\"", "\"-\"", "\"Výborně\"", "\"0.00\"", "\"1.2.3\""}) {
        const std::string bytes = one_row_worksheet(maximum, "\"A\"");
        const std::optional<GradingWorksheet> sheet = read_grading_worksheet(bytes);
        ASSERT_TRUE(sheet.has_value()) << maximum;
        EXPECT_FALSE(sheet->rows[0].maximum_grade.has_value()) << maximum;
        const FilledWorksheet filled =
            fill_grading_worksheet(*sheet, {{"5", 0.5, "Přijato 1 z 2."}, {"999", 1.0, "x"}});
        // The comment is written still; the grade cell stays "A".
        EXPECT_EQ(filled.bytes, one_row_worksheet(maximum, "\"A\"", "\"Přijato 1 z 2.\""))
            << maximum;
        // The two lists keep different outcomes apart: 5 has a row that got its comment but no
        // grade, while 999 has no row at all.
        EXPECT_EQ(filled.grade_left_alone, std::vector<std::string>{"5"});
        EXPECT_EQ(filled.not_in_worksheet, std::vector<std::string>{"999"});
    }
}

TEST(GradingWorksheet, WithoutFeedbackColumnOnlyTheGrade)
{
    // The second student gets no result, so his row has to stay as it is. The comma in the first
    // one's quoted name would shift his columns if the row were split without regard to quotes.
    const auto sheet_of = [](const std::string& grade) {
        return "\"Identifier\",\"Full name\",\"Status\",\"Grade\",\"Maximum Grade\"\n"
               "\"Participant 1\",\"Jan, Novák\",\"Submitted\"," + grade + ",\"50.00\"\n"
               "\"Participant 2\",\"Eva Malá\",\"Submitted\",\"\",\"50.00\"\n";
    };
    const std::optional<GradingWorksheet> sheet = read_grading_worksheet(sheet_of("\"\""));
    ASSERT_TRUE(sheet.has_value());
    EXPECT_FALSE(sheet->has_feedback_comments);
    EXPECT_FALSE(sheet->rows[0].comment_cell.has_value());
    // 0.5 × 50.00 gives 25.00. The comment passed along has no column to go to and is dropped; no
    // column is added for it.
    EXPECT_EQ(filled_grading_worksheet(*sheet, {{"1", 0.5, "Přijato 1 z 2."}}),
              sheet_of("\"25.00\""));
}

TEST(GradingWorksheet, CloseVariantsOfTheFeedbackHeader)
{
    // Case and blanks around the header are ignored, and the singular and a second Czech wording
    // are accepted. The header is matched in that loose form but comes back exactly as it was
    // written, blanks included.
    for (const char* header : {"Feedback comments", " feedback COMMENTS ", "Feedback comment",
                               "Komentář ve zpětné vazbě", "Komentáře k hodnocení",
                               "Komentář k hodnocení"}) {
        const auto sheet_of = [&](const std::string& comment) {
            return std::string("Identifier,Full name,Grade,Maximum Grade,") + header +
                   "\nParticipant 3,Eva,,10.00," + comment + "\n";
        };
        const std::optional<GradingWorksheet> sheet = read_grading_worksheet(sheet_of(""));
        ASSERT_TRUE(sheet.has_value()) << header;
        EXPECT_TRUE(sheet->has_feedback_comments) << header;
        EXPECT_EQ(filled_grading_worksheet(*sheet, {{"3", 1.0, "Vše přijato."}}),
                  std::string("Identifier,Full name,Grade,Maximum Grade,") + header +
                      "\nParticipant 3,Eva,10.00,10.00,Vše přijato.\n")
            << header;
    }
}

TEST(GradingWorksheet, UnderAnonymousMarkingItHasNoNames)
{
    // Quoted and bare cells are mixed on purpose, and the comment is the empty last cell of its
    // row, right before the line break. Filling has to insert text at that empty place without
    // touching the line end.
    const std::string bytes =
        "Identifier,Status,Grade,\"Maximum Grade\",\"Grade can be changed\","
        "\"Last modified (submission)\",\"Last modified (grade)\",\"Feedback comments\"\n"
        "\"Participant 4021\",\"Submitted for grading\",,100.00,Yes,-,-,\n";
    const std::optional<GradingWorksheet> sheet = read_grading_worksheet(bytes);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_FALSE(sheet->has_full_name);
    ASSERT_EQ(sheet->rows.size(), 1u);
    EXPECT_EQ(sheet->rows[0].participant, "4021");
    const std::vector<LmsParticipant> participants = worksheet_participants(bytes);
    ASSERT_EQ(participants.size(), 1u);
    // A participant counts as anonymous when the worksheet has no full name column; the same
    // reader gives false for the English worksheet, which has one.
    EXPECT_TRUE(participants[0].anonymous);
    EXPECT_FALSE(worksheet_participants(english_worksheet("\r\n", false, untouched))[0].anonymous);
    EXPECT_EQ(filled_grading_worksheet(*sheet, {{"4021", 0.5, "ok"}}),
              "Identifier,Status,Grade,\"Maximum Grade\",\"Grade can be changed\","
              "\"Last modified (submission)\",\"Last modified (grade)\",\"Feedback comments\"\n"
              "\"Participant 4021\",\"Submitted for grading\",50.00,100.00,Yes,-,-,ok\n");
}

TEST(GradingWorksheet, OtherShapesAreNoWorksheet)
{
    const std::string english = english_worksheet("\r\n", false, untouched);
    // The mark FF FE announces the low byte first, so each ASCII character of the header is
    // followed by a zero byte and no header name matches.
    std::string utf16 = "\xFF\xFE";
    for (const char c : english) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    // The shape is checked in the header and in each row. An identifier and a grade column are
    // both needed, and each identifier must be a word with a number. One row without an identifier
    // is enough to refuse the file, even after a good row, so results are not written into a table
    // understood only in part.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"only a mark", "\xEF\xBB\xBF"},
        {"a roster", "id,name,email\r\nnov0042,Jan Novák,jan.novak@vsb.cz\r\n"},
        {"a gradebook of ours",
         "id,name,key,variant,accepted,results,percent,status,submission,problems,protocol\r\n"
         "nov0042,Jan Novák,K1,3,5,5,100,judged,zerizo_s.txt,,zerizo_p.txt\r\n"},
        {"no grade column", "\"Identifier\",\"Full name\",\"Status\"\n\"Participant 1\",\"A\",\"-\"\n"},
        {"no identifier column", "\"Full name\",\"Grade\"\n\"A\",\"\"\n"},
        {"an identifier without its word",
         "\"Identifier\",\"Full name\",\"Grade\"\n\"123456\",\"A\",\"\"\n"},
        {"an identifier without a number",
         "\"Identifier\",\"Full name\",\"Grade\"\n\"Participant abc\",\"A\",\"\"\n"},
        {"a row without an identifier",
         "\"Identifier\",\"Full name\",\"Grade\"\n\"Participant 1\",\"A\",\"\"\n\"\",\"B\",\"\"\n"},
        {"UTF-16", utf16},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(read_grading_worksheet(c.bytes).has_value()) << c.what;
}

TEST(GradingWorksheet, UnknownParticipantsChangeNothing)
{
    // The three worksheets differ in quoting, separator of decimals, mark and maximum. With no row
    // matched the bytes must come back the same for all of them, so filling may not tidy quotes or
    // line ends on the way.
    for (const std::string& bytes :
         {english_worksheet("\r\n", true, untouched), czech_worksheet("", ""),
          one_row_worksheet("\"\"", "\"\"")}) {
        const std::optional<GradingWorksheet> sheet = read_grading_worksheet(bytes);
        ASSERT_TRUE(sheet.has_value());
        const FilledWorksheet filled = fill_grading_worksheet(*sheet, {{"31337", 1.0, "x"}});
        EXPECT_EQ(filled.bytes, bytes);
        EXPECT_EQ(filled.not_in_worksheet, std::vector<std::string>{"31337"});
    }
}

}  // namespace
}  // namespace zerizo::course

namespace zerizo::course {
namespace {

// A quote left open in the header must not make the rows below count for
// the separator: a row filled with a comment holding commas would turn a
// worksheet of semicolons into one of commas and no worksheet at all.
TEST(GradingWorksheet, AQuoteLeftOpenInTheHeaderDoesNotMoveTheSeparator)
{
    // Found by the fuzz target: the header of a Czech worksheet with its
    // quotes broken.
    const std::string bytes(
        "\xEF\xBB\xBFIdentifik\xC3\xA1tor;\x22""Cel\xC3\xA9 jm\xC3\xA9no\x22;\x22"
        "E-mailov\xC3\xA1 adresa\x22;Stav;Zn\xC3\xA1mka;(Maxim\xC3\xA1ln\xC3\xAD"
        " zn\xC3\xA1mka\x22;\x22Zn\xC3.cz,\x22No submission\x22,,00.,0`01em\xC4\x9B"
        " o(andevzd\xC3\xA1n\xC3\xAD)\x22:\x22Posledn\xC3\xAD zm\xC4\x9Bna (zn\xC3"
        "\xA1mka)\x22;\x22Koment\xC3\xA1\xC5\x99""e ve zp\xC4\x9Btn||||||\xC3\xA9"
        " vazb\xC4\x9B\x22\x0D\x0A\x22\xC3\x9A\xC4\x8D""astn\xC3\xADk 7\x22;\x22"
        "Olga Mal\xC3\xA1\x22;mala@example.cz;Odevzd\xC3\xA1no;;10,00;Ano;-;-;\x0D"
        "\x0A",
        285);
    const std::optional<GradingWorksheet> sheet = read_grading_worksheet(bytes);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->separator, ';');
    // The comment offered holds a comma and quotes, which are just the characters that could tip
    // the choice of separator when the filled text is read again.
    const std::string filled =
        filled_grading_worksheet(*sheet, {{"7", 0.5, "Přijato 1 z 2, \"dobře\""}});
    // The result has to be readable as input once more, with the same separator, so that a
    // worksheet filled once can be filled again after a later check.
    EXPECT_EQ(csv_separator(filled), ';');
    EXPECT_TRUE(read_grading_worksheet(filled));
}

}  // namespace
}  // namespace zerizo::course
