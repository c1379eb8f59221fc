// Who handed a file in and whose assignment it holds.
//
// The submitter is known from where the file was found: the learning
// system's folder "Full Name_participant_assignsubmission_file_" (its
// participant found in the grading worksheet, or its full name in the
// class; over the whole record, the student its participant was first tied
// to: course/check/participant_ties.h), or a folder named by the student's
// identifier, the outermost first: the folders the teacher or the learning
// system made stand above whatever a student put inside his own, so no
// folder of his names another student (a folder that could not be read is
// named by itself). The sheet's five input lines say whose assignment it is.
// The two are kept apart: a sheet is never put on the record of the
// student whose inputs it has just because it has them, when someone else
// handed it in.
#ifndef ZERIZO_COURSE_CHECK_SUBMISSION_MATCHING_H
#define ZERIZO_COURSE_CHECK_SUBMISSION_MATCHING_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/check/class_list.h"
#include "course/check/submission_keys.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

// A participant of the learning system's grading worksheet.
struct LmsParticipant {
    std::string participant;  // its number
    std::string full_name;
    std::string email;
    std::string id_number;
    std::string username;
    // The worksheet has no names: the assignment is marked anonymously.
    bool anonymous = false;
};

// The student of the class that a participant is: by email, ID number or
// username equal to a student's identifier or email, else by his full
// name when exactly one student has it.
std::optional<std::size_t> student_of_participant(const LmsParticipant& participant,
                                                  const ClassList& list);

// The student that a participant's email, ID number or username is; his
// name alone is none (a student can set the name the learning system
// shows, not another's e-mail).
std::optional<std::size_t> student_identified(const LmsParticipant& participant,
                                              const ClassList& list);

// The one student of the class who has this full name (comparable_name).
std::optional<std::size_t> student_named(std::string_view full_name, const ClassList& list);

// The student that the learning system's folder of a file points at on
// its own: its participant's row of the worksheets, else the folder's full
// name. No value for a file of no such folder, of an anonymous participant
// or of nobody in the class.
std::optional<std::size_t> student_of_lms_folder(const Submission& s, const ClassList& list,
                                                 const std::vector<LmsParticipant>& participants);

// What the bytes of a returned file are, before any student is looked at
// (a file that could not be read is told so by where it was read). A
// solution or a protocol handed in is told as such, never as a sheet.
ReadAs read_as_of(std::string_view bytes);

// The 8-bit text of a sheet in whatever encoding it came.
std::string sheet_text(std::string_view bytes);

// Fills the worked-out fields of `s` (read_as must be set already) from
// its place, its bytes and the class.
void match_submission(Submission& s, std::string_view bytes, const ClassList& list,
                      const std::vector<LmsParticipant>& participants);

// The name that stands for a sheet of a collection, whose class has no
// roster: the learning system's full name, the folder of a file named
// zerizo_s.txt, else the file's own name without its extension.
std::string sheet_label(const Submission& s);

// Whose row of a collection's gradebook a file is: the learning system's
// participant of its folder, else the folder of a file named zerizo_s.txt
// (its path in what was given), else the file itself. Each is a row of its
// own; a block of the collection stands for nobody.
CollectionRow collection_row(const Submission& s);
// Its text, as the reports say it (CollectionRow::text).
std::string collection_row_of(const Submission& s);

}  // namespace zerizo::course

#endif
