// The record of a class folder on disk, which holds no sheet's bytes for
// the class: a returned sheet is let go once looked at and read again
// from where it was handed in when it is kept, and a file changed in
// between is left out of it; a grading reads the kept bytes again; the
// rows a check adds match as the whole record read anew matches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "course/base/files.h"
#include "course/check/class_folder.h"
#include "generator/generator.h"
#include "tests/support/files.h"

namespace zerizo::course {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view now = "2027-01-02 10:00:00";

// Two students, each with his solution, and in `returned` the sheet of
// each in a folder of his own, its answers the solution's.
struct Handed {
    test::TempDir root;
    ClassFolder c;
    ClassRecord record;
    AddedRows added;
    std::vector<std::string> sheets;  // by student

    fs::path returned() const { return root / "odevzdane"; }
    fs::path sheet_path(std::size_t student) const
    {
        return returned() / c.list.students[student].id / "zerizo_s.txt";
    }
};

void hand_in(Handed& h)
{
    h.c.folder = h.root / "kurz";
    fs::create_directories(h.c.folder);
    for (const char* key : {"ABC", "HNVQPGOD"}) {
        Assignment a;
        ASSERT_EQ(make_assignment(*key_word_value(key), a), std::nullopt);
        ClassStudent s;
        s.id = s.folder = std::string("s") + key;
        s.key = key;
        s.variant = variant_number(a.variant);
        s.solution = data_file_bytes(a, OpenMode::create);
        std::string sheet = text_report_bytes(a, "Zadani ulohy.\r\n");
        sheet = sheet.substr(0, sheet.find("++++")) + s.solution.substr(s.solution.find("++++"));
        h.c.list.students.push_back(s);
        h.sheets.push_back(sheet);
        fs::create_directories(h.returned() / s.id);
        test::write_file(h.returned() / s.id / "zerizo_s.txt", sheet);
    }
    index_inputs(h.c.list);
}

// The returned files added to the record as a check adds them.
std::size_t added(Handed& h)
{
    ReturnedFiles returned = gather_returned_files({h.returned()}, h.c.folder);
    return add_new_submissions(h.c, h.record, h.added, returned, now);
}

fs::path record_path(const Handed& h)
{
    return h.c.folder / record_folder / record_name;
}

TEST(ClassRecord, AddedSheetsAreKeptAsTheyWereHandedInAndReadAgainByTheGrading)
{
    Handed h;
    ASSERT_NO_FATAL_FAILURE(hand_in(h));
    ASSERT_EQ(added(h), 2u);
    ASSERT_EQ(h.added.size(), 2u);
    for (const AddedRow& row : h.added)
        EXPECT_TRUE(row.file.bytes.empty()) << "a sheet is let go once looked at";
    ASSERT_EQ(write_class_record(h.c, h.record, h.added, 1), std::nullopt);
    ASSERT_TRUE(fs::exists(record_path(h)));
    for (std::size_t i = 0; i < 2; ++i) {
        const Submission& s = h.record.rows[i];
        ASSERT_EQ(s.read_as, ReadAs::sheet);
        EXPECT_EQ(s.sheet_of, h.c.list.students[i].id);
        const fs::path kept = h.c.folder / record_folder / record_files_folder /
                              kept_file_name(s.number);
        EXPECT_EQ(test::read_file(kept), h.sheets[i]);
        EXPECT_EQ(kept_sheet(h.c, s), h.sheets[i]);
    }
    // A kept file that is no longer the bytes recorded gives the grading
    // nothing to judge, whatever it holds now.
    const fs::path kept =
        h.c.folder / record_folder / record_files_folder / kept_file_name(1);
    for (const std::string& now_there : {h.sheets[1], h.sheets[0] + " ", std::string()}) {
        test::write_file(kept, now_there);
        EXPECT_EQ(kept_sheet(h.c, h.record.rows[0]), "") << now_there.size();
    }
    fs::remove(kept);
    EXPECT_EQ(kept_sheet(h.c, h.record.rows[0]), "");
}

// A sheet that changes, or goes, between being looked at and being kept
// is that row's problem: its row leaves the record and its file is said
// as not kept, so that the next check records it as it is then; the other
// sheet is kept, and numbered as if the changed one had never been there.
TEST(ClassRecord, ASheetChangedBeforeItIsKeptLeavesTheRecordAndTheOthersAreKept)
{
    struct Change {
        const char* what;
        void (*change)(const Handed&);
    };
    const Change changes[] = {
        {"other bytes of the same size",
         [](const Handed& h) {
             std::string sheet = h.sheets[0];
             sheet[sheet.find("++++") - 3] ^= 1;
             test::write_file(h.sheet_path(0), sheet);
         }},
        {"the other student's sheet",
         [](const Handed& h) { test::write_file(h.sheet_path(0), h.sheets[1]); }},
        {"gone", [](const Handed& h) { fs::remove(h.sheet_path(0)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Handed h;
        ASSERT_NO_FATAL_FAILURE(hand_in(h));
        ASSERT_EQ(added(h), 2u);
        change.change(h);
        ASSERT_EQ(write_class_record(h.c, h.record, h.added, 1), std::nullopt);
        ASSERT_EQ(h.record.unkept.size(), 1u);
        EXPECT_EQ(h.record.unkept[0], text_of(h.sheet_path(0)) +
                                          ": soubor se během kontroly změnil nebo zmizel; při "
                                          "příští kontrole se přečte znovu");
        ASSERT_EQ(h.record.rows.size(), 1u);
        ASSERT_EQ(h.added.size(), 1u);
        const Submission& s = h.record.rows[0];
        EXPECT_EQ(s.number, 1u);
        EXPECT_EQ(h.added[0].alone.number, 1u);
        EXPECT_EQ(s.found, text_of(h.sheet_path(1)));
        EXPECT_EQ(s.sheet_of, h.c.list.students[1].id);
        EXPECT_EQ(kept_sheet(h.c, s), h.sheets[1]);
        EXPECT_FALSE(fs::exists(h.c.folder / record_folder / record_files_folder /
                                kept_file_name(2)));
        // The record on disk is the one row, as read back.
        std::variant<ClassRecord, ReadFailure> read = read_record_rows(h.c);
        ASSERT_TRUE(std::holds_alternative<ClassRecord>(read))
            << std::get<ReadFailure>(read).problem;
        ClassRecord& back = std::get<ClassRecord>(read);
        ensure_matched(h.c, back, {});
        EXPECT_EQ(record_bytes(back.rows), record_bytes(h.record.rows));
    }
}

// The rows a check adds, matched anew with the record (as a check of a
// class graded before does), are what the record read back and matched
// from its kept files makes of them.
TEST(ClassRecord, AddedRowsMatchAnewAsTheRecordReadBackDoes)
{
    Handed h;
    ASSERT_NO_FATAL_FAILURE(hand_in(h));
    ASSERT_EQ(added(h), 2u);
    // Rows that the ties of the record changed are taken back to what
    // their files alone say.
    h.record.rows[0].submitter = "sHNVQPGOD";
    h.record.rows[1].sheet_of.clear();
    ensure_matched(h.c, h.record, h.added);
    ASSERT_EQ(h.record.match, RecordMatch::matched);
    ASSERT_EQ(write_class_record(h.c, h.record, h.added, 1), std::nullopt);
    std::variant<ClassRecord, ReadFailure> read = read_record_rows(h.c);
    ASSERT_TRUE(std::holds_alternative<ClassRecord>(read)) << std::get<ReadFailure>(read).problem;
    ClassRecord& back = std::get<ClassRecord>(read);
    EXPECT_EQ(back.match, RecordMatch::as_read);
    ensure_matched(h.c, back, {});
    EXPECT_EQ(record_bytes(back.rows), record_bytes(h.record.rows));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(h.record.rows[i].submitter, h.c.list.students[i].id);
        EXPECT_EQ(h.record.rows[i].sheet_of, h.c.list.students[i].id);
    }
}

// A record taken as its last grading left it is matched anew, its kept
// bytes read again, only once a worksheet given to the check changes; the
// same worksheet again leaves it as it was, and a record matched once is
// not matched again.
TEST(ClassRecord, ARecordAsGradedIsMatchedAnewOnlyWhenAWorksheetChanges)
{
    Handed h;
    ASSERT_NO_FATAL_FAILURE(hand_in(h));
    ASSERT_EQ(added(h), 2u);
    ASSERT_EQ(write_class_record(h.c, h.record, h.added, 1), std::nullopt);
    std::variant<ClassRecord, ReadFailure> read = read_record_rows(h.c);
    ASSERT_TRUE(std::holds_alternative<ClassRecord>(read)) << std::get<ReadFailure>(read).problem;
    ClassRecord& record = std::get<ClassRecord>(read);
    record.match = RecordMatch::as_graded;  // as a stamp equal to the class's says
    // Its first sheet's kept bytes are gone: only a record matched anew
    // knows it.
    fs::remove(h.c.folder / record_folder / record_files_folder / kept_file_name(1));
    const std::vector<GivenWorksheet> worksheet = {{"skupina", "Identifier,Full name\n"}};
    const struct {
        std::vector<GivenWorksheet> given;
        RecordMatch match;
        ReadAs first;
    } steps[] = {
        {{}, RecordMatch::as_graded, ReadAs::sheet},
        {worksheet, RecordMatch::matched, ReadAs::unreadable},
        {worksheet, RecordMatch::matched, ReadAs::unreadable},
    };
    for (const auto& step : steps) {
        take_worksheets(h.c, record, step.given);
        EXPECT_EQ(record.match, step.match) << step.given.size();
        EXPECT_EQ(record.rows[0].read_as, step.first) << step.given.size();
        EXPECT_EQ(record.rows[1].read_as, ReadAs::sheet);
    }
    // Matched already: the kept bytes are not read again.
    fs::remove(h.c.folder / record_folder / record_files_folder / kept_file_name(2));
    ensure_matched(h.c, record, {});
    EXPECT_EQ(record.rows[1].read_as, ReadAs::sheet);
    EXPECT_EQ(record.worksheets.size(), 1u);
}

}  // namespace
}  // namespace zerizo::course
