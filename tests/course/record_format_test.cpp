// The digests by which the record knows a file, and the record's format:
// its version, its codes, its refusals and the upgrade of a record that an
// earlier version wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "checker/check_texts.h"
#include "course/base/digest.h"
#include "course/check/submission_record.h"
#include "course/cli/run_course.h"
#include "tests/support/class_files.h"
#include "tests/support/files.h"

namespace zerizo::course {
namespace {

TEST(Digest, Sha256OfKnownBytes)
{
    struct Case {
        std::string bytes;
        std::string digest;
    };
    const std::vector<Case> cases = {
        {"", "sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "sha256:248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "sha256:cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        const std::string digest = content_digest(c.bytes);
        EXPECT_TRUE(well_formed_digest(digest)) << digest;
        EXPECT_TRUE(has_digest(c.bytes, digest));
        EXPECT_EQ(digest, c.digest);
    }
}

TEST(Digest, KindsAndTheirForms)
{
    // The FNV-1a digest of an earlier record, with its kind in front.
    EXPECT_EQ(fnv1a64_digest(""), "fnv1a64:cbf29ce484222325");
    EXPECT_EQ(fnv1a64_digest("a"), "fnv1a64:af63dc4c8601ec8c");
    struct Case {
        std::string digest;
        bool well_formed;
    };
    const std::vector<Case> cases = {
        {content_digest("x"), true},
        {fnv1a64_digest("x"), true},
        {"cbf29ce484222325", false},  // no kind
        {"fnv1a64:cbf29ce48422232", false},
        {"fnv1a64:CBF29CE484222325", false},
        {"sha256:" + std::string(63, 'a'), false},
        {"sha256:" + std::string(64, 'g'), false},
        {"md5:" + std::string(32, 'a'), false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(well_formed_digest(c.digest), c.well_formed) << c.digest;
    // Bytes have the digest of their kind only; another kind's is another file.
    EXPECT_TRUE(has_digest("x", fnv1a64_digest("x")));
    EXPECT_FALSE(has_digest("y", fnv1a64_digest("x")));
    EXPECT_FALSE(has_digest("x", "cbf29ce484222325"));
    EXPECT_NE(content_digest("x"), fnv1a64_digest("x"));
}


// The header of a record as version 1 wrote it, with the cause column.
const std::string first_header =
    "number,run,time,digest,size,found,within,lms_name,lms_participant,accepted_for,read_as,"
    "submitter,submitter_by,sheet_of,cause\r\n";
// A record of version 2 as its first checks wrote it, without file_time.
const std::string header_now = "record_format,2\r\n" + first_header;
// The header written today: the file time of a file from the future, then
// the student a worksheet tied the row's participant to.
const std::string header_written = "record_format,3\r\n" +
                                   first_header.substr(0, first_header.size() - 2) +
                                   ",file_time,worksheet_student\r\n";

TEST(RecordFormat, EveryStateWrittenAsItsCodeAndReadBack)
{
    const std::vector<std::pair<ReadAs, std::string>> read_as = {
        {ReadAs::sheet, "sheet"},
        {ReadAs::not_a_sheet, "not_a_sheet"},
        {ReadAs::empty, "empty"},
        {ReadAs::unreadable_encoding, "unreadable_encoding"},
        {ReadAs::too_large, "too_large"},
        {ReadAs::unreadable, "unreadable"},
        {ReadAs::not_a_file, "not_a_file"},
        {ReadAs::solution, "solution"},
        {ReadAs::protocol, "protocol"}};
    const std::vector<std::pair<SubmitterBy, std::string>> by = {
        {SubmitterBy::none, "none"},
        {SubmitterBy::lms_folder, "lms_folder"},
        {SubmitterBy::named_folder, "named_folder"},
        {SubmitterBy::anonymous_participant, "anonymous_participant"},
        {SubmitterBy::shared_name, "shared_name"},
        {SubmitterBy::tied_participant, "tied_participant"},
        {SubmitterBy::taken_name, "taken_name"}};
    std::vector<Submission> record;
    for (std::size_t i = 0; i < read_as.size(); ++i) {
        Submission s;
        s.number = i + 1;
        s.run = 1;
        s.time = "2026-12-01 10:00:0" + std::to_string(i);
        s.digest = i % 2 ? content_digest(std::to_string(i)) : fnv1a64_digest(std::to_string(i));
        s.size = i;
        s.found = "d/f" + std::to_string(i) + ".txt";
        s.within = s.found;
        s.read_as = read_as[i].first;
        s.submitter_by = by[i % by.size()].first;
        s.submitter = i % 3 ? "novak" : "";
        s.sheet_of = "novak";
        s.cause = "příčina, s čárkou";
        s.lms_participant = std::to_string(100 + i);
        s.worksheet_student = i % 2 ? "tichy" : "";
        record.push_back(s);
    }
    const std::string bytes = record_bytes(record);
    ASSERT_EQ(bytes.substr(0, header_written.size()), header_written);
    const RecordReading reading = read_record(bytes);
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front();
    ASSERT_EQ(reading.submissions.size(), record.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(reading.submissions[i].read_as, record[i].read_as);
        EXPECT_EQ(reading.submissions[i].submitter_by, record[i].submitter_by);
        EXPECT_EQ(reading.submissions[i].digest, record[i].digest);
        EXPECT_EQ(reading.submissions[i].cause, record[i].cause);
        EXPECT_EQ(reading.submissions[i].worksheet_student, record[i].worksheet_student);
        EXPECT_EQ(read_as_code(read_as[i].first), read_as[i].second);
    }
    for (const auto& [state, code] : by)
        EXPECT_EQ(submitter_by_code(state), code);
    EXPECT_EQ(record_bytes(reading.submissions), bytes);
    // The codes are ASCII, never a text for a person.
    for (const char c : bytes.substr(0, bytes.find("příčina")))
        EXPECT_LT(static_cast<unsigned char>(c), 128u);
}

TEST(RecordFormat, ARowThatDoesNotReadIsRefusedByItsLine)
{
    const std::string good =
        "1,1,2026-12-01 10:00:00," + content_digest("a") + ",1,a.txt,a.txt,,,,sheet,,none,novak,\r\n";
    struct Case {
        std::string bytes;
        std::string said;  // the start of the one problem
    };
    const std::vector<Case> cases = {
        // Cut to ten columns: refused, not read as a file that is no sheet.
        {header_now + good + "2,1,2026-12-01 10:00:00," + content_digest("b") + ",1,b,b,,,\r\n",
         "submissions/record.csv, řádek 4: má 10 sloupců místo 15"},
        {header_now + "1,1,t," + content_digest("a") + ",1,a,a,,,,list zadání,,none,novak,\r\n",
         "submissions/record.csv, řádek 3: neznámý stav read_as „list zadání“"},
        {header_now + "1,1,t," + content_digest("a") + ",1,a,a,,,,sheet,,,novak,\r\n",
         "submissions/record.csv, řádek 3: neznámý stav submitter_by „“"},
        {header_now + "1,1,t,cbf29ce484222325,1,a,a,,,,sheet,,none,novak,\r\n",
         "submissions/record.csv, řádek 3: otisk souboru neplatí"},
        {header_now + good + good, "submissions/record.csv, řádek 4: číslo odevzdání"},
        {"record_format,4\r\n" + first_header + good,
         "submissions/record.csv, řádek 1: záznam verze 4 zapsala novější verze"},
        // Each version has the columns of its time: version 3 all of them.
        {"record_format,3\r\n" + first_header + good,
         "submissions/record.csv, řádek 2: záhlaví záznamu neplatí"},
        {"record_format,x\r\n" + first_header + good,
         "submissions/record.csv, řádek 1: neplatná verze záznamu"},
        {"record_format,2\r\nnumber,run\r\n" + good,
         "submissions/record.csv, řádek 2: záhlaví záznamu neplatí"},
        // Version 1: an unknown text, and a row cut to ten columns.
        {first_header + "1,1,t,cbf29ce484222325,1,a,a,,,,list,,,novak,\r\n",
         "submissions/record.csv, řádek 2: neznámý stav read_as „list“"},
        {first_header + "1,1,t,cbf29ce484222325,1,a,a,,,\r\n",
         "submissions/record.csv, řádek 2: má 10 sloupců místo 15"},
    };
    for (const Case& c : cases) {
        const RecordReading reading = read_record(c.bytes);
        ASSERT_EQ(reading.problems.size(), 1u) << c.bytes;
        EXPECT_EQ(reading.problems.front().substr(0, c.said.size()), c.said) << c.bytes;
    }
}

// A record as version 1 wrote it: the header first, the states as Czech
// texts, the digests as bare FNV-1a; and one of the first check of that
// version, without the cause column.
TEST(RecordFormat, AFirstVersionRecordReadsAndIsWrittenInTheCurrentFormat)
{
    const std::string with_cause =
        first_header +
        "1,1,2026-12-01 10:00:00,0123456789abcdef,5099,novak.txt,novak.txt,,,,list zadání,,,novak,\r\n"
        "2,1,2026-12-01 10:00:00,fedcba9876543210,6,n.txt,n.txt,Jan Novák_12_assignsubmission_file,12,,"
        "není list zadání,novak,složka výukového systému,,\r\n"
        "3,2,2026-12-02 10:00:00,,0,x,x,,,,nelze přečíst,,,,\"soubor nelze číst: přístup odepřen\"\r\n"
        "4,2,2026-12-02 10:00:00,00000000000000aa,1,p,p,,,,prázdný soubor,eva,složka pojmenovaná po "
        "studentovi,,\r\n"
        "5,2,2026-12-02 10:00:00,00000000000000ab,1,q,q,,7,,nečitelné kódování,,anonymní účastník "
        "výukového systému,,\r\n"
        "6,3,2026-12-02 10:00:00,,2000000,r,r,,,,příliš velký,,,,\r\n"
        "7,3,2026-12-02 10:00:00,,0,s,s,,,,není obyčejný soubor,,,,roura\r\n";
    struct Row {
        ReadAs read_as;
        SubmitterBy by;
        std::string digest;
        std::string cause;
    };
    const std::vector<Row> rows = {
        {ReadAs::sheet, SubmitterBy::none, "fnv1a64:0123456789abcdef", ""},
        {ReadAs::not_a_sheet, SubmitterBy::lms_folder, "fnv1a64:fedcba9876543210", ""},
        {ReadAs::unreadable, SubmitterBy::none, "", "soubor nelze číst: přístup odepřen"},
        {ReadAs::empty, SubmitterBy::named_folder, "fnv1a64:00000000000000aa", ""},
        {ReadAs::unreadable_encoding, SubmitterBy::anonymous_participant,
         "fnv1a64:00000000000000ab", ""},
        {ReadAs::too_large, SubmitterBy::none, "", ""},
        {ReadAs::not_a_file, SubmitterBy::none, "", "roura"},
    };
    // The same rows without the cause column, as the first check wrote them.
    std::string without_cause = first_header.substr(0, first_header.rfind(",cause")) + "\r\n";
    for (std::size_t at = first_header.size(); at < with_cause.size();) {
        const std::size_t end = with_cause.find("\r\n", at);
        const std::string line = with_cause.substr(at, end - at);
        without_cause += line.substr(0, line.rfind(',')) + "\r\n";
        at = end + 2;
    }
    for (const std::string* bytes : {&with_cause, static_cast<const std::string*>(&without_cause)}) {
        const RecordReading reading = read_record(*bytes);
        ASSERT_TRUE(reading.problems.empty()) << reading.problems.front();
        ASSERT_EQ(reading.submissions.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Submission& s = reading.submissions[i];
            EXPECT_EQ(s.number, i + 1);
            EXPECT_EQ(s.read_as, rows[i].read_as) << i;
            EXPECT_EQ(s.submitter_by, rows[i].by) << i;
            EXPECT_EQ(s.digest, rows[i].digest) << i;
            EXPECT_EQ(s.cause, bytes == &with_cause ? rows[i].cause : "") << i;
        }
        EXPECT_EQ(reading.submissions[1].lms_participant, "12");
        EXPECT_EQ(reading.submissions[3].submitter, "eva");
        // Written again, it is a record of the current version, read alike.
        const std::string now = record_bytes(reading.submissions);
        EXPECT_EQ(now.substr(0, header_written.size()), header_written);
        EXPECT_NE(now.find(",not_a_sheet,novak,lms_folder,"), std::string::npos) << now;
        const RecordReading again = read_record(now);
        ASSERT_TRUE(again.problems.empty());
        EXPECT_EQ(record_bytes(again.submissions), now);
    }
}

// A record of version 2, with file_time and without: read as it was, no
// participant tied by a worksheet, and written in the current format.
TEST(RecordFormat, ASecondVersionRecordReadsAndIsWrittenInTheCurrentFormat)
{
    const std::string row1 = "1,1,2026-12-01 10:00:00," + content_digest("a") +
                             ",1,a.txt,Jan Novák_101_assignsubmission_file/a.txt,Jan Novák,101,,"
                             "sheet,novak,lms_folder,novak,";
    const std::string row2 = "2,2,2026-12-02 10:00:00," + content_digest("b") +
                             ",1,b.txt,b.txt,,,,not_a_sheet,,none,,";
    const std::string with_file_time = "record_format,2\r\n" +
                                       first_header.substr(0, first_header.size() - 2) +
                                       ",file_time\r\n" + row1 + ",\r\n" + row2 +
                                       ",2027-01-01 00:00:00\r\n";
    const std::string without = header_now + row1 + "\r\n" + row2 + "\r\n";
    for (const std::string* bytes : {&with_file_time, &without}) {
        const RecordReading reading = read_record(*bytes);
        ASSERT_TRUE(reading.problems.empty()) << reading.problems.front();
        ASSERT_EQ(reading.submissions.size(), 2u);
        EXPECT_EQ(reading.submissions[0].lms_participant, "101");
        EXPECT_EQ(reading.submissions[0].submitter_by, SubmitterBy::lms_folder);
        EXPECT_EQ(reading.submissions[1].file_time,
                  bytes == &with_file_time ? "2027-01-01 00:00:00" : "");
        for (const Submission& s : reading.submissions)
            EXPECT_EQ(s.worksheet_student, "");
        const std::string now = record_bytes(reading.submissions);
        EXPECT_EQ(now.substr(0, header_written.size()), header_written);
        EXPECT_NE(now.find(",sheet,novak,lms_folder,novak,,,\r\n"), std::string::npos) << now;
        EXPECT_EQ(record_bytes(read_record(now).submissions), now);
    }
    // Version 2 never had worksheet_student: such a header is refused.
    const std::string later_column = "record_format,2\r\n" +
                                     first_header.substr(0, first_header.size() - 2) +
                                     ",file_time,worksheet_student\r\n" + row1 + ",,\r\n";
    ASSERT_EQ(read_record(later_column).problems.size(), 1u);
}

int run(const std::vector<std::string>& args, std::string& said)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = run_course(args, "course", out, err);
    said = out.str() + err.str();
    return code;
}

// A class folder whose record version 1 wrote: the next check grades it as
// before, writes the record in the current format, knows the kept sheet by
// its SHA-256 and a file that is no sheet by its old digest, and records a
// sheet that only shares an old row's FNV-1a digest.
TEST(RecordFormat, AClassOfAFirstVersionRecordIsCheckedAndItsRecordUpgraded)
{
    namespace fs = std::filesystem;
    const test::TempDir root;
    const fs::path kurz = root.path() / "kurz";
    test::write_file(root.path() / "roster.csv", "Jméno;Login;Heslo\r\nJan Novák;novak;NOVAK\r\n");
    std::string said;
    ASSERT_EQ(run({"make", (root.path() / "roster.csv").string(), kurz.string()}, said), 0)
        << said;
    const std::string sheet = test::read_file(kurz / "students" / "novak" / "zerizo_s.txt");
    const std::string other = sheet + "\r\n";  // a sheet too, of other bytes
    test::write_file(root.path() / "novak.txt", sheet);
    test::write_file(root.path() / "note.txt", "hello\n");
    test::write_file(root.path() / "again.txt", other);
    const std::string novak = (root.path() / "novak.txt").string();
    const std::string note = (root.path() / "note.txt").string();
    ASSERT_EQ(run({"check", kurz.string(), novak, note}, said), 0) << said;
    const std::string grades = test::read_file(kurz / "grades.csv");
    const std::string time =
        read_record(test::read_file(kurz / "submissions" / "record.csv")).submissions.at(0).time;

    // The record as version 1 would have written it, by hand; the third
    // row stands for a file that is no sheet and that shares its FNV-1a
    // digest and size with the sheet handed in later.
    const auto bare = [](const std::string& bytes) { return fnv1a64_digest(bytes).substr(8); };
    const std::string old_record =
        first_header + "1,1," + time + "," + bare(sheet) + "," +
        std::to_string(sheet.size()) + "," + novak + ",novak.txt,,,,list zadání,,,novak,\r\n" +
        "2,1," + time + "," + bare("hello\n") + ",6," + note +
        ",note.txt,,,,není list zadání,,,,\r\n" + "3,1," + time + "," + bare(other) + "," +
        std::to_string(other.size()) + ",x.pdf,x.pdf,,,,není list zadání,,,,\r\n";
    test::write_file(kurz / "submissions" / "record.csv", old_record);

    ASSERT_EQ(run({"check", kurz.string(), novak, note}, said), 0) << said;
    EXPECT_EQ(test::read_file(kurz / "grades.csv").substr(0, grades.find("\r\n,")),
              grades.substr(0, grades.find("\r\n,")))
        << "the student is graded as before";
    const RecordReading upgraded =
        read_record(test::read_file(kurz / "submissions" / "record.csv"));
    ASSERT_TRUE(upgraded.problems.empty());
    ASSERT_EQ(upgraded.submissions.size(), 3u) << "nothing handed in again is recorded again";
    EXPECT_EQ(upgraded.submissions[0].digest, content_digest(sheet));
    EXPECT_EQ(upgraded.submissions[0].read_as, ReadAs::sheet);
    EXPECT_EQ(upgraded.submissions[1].digest, fnv1a64_digest("hello\n"));
    EXPECT_EQ(upgraded.submissions[2].digest, fnv1a64_digest(other));
    EXPECT_EQ(test::read_file(kurz / "submissions" / "record.csv").substr(0, header_written.size()),
              header_written);

    // A sheet is never taken for a row known by FNV-1a alone.
    ASSERT_EQ(run({"check", kurz.string(), (root.path() / "again.txt").string()}, said), 0)
        << said;
    const RecordReading after =
        read_record(test::read_file(kurz / "submissions" / "record.csv"));
    ASSERT_EQ(after.submissions.size(), 4u);
    EXPECT_EQ(after.submissions[3].digest, content_digest(other));
    EXPECT_EQ(after.submissions[3].read_as, ReadAs::sheet);
}


// Before a solution or a protocol handed in was told apart, a check took it
// for a sheet and kept its bytes. Read again, each such row is what its
// kept bytes are, is reported so, and the record is written so in place;
// a real sheet of that record stays a sheet.
TEST(RecordFormat, AKeptSolutionOrProtocolOfAnEarlierSheetRowIsReadAsWhatItIs)
{
    namespace fs = std::filesystem;
    const test::TempDir root;
    const fs::path kurz = root.path() / "kurz";
    test::write_file(root.path() / "roster.csv",
                     "First name,Surname,Username,Email address\r\n"
                     "Jan,Novák,novak,jan.novak@example.cz\r\n"
                     "Petr,Tichý,tichy,petr.tichy@example.cz\r\n"
                     "Olga,Malá,mala,olga.mala@example.cz\r\n");
    std::string said;
    ASSERT_EQ(run({"make", (root.path() / "roster.csv").string(), kurz.string()}, said), 0)
        << said;
    const auto solution = [&](const std::string& id) {
        return test::read_file(kurz / "solutions" / id / "zerizo_u.dat");
    };
    const auto sheet = [&](const std::string& id) {
        return test::filled(test::read_file(kurz / "students" / id / "zerizo_s.txt"), solution(id));
    };
    const auto wrong_sheet = [&](const std::string& id) {
        std::string filled = sheet(id);
        const std::size_t at = filled.find(" ALFA=", filled.find("++++"));
        filled.replace(at, filled.find("\r\n", at) - at, " ALFA= 1.0E+0099");
        return filled;
    };
    struct Row {
        std::string id;
        std::string bytes;
        std::string read_as;  // after the upgrade
        std::string status;   // in the gradebook
    };
    const std::vector<Row> rows = {
        {"novak", solution("novak"), "solution", "nehodnoceno: odevzdáno řešení, ne vyplněný list"},
        // A protocol with a result marked: one without marks has the
        // solution's very lines, and is read as the solution.
        {"tichy", checker::check_texts(solution("tichy"), wrong_sheet("tichy")).protocol, "protocol",
         "nehodnoceno: odevzdán protokol, ne vyplněný list"},
        {"mala", sheet("mala"), "sheet", "hodnoceno"},
    };
    // The record of version 2 by hand, every row a sheet, its bytes kept.
    std::string old_record = header_now;
    fs::create_directories(kurz / "submissions" / "files");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const std::string within = "vraceno/" + r.id + "/zerizo_s.txt";
        old_record += std::to_string(i + 1) + ",1,2026-12-01 10:00:00," + content_digest(r.bytes) +
                      "," + std::to_string(r.bytes.size()) + "," + within + "," + within +
                      ",,,,sheet," + r.id + ",named_folder," + r.id + ",\r\n";
        test::write_file(kurz / "submissions" / "files" / kept_file_name(i + 1), r.bytes);
    }
    test::write_file(kurz / "submissions" / "record.csv", old_record);

    ASSERT_EQ(run({"grades", kurz.string()}, said), 0) << said;
    const std::string written = test::read_file(kurz / "submissions" / "record.csv");
    EXPECT_EQ(written.substr(0, header_written.size()), header_written);
    const RecordReading upgraded = read_record(written);
    ASSERT_TRUE(upgraded.problems.empty()) << upgraded.problems.front();
    ASSERT_EQ(upgraded.submissions.size(), rows.size());
    const auto grades = test::gradebook_rows(test::read_file(kurz / "grades.csv"), ',');
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(read_as_code(upgraded.submissions[i].read_as), rows[i].read_as) << rows[i].id;
        EXPECT_EQ(upgraded.submissions[i].digest, content_digest(rows[i].bytes)) << rows[i].id;
        EXPECT_EQ(grades.at(rows[i].id).at("status"), rows[i].status) << rows[i].id;
        // Reported as what it is, on his row.
        if (rows[i].read_as != "sheet") {
            EXPECT_NE(said.find(rows[i].id + ": odevzdání " + std::to_string(i + 1)),
                      std::string::npos)
                << said;
        }
    }
    EXPECT_EQ(grades.at("mala").at("percent"), "100.0");

    // The upgraded record, checked with the same files again: nothing new,
    // and the same grading said again, the record left as it is.
    for (const Row& r : rows) {
        fs::create_directories(root.path() / "vraceno" / r.id);
        test::write_file(root.path() / "vraceno" / r.id / "zerizo_s.txt", r.bytes);
    }
    ASSERT_EQ(run({"check", kurz.string(), (root.path() / "vraceno").string()}, said), 0)
        << said;
    EXPECT_NE(said.find("Nových odevzdání: 0"), std::string::npos) << said;
    EXPECT_EQ(test::read_file(kurz / "submissions" / "record.csv"), written);
}

}  // namespace
}  // namespace zerizo::course
