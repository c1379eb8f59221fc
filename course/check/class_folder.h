// A class folder as the commands of course check find it and leave it:
// its students (course.csv, or the collection kept with the record), its
// record with the kept bytes, the learning system's worksheet and the stamp
// of its last grading. The one place where the check pipeline reads and
// writes the record; everything between works on the typed record.
#ifndef ZERIZO_COURSE_CHECK_CLASS_FOLDER_H
#define ZERIZO_COURSE_CHECK_CLASS_FOLDER_H

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
// matched it, before the ties of the whole record, which match_record
// takes again without reading the file.
struct AddedRow {
    ReturnedFile file;
    Submission alone;
};

// No bytes of a sheet are held here: a kept one is read from its file
// whenever a stage needs it, an added one from where it was handed in.
struct ClassFolder {
    std::filesystem::path folder;
    ClassList list;
    std::vector<Submission> record;
    // The last rows of the record, added by this check, until they are kept.
    std::vector<AddedRow> added;
    // The added files that changed, or went, between being looked at and
    // being kept, each as "path: cause" for a person: not recorded by this
    // check, so that the next one reads them again as new.
    std::vector<std::string> unkept;
    std::vector<ClassWorksheet> worksheets;  // by name
    std::vector<LmsParticipant> participants;  // of all the worksheets
    std::string class_bytes;  // course.csv, or the collection
    // The worked-out columns of the record as read hold: the grading stamp
    // is that of this class and this record.
    bool stamped = false;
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

// The students of a course folder, each with his solution; or, with a
// `collection`, its blocks. Reads nothing else and makes nothing. Gives a
// message for a person when the folder is no class folder.
bool read_class(ClassFolder& c, const std::filesystem::path& collection, std::string& problem);

// The stamp of a grading: the program, the rule and the form, the class,
// the record with its worked-out columns and the worksheet.
std::string grading_stamp(const ClassFolder& c, CountingRule rule, bool excel);

// The rule and the form that a stamp was made under.
void last_grading_form(std::string_view stamp, CountingRule& rule, bool& excel);

// The rows of the record and the worksheet kept with it. Gives an exit
// code: a record that cannot be read fails (3), one whose rows do not read
// is refused (2); `problem` says why.
int read_record_rows(ClassFolder& c, std::string& problem);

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

// The grading worksheets given to this check: each replaces the kept one
// of its name (a later download of the same worksheet), the others stay.
// The participants are those of them all. True when a worksheet's bytes
// changed, so the record is to be matched anew.
bool take_worksheets(ClassFolder& c, const std::vector<GivenWorksheet>& given);

// The worksheets' bytes and names as one text, for the stamp of a grading.
std::string worksheets_digest(const ClassFolder& c);

// The record matched anew against the class and the worksheet: each
// kept file read as it is now, and what it is read as by its bytes now (a
// kept solution or protocol that an earlier version took for a sheet is a
// solution or a protocol from now on); a row added by this check as its
// file alone matched it. The bytes are let go row by row.
void match_record(ClassFolder& c);

// The returned files that the record does not hold yet, as new rows: a
// file is the same submission as a recorded one when it has the same bytes
// and stands for the same student (the one who handed it in, else the one
// whose sheet it is; in a collection, the same folder); a file that says nothing of who handed it in is the
// same as any recorded one of its bytes (or, unreadable, found at the same
// place). A file's time later than `now`, the time of this check, is
// recorded as `now` (course/check/check_clock.h). Gives how many were
// added.
std::size_t add_new_submissions(ClassFolder& c, ReturnedFiles& returned, std::string_view now);

// Writes the record: the kept bytes of every submission from `first_new`
// on (those added by this check, read again from where they were handed
// in) and the worksheets given now, then the rows, so that a row never
// names bytes that are not there. A sheet whose bytes changed since they
// were looked at, or that went, is that row's problem: the row leaves the
// record, the rows after it are numbered on, the file goes into
// `c.unkept`, and the record is matched anew without it. Gives a problem
// when a file cannot be written (a full disk), which stops it.
Problem write_class_record(ClassFolder& c, std::size_t first_new);

}  // namespace zerizo::course

#endif
