// The record of everything handed in: one row per submission that
// `course check` has seen, kept in the class folder with a copy of its bytes,
//
//   submissions/record.csv        the rows, in the order they were recorded
//   submissions/files/NNNNNN      the bytes of submission NNNNNN as handed in, for
//                                 every sheet (a file that is no sheet is
//                                 recorded by its digest and size only)
//
// A row holds the facts of the file (its digest and size, where it was
// found, its time, the learning system's name and participant number of the
// folder it came from) and the teacher's decision on it. What it was read
// as and whom it was matched to are worked out from its bytes and the class
// and written beside the facts for the teacher to read; they hold as long
// as the class and the record are those of the grading stamp
// (submissions/graded.stamp), and are worked out anew otherwise. Rows are
// only ever added: the gradebook is computed from the whole record, so no
// command takes a grade back.
#ifndef ZERIZO_COURSE_CHECK_SUBMISSION_RECORD_H
#define ZERIZO_COURSE_CHECK_SUBMISSION_RECORD_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/digest.h"
#include "course/check/utc_time.h"

namespace zerizo::course {

inline constexpr std::string_view record_folder = "submissions";
inline constexpr std::string_view record_name = "record.csv";
inline constexpr std::string_view record_files_folder = "files";

// What a returned file was read as.
enum class ReadAs {
    sheet,                // an assignment sheet: inputs and, maybe, a results block
    not_a_sheet,          // text or bytes without the inputs of a sheet
    empty,                // no bytes at all
    unreadable_encoding,  // a text in an encoding that cannot hold a sheet
    too_large,            // larger than any sheet; not kept
    unreadable,           // the file or folder could not be read; `cause` says why
    not_a_file,           // a pipe, a device, a link that leads nowhere or out; `cause`
    solution,             // a solution (a data file, zerizo_u.dat), not a filled sheet
    protocol,             // the checker's protocol (zerizo_p.txt), not a filled sheet
};

// How the student who handed a file in was known.
enum class SubmitterBy {
    none,          // not known: the sheet stands for the student whose inputs it has
    lms_folder,    // the learning system's folder of the student
    named_folder,  // a folder named by the student's identifier
    // The learning system's folder of a participant under anonymous
    // marking: who he is, only the learning system knows. The sheet stands
    // for the student whose inputs it has, and its grade and feedback go
    // back to that participant.
    anonymous_participant,
    // The learning system's folder of a participant whose full name is
    // that of another participant's folder too (a display name made to
    // match a classmate's): by the name alone nobody can be told, so
    // nobody is taken.
    shared_name,
    // The learning system's folder of a participant that an earlier
    // submission or a worksheet tied to a student, under the name of
    // another student: it is the tied student's, and the teacher is told
    // (course/check/participant_ties.h).
    tied_participant,
    // The learning system's folder of a participant tied to nobody, under
    // the name of a student whom another participant is tied to (by a
    // worksheet, or by the name in an earlier check): nobody's, and no
    // candidate for the student whose sheet it holds.
    taken_name,
};

struct Submission {
    // Facts, written once.
    std::size_t number = 0;  // from 1, in the order recorded
    std::size_t run = 0;     // the check that recorded it, from 1
    UtcTime time;            // the ZIP entry's or the file's, at most the time of the
                             // check that recorded it; none when it gave none
    UtcTime file_time;       // the time the file gave when it was later than that check's
                             // (then `time` is the check's); none otherwise
    std::string digest;      // of the bytes, with its kind (course/base/digest.h)
    std::uint64_t size = 0;
    std::string found;       // where it was found, as given; an archive's entry behind "!/"
    std::string within;      // its path inside what was given, the given folder's name first
    std::string lms_name;    // the full name of the learning system's folder, if any
    std::string lms_participant;  // its participant number
    std::string accepted_for;     // the teacher's decision: the student it counts for
    // The student that the worksheets kept when the row was recorded (or,
    // for a row recorded before, the first that had its participant) tie
    // its participant to by e-mail, ID number or username; empty when none
    // did. Written once, so that a later worksheet showing the participant
    // with another student's e-mail does not move the row.
    std::string worksheet_student;
    // What it was read as: of its bytes alone, so a fact (the kept bytes of
    // a sheet are read again all the same).
    ReadAs read_as = ReadAs::unreadable;
    std::string cause;            // why it could not be read, for a person (Czech)
    // Worked out from the class.
    std::string submitter;        // the student who handed it in, when known
    SubmitterBy submitter_by = SubmitterBy::none;
    std::string sheet_of;         // the student whose inputs the sheet has, when any
};

// The name of the kept copy of a submission under submissions/files/.
std::string kept_file_name(std::size_t number);

// The record's bytes, in the current format:
//
//   record_format,3
//   number,run,time,digest,size,found,within,lms_name,lms_participant,
//     accepted_for,read_as,submitter,submitter_by,sheet_of,cause,file_time,
//     worksheet_student
//   ...one row per submission, every column present
//
// digest is "sha256:" and 64 hex digits (empty for a file that could not
// be read), or "fnv1a64:" and 16 of them for a row taken over from a record
// of version 1 whose bytes are not kept; read_as and submitter_by are codes
// (read_as_code, submitter_by_code; submitter_by "none" when not known).
inline constexpr int record_format_version = 3;
std::string record_bytes(const std::vector<Submission>& record);

// The rows of a record, with the worked-out columns as they stand; a row
// that does not read is a problem, for a person, with its line. A record
// of version 1 (no version line: the header first, 14 or 15 columns, the
// states as Czech texts, the digests as bare FNV-1a) or of version 2 (15
// or 16 columns, no worksheet_student) is read as well and is written in
// the current format by the next record_bytes; the sheets' digests of
// version 1 are made anew from their kept bytes, and what every kept sheet
// is read as too (read_kept_files). A record
// of a later version, a column missing from a row, an unknown code, a
// digest of no known form or a time that is neither empty nor one that
// utc_text wrote is refused.
struct RecordReading {
    std::vector<Submission> submissions;
    std::vector<std::string> problems;
};
RecordReading read_record(std::string_view bytes);

// The codes of the record's columns read_as and submitter_by: ASCII names,
// never texts for a person, so that no rewording changes what a record says.
std::string_view read_as_code(ReadAs read_as);
std::string_view submitter_by_code(SubmitterBy by);

}  // namespace zerizo::course

#endif
