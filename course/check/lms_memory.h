// What course last wrote into the learning system's grading worksheets,
// kept under submissions/: for each participant every grade and comment it
// ever wrote. A later worksheet whose cell holds something else shows what
// the teacher set in the learning system himself, and that stands.
//
// The file holds one line a cell written:
//   participant TAB grade in hundredths (or "-" for a comment alone) TAB comment
// The comments course writes are one line each; a tab or line end in one
// is kept as a blank, as the comparison reads it too.
#ifndef ZERIZO_COURSE_CHECK_LMS_MEMORY_H
#define ZERIZO_COURSE_CHECK_LMS_MEMORY_H

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zerizo::course {

inline constexpr std::string_view lms_memory_name = "lms_written.txt";

struct LmsMemory {
    std::map<std::string, std::set<long long>> grades;      // participant -> hundredths
    std::map<std::string, std::set<std::string>> comments;  // participant -> comment as compared
};

// A comment as it is compared: the learning system may give it back as a
// paragraph of HTML, and its blanks folded; its tags are left out, its
// runs of blanks (tabs and line ends too) are one blank, it is trimmed.
std::string comparable_comment(std::string_view comment);

LmsMemory read_lms_memory(std::string_view bytes);
std::string lms_memory_bytes(const LmsMemory& memory);

// True when the cell holds what the teacher set: something, and nothing
// that course ever wrote for the participant, when course wrote for him.
bool teacher_set_grade(const LmsMemory& memory, const std::string& participant,
                       std::optional<long long> hundredths);
bool teacher_set_comment(const LmsMemory& memory, const std::string& participant,
                         std::string_view comment);

}  // namespace zerizo::course

#endif
