// A class folder as the commands of course check find it and leave it, in
// three parts that the stages are given as they need them: the class (its
// students: course.csv, or the collection kept with the record), read
// first and only read after; the record with its worksheets, read under
// the folder's lock; and the rows that a check adds to it. The one place
// where the check pipeline reads and writes the record; everything between
// works on the typed record.
#ifndef ZERIZO_COURSE_CHECK_CLASS_FOLDER_H
#define ZERIZO_COURSE_CHECK_CLASS_FOLDER_H

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "course/base/problem.h"
#include "course/check/check_course.h"
#include "course/check/class_list.h"
#include "course/check/learning_system_files.h"
#include "course/check/returned_files.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

// A row that this check adds to the record: the returned file whose bytes
// are read again when they are kept, and the row as its file alone
// matched it, before the ties of the whole record, which ensure_matched
// takes again without reading the file.
struct AddedRow {
    ReturnedFile file;
    Submission alone;
};

// The rows that this check adds, in their order: the last rows of the
// record, until they are kept.
using AddedRows = std::vector<AddedRow>;

// The class of a class folder, read before anything else and never
// changed after: its folder, its students and the bytes they were read
// from. No bytes of a sheet are held here or in the record: a kept one is
// read from its file whenever a stage needs it, an added one from where
// it was handed in.
struct ClassFolder {
    std::filesystem::path folder;
    ClassList list;
    std::string class_bytes;  // course.csv, or the collection
};

// How far the worked-out columns of the record's rows hold.
enum class RecordMatch {
    as_read,    // as the record's file has them, matched by nothing
    // As the last grading left them: its stamp is that of this class, this
    // record and this form. They hold for a check with nothing new; the
    // kept bytes are not read.
    as_graded,
    matched,  // matched anew against the class, the worksheets and the kept bytes
};

// The record of a class folder: its rows, the worksheets kept with it and
// given now, and their participants.
struct ClassRecord {
    std::vector<Submission> rows;
    std::vector<ClassWorksheet> worksheets;    // by name
    std::vector<LmsParticipant> participants;  // of all the worksheets
    RecordMatch match = RecordMatch::as_read;
    // The files added by this check that changed, or went, between being
    // looked at and being kept, each as "path: cause" for a person: not
    // recorded, so that the next check reads them again as new.
    std::vector<std::string> unkept;
};

// A read of a class folder that ends the command: its exit code
// (course/base/exit_codes.h) and why, for a person.
struct ReadFailure {
    int code = 0;
    std::string problem;
};

// What the last grading of a class was made from, and what it said: when a
// check finds nothing new in a class of that stamp, its summary is said
// again and nothing is judged or written.
inline constexpr std::string_view stamp_name = "graded.stamp";
inline constexpr std::string_view summary_name = "summary.txt";
inline constexpr std::string_view problems_name = "problems.txt";
// The collection a class without a course folder is judged against, kept
// beside its record so that course grades can grade it again.
inline constexpr std::string_view collection_kept_name = "collection.dat";

// A file of the record's folder (submissions/).
std::filesystem::path stamp_path(const std::filesystem::path& folder, std::string_view name);

// The class of `folder`: the students of a course folder, each with his
// solution; or, with a `collection`, its blocks. Reads nothing else and
// makes nothing. Gives a message for a person when the folder is no class
// folder.
std::variant<ClassFolder, std::string> read_class(const std::filesystem::path& folder,
                                                  const std::filesystem::path& collection);

// The rows of the record and the worksheets kept with it, as read. A
// record that cannot be read fails (3), one whose rows do not read is
// refused (2).
std::variant<ClassRecord, ReadFailure> read_record_rows(const ClassFolder& c);

// The most that the record folder's own small files can hold: the stamp
// and the grading form a few lines; the summary, the lists of problems and
// the learning system's memory a few lines for each student of a class.
inline constexpr std::size_t largest_stamp_file = std::size_t{64} << 10;
inline constexpr std::size_t largest_class_list_file = std::size_t{64} << 20;

// A small file of the record's folder (the stamp, the summary) of at most
// `most` bytes: no value when it is missing, no regular file or larger.
std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t most);

// The kept bytes of a recorded sheet as a grading reads them again: empty
// when its kept file is gone or no longer the bytes recorded.
std::string kept_sheet(const ClassFolder& c, const Submission& s);

// The record matched against the class and the worksheets, unless it is
// so already: each kept file read as it is now, and what it is read as by
// its bytes now (a kept solution or protocol that an earlier version took
// for a sheet is a solution or a protocol from now on); a row of `added`
// as its file alone matched it. The bytes are let go row by row. Every
// stage that needs the matched record calls it first.
void ensure_matched(const ClassFolder& c, ClassRecord& record, const AddedRows& added);

// The grading worksheets given to this check, before it adds any row:
// each replaces the kept one of its name (a later download of the same
// worksheet), the others stay. The participants are those of them all.
// Where a worksheet's bytes changed, the record is matched anew by them.
void take_worksheets(const ClassFolder& c, ClassRecord& record,
                     const std::vector<GivenWorksheet>& given);

// The returned files that the record does not hold yet, as new rows: a
// file is the same submission as a recorded one when it has the same bytes
// and stands for the same student (the one who handed it in, else the one
// whose sheet it is; in a collection, the same folder); a file that says nothing of who handed it in is the
// same as any recorded one of its bytes (or, unreadable, found at the same
// place). A file's time later than `now`, the time of this check, is
// recorded as `now` (course/check/check_clock.h). Gives how many were
// added, each a row of the record and one of `added_rows`.
std::size_t add_new_submissions(const ClassFolder& c, ClassRecord& record, AddedRows& added_rows,
                                ReturnedFiles& returned, std::string_view now);

// Writes the record: the kept bytes of every submission from `first_new`
// on (those added by this check, read again from where they were handed
// in) and the worksheets given now, then the rows, so that a row never
// names bytes that are not there. A sheet whose bytes changed since they
// were looked at, or that went, is that row's problem: the row leaves the
// record and `added`, the rows after it are numbered on, the file goes
// into `record.unkept`, and the record is matched anew without it. Gives
// a problem when a file cannot be written (a full disk), which stops it.
Problem write_class_record(const ClassFolder& c, ClassRecord& record, AddedRows& added,
                           std::size_t first_new);

}  // namespace zerizo::course

#endif
