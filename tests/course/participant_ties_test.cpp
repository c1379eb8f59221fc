// Which student each participant of the learning system is, over the
// whole record: the first tie stands, by a worksheet's e-mail or by the
// name of the first check that showed it, and a folder under a classmate's
// name gives that classmate nothing.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "course/check/class_list.h"
#include "course/check/participant_ties.h"
#include "course/check/submission_record.h"

namespace zerizo::course {
namespace {

// The class that the cases refer to. Names and e-mails belong to three different students, so a
// tie by the one can be told from a tie by the other.
ClassList three_students()
{
    ClassList list;
    for (const auto& [id, name, email] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"novak", "Jan Novák", "jan.novak@example.cz"},
             {"tichy", "Petr Tichý", "petr.tichy@example.cz"},
             {"mala", "Olga Malá", "olga.mala@example.cz"}}) {
        ClassStudent s;
        s.id = id;
        s.name = name;
        s.email = email;
        s.folder = id;
        list.students.push_back(s);
    }
    // Called once the last student is in the list and before the list is used.
    index_inputs(list);
    return list;
}

// One submission as it goes in, and the student and the reason expected after settling.
struct Row {
    std::size_t run;  // 0: a file of this check, not recorded yet
    std::string participant;
    std::string name;
    std::string worksheet_student;  // as the record holds it
    // What the row comes to.
    std::string submitter;
    // Mostly a result, but anonymous_participant is also read when the record is built, to give
    // the row the state that matching leaves.
    SubmitterBy by;
};

TEST(ParticipantTies, EachParticipantIsTheStudentItWasFirstTiedTo)
{
    using B = SubmitterBy;
    // Participant 102 is called Jan Novak but has Tichý's e-mail, so name and e-mail point to
    // different students and it shows which one decided. The e-mail of novak_by_name belongs to
    // nobody in the class, which leaves him only his name.
    const LmsParticipant novak_by_mail{"101", "Jan Novák", "jan.novak@example.cz", "", ""};
    const LmsParticipant tichy_by_mail{"102", "Jan Novak", "petr.tichy@example.cz", "", ""};
    const LmsParticipant tichy_with_novaks_mail{"102", "Jan Novak", "jan.novak@example.cz", "", ""};
    const LmsParticipant novak_by_name{"101", "Jan Novák", "novak@elsewhere.cz", "", ""};
    const LmsParticipant anonymous{"103", "", "", "", "", true};
    // Names are compared without regard to accents or letter case: "Jan Novak" is Jan Novák. So
    // when 101 is novak from check 1, the same name on 102 in check 2 gives taken_name and no
    // student. tied_participant marks a row whose own name is a classmate's; where the name agrees
    // or is nobody's, the reason stays lms_folder.
    const struct {
        const char* what;
        std::vector<LmsParticipant> worksheet;
        std::vector<Row> rows;
    } cases[] = {
        {"the names of the first check tie their participants", {},
         {{1, "101", "Jan Novák", "", "novak", B::lms_folder},
          {1, "102", "PETR TICHY", "", "tichy", B::lms_folder}}},
        {"a tied participant under a classmate's name stays its student's", {},
         {{1, "102", "Petr Tichý", "", "tichy", B::lms_folder},
          {2, "102", "Jan Novak", "", "tichy", B::tied_participant}}},
        {"a tied participant under a name of nobody stays its student's", {},
         {{1, "102", "Petr Tichý", "", "tichy", B::lms_folder},
          {2, "102", "Pavel Neznámý", "", "tichy", B::lms_folder}}},
        {"a name that another participant holds gives nobody", {},
         {{1, "101", "Jan Novák", "", "novak", B::lms_folder},
          {2, "102", "Jan Novak", "", "", B::taken_name}}},
        {"a file of this check comes after every recorded one, wherever it stands", {},
         {{0, "102", "Jan Novak", "", "", B::taken_name},
          {1, "101", "Jan Novák", "", "novak", B::lms_folder}}},
        {"two participants first of one name in one check: both nobody's", {},
         {{1, "101", "Jan Novák", "", "", B::shared_name},
          {1, "102", "Jan Novak", "", "", B::shared_name},
          {2, "101", "Jan Novák", "", "", B::shared_name}}},
        {"in one check, the worksheet's participant of the name comes first", {novak_by_name},
         {{1, "201", "Jan Novák", "", "", B::taken_name},
          {1, "101", "Jan Novák", "", "novak", B::lms_folder}}},
        {"a worksheet's e-mail settles what the first check's names could not",
         {novak_by_mail, tichy_by_mail},
         {{1, "102", "Jan Novak", "", "tichy", B::tied_participant},
          {2, "101", "Jan Novák", "", "novak", B::lms_folder}}},
        {"the first worksheet tie stands against a later worksheet's e-mail",
         {tichy_with_novaks_mail},
         {{1, "102", "Petr Tichý", "tichy", "tichy", B::lms_folder},
          {2, "102", "Jan Novak", "", "tichy", B::tied_participant}}},
        {"a student tied by a worksheet: another participant's name claim gives nobody",
         {novak_by_mail},
         {{1, "102", "Jan Novak", "", "", B::taken_name},
          {2, "101", "Jan Novák", "", "novak", B::lms_folder}}},
        {"a worksheet's participant who handed in nothing still holds his student",
         {novak_by_mail},
         {{1, "102", "Jan Novak", "", "", B::taken_name}}},
        {"an anonymous participant is left as matching left it", {anonymous},
         {{1, "103", "Participant", "", "", B::anonymous_participant}}},
    };
    const ClassList list = three_students();
    for (const auto& c : cases) {
        // Given its full size at once, because the rows hold pointers into it and a vector that
        // grows would move its elements.
        std::vector<Submission> record(c.rows.size());
        std::vector<Submission*> rows;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            Submission& s = record[i];
            s.number = i + 1;
            s.run = c.rows[i].run;
            s.lms_participant = c.rows[i].participant;
            s.lms_name = c.rows[i].name;
            s.worksheet_student = c.rows[i].worksheet_student;
            // As matching left it, each folder on its own.
            s.submitter = "mala";
            // The rows start with mala, whom no case expects, so a row that settling fails to
            // touch shows up as wrong.
            s.submitter_by =
                c.rows[i].by == B::anonymous_participant ? B::anonymous_participant : B::lms_folder;
            if (s.submitter_by == B::anonymous_participant)
                s.submitter.clear();
            rows.push_back(&s);
        }
        // The second pass starts from the submitters and ties that the first one wrote. They must
        // lead to the same result, since a record may be settled more than once.
        for (int pass = 0; pass < 2; ++pass) {  // settled again, the same
            // The order matters: this call writes the e-mail ties into worksheet_student, and
            // settling puts such ties before the names.
            tie_to_worksheets(rows, list, c.worksheet);
            settle_participants(rows, list, c.worksheet);
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                EXPECT_EQ(record[i].submitter, c.rows[i].submitter) << c.what << ", row " << i + 1;
                EXPECT_EQ(record[i].submitter_by, c.rows[i].by) << c.what << ", row " << i + 1;
            }
        }
    }
}

