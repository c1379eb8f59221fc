/*
 * Builds in memory what goes back to the learning system for a graded class: feedback files, their
 * ZIP and the filled worksheet. It first settles which name and participant number belong to each
 * student's id, then walks the grade rows. A judged row gives a protocol, a diagnosis if there is
 * one, and a grade for the worksheet; a row handed in but not judged gives a text with the reason.
 * The grades gathered on the way enter the worksheet at the end, matched by participant number.
 */
#include "course/check/learning_system_files.h"

#include <map>

#include "common/file_facts.h"
#include "course/base/zip_archive.h"
#include "course/check/feedback.h"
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

// The learning system's name and number of each student: from the folders
// his files came in (the latest), else from the worksheet.
std::map<std::string, LmsIdentity> identities(const std::vector<Submission>& record,
                                              const ClassList& list,
                                              const std::vector<LmsParticipant>& participants)
{
    std::map<std::string, LmsIdentity> known;
    // Worksheet entries go in first so that the record can overrule them below. If two
    // participants match one student, emplace keeps the first.
    for (const LmsParticipant& p : participants)
        if (const std::optional<std::size_t> student = student_of_participant(p, list))
            known.emplace(list.students[*student].id, LmsIdentity{p.full_name, p.participant});
    // Assignment lets the last entry of the record win. Entries without a submitter or participant
    // are passed over, so they cannot wipe out a known identity.
    for (const Submission& s : record)
        if (!s.submitter.empty() && !s.lms_participant.empty())
            known[s.submitter] = {s.lms_name, s.lms_participant};
    return known;
}

}  // namespace

std::vector<LmsParticipant> worksheet_participants(std::string_view worksheet)
{
    std::vector<LmsParticipant> participants;
    const std::optional<GradingWorksheet> sheet = read_grading_worksheet(worksheet);
    if (!sheet)
        return participants;
    for (const WorksheetRow& row : sheet->rows)
        participants.push_back(
            {row.participant, row.full_name, row.email, row.id_number, row.username});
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

LearningSystemFiles learning_system_files(const GradedClass& graded,
                                          const std::vector<Submission>& record,
                                          const ClassList& list,
                                          const std::vector<LmsParticipant>& participants,
                                          const std::optional<std::string>& worksheet)
{
    LearningSystemFiles files;
    // A list made from a collection gets nothing back: even a worksheet that was given leaves
    // files.worksheet without a value.
    if (list.from_collection)
        return files;
    const std::map<std::string, LmsIdentity> known = identities(record, list, participants);
    // Keyed by the index into graded.rows, which is why the loop below counts rows. The pointers
    // borrow from graded.judged.
    std::map<std::size_t, const JudgedSheet*> judged_of_row;
    for (const JudgedSheet& sheet : graded.judged)
        judged_of_row[sheet.row] = &sheet;

    std::vector<WorksheetGrade> grades;
    for (std::size_t r = 0; r < graded.rows.size(); ++r) {
        const GradeRow& row = graded.rows[r];
        const auto identity = known.find(row.id);
        // Students without a known identity have no folder to write to, and those who handed in
        // nothing have nothing to be told.
        if (identity == known.end() || row.outcome.status == StudentStatus::not_handed_in)
            continue;
        const std::string folder =
            lms_feedback_folder(identity->second.full_name, identity->second.participant) + "/";
        const auto sheet = judged_of_row.find(r);
        // Both are needed, as the protocol comes from the judged sheet; a row lacking either gets
        // the status text instead.
        if (judged(row) && sheet != judged_of_row.end()) {
            files.feedback.push_back({folder + std::string(file_name::protocol),
                                      sheet->second->judgement.protocol.protocol});
            if (sheet->second->feedback)
                files.feedback.push_back(
                    {folder + std::string(feedback_file_name),
                     feedback_text(*sheet->second->feedback, row.name, FeedbackReader::student)});
            // Guards the division. With no results the student still gets his files but no grade;
            // 4 accepted of 5 give 0.8, which a maximum of 100 turns into 80.00.
            if (row.results > 0)
                grades.push_back({identity->second.participant,
                                  static_cast<double>(row.accepted) /
                                      static_cast<double>(row.results),
                                  worksheet_comment(row)});
        } else {
            // Not judged: why, so that he can hand in what counts.
            std::string text = "Odevzdání nebylo hodnoceno. Stav: " + status_text(row.outcome) + "\n";
            for (const std::string& problem : row_problems(row, record))
                text += "  " + problem + "\n";
            files.feedback.push_back({folder + std::string(feedback_file_name), text});
        }
    }
    // Without feedback files no archive is made, so an empty feedback_zip with an empty
    // zip_problem means there was nothing to pack.
    if (!files.feedback.empty()) {
        std::vector<ZipWriteEntry> entries;
        for (const LmsFile& file : files.feedback)
            entries.push_back({file.name, file.bytes, ZipTime{}});
        files.feedback_zip = zip_bytes(entries, &files.zip_problem);
    }
    // Bytes that are no worksheet leave files.worksheet without a value. A readable one is
    // returned even when `grades` is empty, then just as it came.
    if (worksheet)
        if (const std::optional<GradingWorksheet> sheet = read_grading_worksheet(*worksheet))
            files.worksheet = filled_grading_worksheet(*sheet, grades);
    return files;
}

}  // namespace zerizo::course
