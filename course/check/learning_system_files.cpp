#include "course/check/learning_system_files.h"

#include <map>
#include <set>

#include "common/file_facts.h"
#include "course/base/text_encoding.h"
#include "course/base/zip_archive.h"
#include "course/sheet/feedback.h"
#include "course/check/grading_worksheet.h"
#include "course/check/lms_folders.h"

namespace zerizo::course {

namespace {

// Both parts make up the feedback folder's name; the number alone also finds the student's row in
// the worksheet.
struct LmsIdentity {
    std::string full_name;
    std::string participant;
};

// Whether a worksheet's participant has the identifier or the e-mail of
// `student` (his name alone is no sign: another person of the learning
// system may have it).
bool participant_identified(const LmsParticipant& p, const ClassList& list, std::size_t student)
{
    for (const std::string* known : {&p.email, &p.id_number, &p.username})
        if (!known->empty())
            if (const auto at = list.by_identifier.find(ascii_lower(*known));
                at != list.by_identifier.end() && at->second == student)
                return true;
    return false;
}

// The learning system's name and number of each student, to whom his grade
// and feedback go: the participant of the folders his own files came in
// (the files matched to him as the one who handed them in, under his name
// or under a classmate's: course/check/participant_ties.h), or the row of
// the worksheet that has his identifier or e-mail. A row that has only his
// name gives nothing. Where these name two participants, or only a row
// with his name is there, nobody is known for him and the teacher is told
// (`unknown`: a student's identifier -> why, Czech).
std::map<std::string, LmsIdentity> identities(const std::vector<Submission>& record,
                                              const ClassList& list,
                                              const std::vector<LmsParticipant>& participants,
                                              std::map<std::string, std::string>& unknown)
{
    std::map<std::string, std::map<std::string, LmsIdentity>> seen;  // id -> participant -> who
    std::map<std::string, std::string> by_name_only;                  // id -> participant
    for (const LmsParticipant& p : participants) {
        const std::optional<std::size_t> student = student_of_participant(p, list);
        if (!student)
            continue;
        const std::string& id = list.students[*student].id;
        if (participant_identified(p, list, *student))
            seen[id][p.participant] = {p.full_name, p.participant};
        else
            by_name_only.emplace(id, p.participant);
    }
    for (const Submission& s : record) {
        if (s.submitter.empty() || s.lms_participant.empty())
            continue;
        if (s.submitter_by == SubmitterBy::lms_folder)
            seen[s.submitter][s.lms_participant] = {s.lms_name, s.lms_participant};
        // His own participant under a classmate's name: the folder is
        // named by his own name.
        if (s.submitter_by == SubmitterBy::tied_participant)
            for (const ClassStudent& student : list.students)
                if (student.id == s.submitter)
                    seen[s.submitter].emplace(s.lms_participant,
                                              LmsIdentity{student.name, s.lms_participant});
    }
    std::map<std::string, LmsIdentity> known;
    for (const auto& [id, of] : seen) {
        if (of.size() == 1) {
            known.emplace(id, of.begin()->second);
            continue;
        }
        std::string numbers;
        for (const auto& [number, who] : of)
            numbers += (numbers.empty() ? "" : ", ") + number;
        unknown[id] = "jeho soubory a hodnoticí tabulka ukazují na různé účastníky výukového "
                      "systému (" + numbers + "): nevíme, který z nich je on";
    }
    for (const auto& [id, participant] : by_name_only)
        if (!seen.contains(id))
            unknown[id] = "účastník " + participant +
                          " hodnoticí tabulky má jen jeho jméno a nic od něj není ze složky "
                          "výukového systému: nevíme, že je to on";
    return known;
}

// Under anonymous marking the participant who handed in the sheet that
// counts for a student gets its grade and feedback.
void add_anonymous(const GradedClass& graded, const std::vector<Submission>& record,
                   std::map<std::string, LmsIdentity>& known,
                   std::map<std::string, std::string>& row_notes)
{
    for (const GradeRow& row : graded.rows) {
        if (!row.outcome.counted)
            continue;
        const Submission& s = record[*row.outcome.counted - 1];
        if (s.submitter_by != SubmitterBy::anonymous_participant)
            continue;
        known[row.id] = {s.lms_name, s.lms_participant};
        row_notes[row.id] = "anonymní hodnocení: list odevzdal účastník " + s.lms_participant +
                            "; kdo to je, ví jen výukový systém";
    }
}

}  // namespace

std::vector<LmsParticipant> worksheet_participants(std::string_view worksheet)
{
    std::vector<LmsParticipant> participants;
    const std::optional<GradingWorksheet> sheet = read_grading_worksheet(worksheet);
    if (!sheet)
        return participants;
    for (const WorksheetRow& row : sheet->rows)
        participants.push_back({row.participant, row.full_name, row.email, row.id_number,
                                row.username, !sheet->has_full_name});
    return participants;
}

std::string worksheet_comment(const GradeRow& row)
{
    std::string text = "Přijato " + std::to_string(row.accepted) + " z " +
                       std::to_string(row.results) +
                       " výsledků (s odchylkou od řešení méně než 5 %).";
    // The wrong ones in the order of the sheet.
    std::string wrong;
    // Asking for the labels in column order fixes the order of the list. A label the row has no
    // mark for is left out rather than counted as wrong.
    for (const std::string& label : result_columns())
        if (const auto mark = row.marks.find(label); mark != row.marks.end() && !mark->second)
            wrong += (wrong.empty() ? "" : ", ") + label;
    if (!wrong.empty())
        text += " Chybně: " + wrong + ".";
    return text;
}

namespace {

std::string who_of(const GradeRow& row)
{
    return row.name.empty() ? row.id : row.name + " (" + row.id + ")";
}

// The notes of one filled worksheet on its grades left alone: one line a
// reason, with the participants it concerns.
void note_left_alone(const GradingWorksheet& sheet, const std::string& shown,
                     const std::vector<std::string>& left_alone, std::vector<std::string>& notes)
{
    std::map<std::string, std::string> participants_of_reason;
    std::map<std::string, std::size_t> count_of_reason;
    for (const std::string& participant : left_alone)
        for (const WorksheetRow& row : sheet.rows)
            if (row.participant == participant) {
                const std::string why = why_grade_left_alone(row).value_or(std::string());
                std::string& list = participants_of_reason[why];
                list += (list.empty() ? "" : ", ") + row.identifier;
                ++count_of_reason[why];
                break;
            }
    for (const auto& [why, list] : participants_of_reason) {
        std::string note = "hodnoticí tabulka " + shown;
        note += ": známka nevyplněna u " + std::to_string(count_of_reason[why]);
        note += " (" + list + "): ";
        note += why;
        note += "; nastavte v úkolu typ známky Body, nebo známky zapište sami";
        notes.push_back(std::move(note));
    }
}

}  // namespace

FeedbackArchive feedback_archive(const std::vector<LmsFile>& feedback,
                                 const std::set<std::string>& left_out)
{
    FeedbackArchive archive;
    // Each student's files are checked together before any goes in: his
    // folder goes whole or not at all.
    std::set<std::string> names;
    std::vector<ZipWriteEntry> entries;
    for (std::size_t first = 0; first < feedback.size();) {
        const std::string& owner = feedback[first].owner;
        std::size_t end = first;
        while (end < feedback.size() && feedback[end].owner == owner)
            ++end;
        std::string why;
        for (std::size_t i = first; i < end && why.empty(); ++i) {
            Problem problem = zip_name_problem(feedback[i].name);
            if (!problem && names.contains(feedback[i].name))
                problem = "jméno má i soubor jiného studenta";
            if (problem)
                why = "soubor „" + feedback[i].name +
                      "“ nelze zapsat do archivu zpětné vazby: " + *problem;
        }
        if (!why.empty())
            archive.refused[owner] = why;
        else if (!left_out.contains(owner))
            for (std::size_t i = first; i < end; ++i) {
                names.insert(feedback[i].name);
                entries.push_back({feedback[i].name, feedback[i].bytes, ZipTime{}});
            }
        first = end;
    }
    if (!entries.empty())
        archive.bytes = zip_bytes(entries, &archive.problem);
    return archive;
}

bool learning_system_class(const std::vector<Submission>& record, const ClassList& list,
                           const std::vector<LmsParticipant>& participants)
{
    if (list.from_collection)
        return false;
    if (!participants.empty())
        return true;
    for (const Submission& s : record)
        if (!s.lms_participant.empty())
            return true;
    return false;
}

std::string lms_feedback_text(const Feedback& feedback, const GradeRow& row,
                              const std::vector<Submission>& record)
{
    const bool anonymous = row.outcome.counted && record[*row.outcome.counted - 1].submitter_by ==
                                                      SubmitterBy::anonymous_participant;
    return feedback_text(feedback, anonymous ? "" : row.name, FeedbackReader::student);
}

namespace {

// The grades that go to the worksheets, one per participant of a judged
// student, and the row of each.
struct LmsGrades {
    std::vector<WorksheetGrade> grades;
    std::map<std::string, const GradeRow*> row_of_participant;
};

// The rozbor.txt of a row not judged: why, so that he can hand in what
// counts; in the student's words, naming nobody else.
std::string unjudged_feedback(const GradeRow& row, const std::vector<Submission>& record)
{
    std::string text = "Odevzdání nebylo hodnoceno. Stav: " + status_text(row.outcome) + "\n";
    for (const Finding& finding : row.outcome.findings)
        text += "  " + student_finding_text(finding, record) + "\n";
    return text;
}

// The feedback of each row the learning system knows, in `files`, with
// the grade of each judged one; a row it does not know, or that no
// worksheet has, is a note. The texts kept in `graded` are moved in.
LmsGrades rows_feedback(GradedClass& graded, const std::vector<Submission>& record,
                        const std::map<std::string, LmsIdentity>& known,
                        const std::map<std::string, std::string>& unknown,
                        const std::vector<LmsParticipant>& participants, bool any_worksheet,
                        LearningSystemFiles& files)
{
    LmsGrades out;
    std::map<std::size_t, JudgedSheet*> judged_of_row;
    for (JudgedSheet& sheet : graded.judged)
        judged_of_row[sheet.row] = &sheet;
    std::set<std::string> in_worksheets;
    for (const LmsParticipant& p : participants)
        in_worksheets.insert(p.participant);
    for (std::size_t r = 0; r < graded.rows.size(); ++r) {
        const GradeRow& row = graded.rows[r];
        if (row.outcome.status == StudentStatus::not_handed_in)
            continue;
        const auto identity = known.find(row.id);
        if (identity == known.end()) {
            // Feedback to a participant who may be somebody else would
            // tell him of another student's work: none.
            if (const auto why = unknown.find(row.id); why != unknown.end()) {
                files.row_notes[row.id] = why->second + "; známka ani zpětná vazba se nezapíší";
                files.notes.push_back(who_of(row) + ": " + files.row_notes[row.id]);
            }
            continue;
        }
        const std::string& participant = identity->second.participant;
        // The newest worksheets do not have him: he left the course, or
        // is in a group whose worksheet was not given. Nothing goes to the
        // learning system for him.
        if (any_worksheet && !in_worksheets.contains(participant)) {
            files.row_notes[row.id] =
                "účastník " + participant +
                " není v hodnoticí tabulce (vyřazen z kurzu?): známka ani zpětná vazba se nezapíší";
            files.notes.push_back(who_of(row) + ": " + files.row_notes[row.id]);
            continue;
        }
        const std::string folder =
            lms_feedback_folder(identity->second.full_name, participant) + "/";
        const auto sheet = judged_of_row.find(r);
        if (judged(row) && sheet != judged_of_row.end()) {
            files.feedback.push_back({folder + std::string(file_name::protocol),
                                      std::move(sheet->second->lms_protocol), row.id});
            if (sheet->second->has_feedback)
                files.feedback.push_back({folder + std::string(feedback_file_name),
                                          std::move(sheet->second->lms_feedback), row.id});
            if (row.results > 0) {
                out.grades.push_back({participant,
                                      static_cast<double>(row.accepted) /
                                          static_cast<double>(row.results),
                                      worksheet_comment(row)});
                out.row_of_participant[participant] = &row;
            }
        } else {
            files.feedback.push_back(
                {folder + std::string(feedback_file_name), unjudged_feedback(row, record), row.id});
        }
    }
    return out;
}

// The grade of one participant as the worksheet's row takes it: the
// teacher's own cells kept unless `overwrite_teacher`, with a note of
// them, and what course writes remembered.
WorksheetGrade worksheet_grade(const WorksheetGrade& grade, const WorksheetRow& row,
                               const GradeRow& graded_row, const LmsMemory& memory,
                               bool overwrite_teacher, LearningSystemFiles& files)
{
    WorksheetGrade g = grade;
    const std::optional<long long> now = grade_hundredths(row.grade_text);
    if (!overwrite_teacher) {
        g.keep_grade = teacher_set_grade(memory, g.participant, now);
        g.keep_comment = teacher_set_comment(memory, g.participant, row.comment_text);
    }
    if (g.keep_grade || g.keep_comment) {
        std::string note = "ve výukovém systému ponechán";
        if (g.keep_grade) {
            note += "a známka učitele " + row.grade_text;
            if (row.maximum_grade)
                note += " (course: " +
                        worksheet_grade_text(g.fraction, *row.maximum_grade,
                                             row.decimal_separator) +
                        ")";
        }
        if (g.keep_comment)
            note += std::string(g.keep_grade ? " a" : "") + " komentář učitele";
        files.row_notes[graded_row.id] = note;
        files.notes.push_back(who_of(graded_row) + ": " + note);
    }
    if (!g.keep_grade && row.grade_cell && row.maximum_grade)
        if (const std::optional<long long> wrote = grade_hundredths(worksheet_grade_text(
                g.fraction, *row.maximum_grade, row.decimal_separator)))
            files.written.grades[g.participant].insert(*wrote);
    if (!g.keep_comment && row.comment_cell)
        files.written.comments[g.participant].insert(comparable_comment(g.comment));
    return g;
}

// One worksheet filled with the grades of its participants, into `files`.
void fill_worksheet(const ClassWorksheet& w, std::size_t count, const GradedClass& graded,
                    const std::map<std::string, LmsIdentity>& known, const LmsGrades& grades,
                    const LmsMemory& memory, bool overwrite_teacher, LearningSystemFiles& files)
{
    const std::optional<GradingWorksheet> sheet = read_grading_worksheet(w.bytes);
    if (!sheet)
        return;
    const std::string name =
        count == 1 ? std::string(lms_worksheet_name) : "worksheet-" + w.name + ".csv";
    const std::string shown = "„" + w.name + "“";
    std::map<std::string, const WorksheetRow*> row_of;
    for (const WorksheetRow& row : sheet->rows)
        row_of.emplace(row.participant, &row);
    if (count > 1)
        for (const GradeRow& row : graded.rows)
            if (const auto identity = known.find(row.id);
                identity != known.end() && row_of.contains(identity->second.participant))
                files.row_groups[row.id] = w.name;
    std::vector<WorksheetGrade> own;
    for (const WorksheetGrade& grade : grades.grades)
        if (const auto at = row_of.find(grade.participant); at != row_of.end())
            own.push_back(worksheet_grade(grade, *at->second,
                                          *grades.row_of_participant.at(grade.participant),
                                          memory, overwrite_teacher, files));
    const FilledWorksheet filled = fill_grading_worksheet(*sheet, own);
    note_left_alone(*sheet, shown, filled.grade_left_alone, files.notes);
    if (!w.given_now)
        files.notes.push_back(
            "hodnoticí tabulka " + shown +
            " je z dřívější kontroly: změnilo-li se od jejího stažení ve výukovém systému "
            "cokoli (i nahráním zpětné vazby), výukový systém ty řádky při nahrání přeskočí; "
            "stáhněte ji znovu a dejte ji course check");
    files.worksheets.push_back({name, filled.bytes, {}});
}

}  // namespace

LearningSystemFiles learning_system_files(GradedClass& graded,
                                          const std::vector<Submission>& record,
                                          const ClassList& list,
                                          const std::vector<LmsParticipant>& participants,
                                          const std::vector<ClassWorksheet>& worksheets,
                                          const LmsMemory& memory, bool overwrite_teacher)
{
    LearningSystemFiles files;
    files.written = memory;
    if (list.from_collection)
        return files;
    std::map<std::string, std::string> unknown;
    std::map<std::string, LmsIdentity> known = identities(record, list, participants, unknown);
    add_anonymous(graded, record, known, files.row_notes);
    const LmsGrades grades = rows_feedback(graded, record, known, unknown, participants,
                                           !worksheets.empty(), files);
    for (const ClassWorksheet& w : worksheets)
        fill_worksheet(w, worksheets.size(), graded, known, grades, memory, overwrite_teacher,
                       files);
    return files;
}

}  // namespace zerizo::course