// Tests tie_to_worksheets alone, looking at worksheet_student and not at the submitter.
TEST(ParticipantTies, AWorksheetTieIsWrittenOnceOnEveryRowOfItsParticipant)
{
    const ClassList list = three_students();
    std::vector<Submission> record(3);
    record[0].lms_participant = "102";
    record[0].worksheet_student = "tichy";  // of the worksheet of an earlier check
    record[1].lms_participant = "102";
    record[2].lms_participant = "104";  // no worksheet has him
    std::vector<Submission*> rows = {&record[0], &record[1], &record[2]};
    // The e-mail is in capitals while the class list has small letters, and it must still be
    // novak's. Participant 104 has a name from the class but no e-mail.
    tie_to_worksheets(rows, list, {{"102", "Jan Novak", "JAN.NOVAK@example.cz", "", ""},
                                   {"104", "Olga Malá", "", "", ""}});
    // Rows 0 and 1 are of the same participant 102. The tie already recorded stays tichy although
    // this worksheet says novak; only the row without a tie is filled in.
    EXPECT_EQ(record[0].worksheet_student, "tichy");
    EXPECT_EQ(record[1].worksheet_student, "novak");
    EXPECT_EQ(record[2].worksheet_student, "") << "a name is no tie";
    // A collection has no students to tie to.
    ClassList collection = list;
    // The list still has its three students, so it is the flag and not an empty list that prevents
    // the tie.
    collection.from_collection = true;
    Submission block;
    block.lms_participant = "102";
    // The address is Tichý's and would tie the row in an ordinary class list.
    tie_to_worksheets({&block}, collection, {{"102", "", "petr.tichy@example.cz", "", ""}});
    EXPECT_EQ(block.worksheet_student, "");
}

}  // namespace
}  // namespace zerizo::course
