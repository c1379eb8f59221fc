// The gradebook of a course: one row per student, in a form that a learning
// system imports (comma, UTF-8, a header row) or, for Czech Excel, one that
// opens as columns by a double click (semicolon, decimal comma, a UTF-8
// byte order mark).
#ifndef ZERIZO_COURSE_CHECK_GRADEBOOK_H
#define ZERIZO_COURSE_CHECK_GRADEBOOK_H

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::course {

struct GradeRow {
    std::string id;
    std::string name;
    std::string key;
    unsigned variant = 0;         // 0 when not known
    std::size_t accepted = 0;     // results accepted
    std::size_t results = 0;      // results of the variant
    std::string status;           // for a person: judged, not judged, missing, ...
    std::map<std::string, std::string> marks;  // label -> "1", "0"; missing: not judged
};

// The labels of all results, one column each: those of variant 1 in their
// order, then those of variants 2 and 3 that variant 1 has not.
const std::vector<std::string>& result_columns();

std::string gradebook_bytes(const std::vector<GradeRow>& rows, bool excel);

// The rows of a gradebook that this program wrote, in either form.
std::vector<GradeRow> read_gradebook(std::string_view bytes);

}  // namespace zerizo::course

#endif
