/*
 * Makes and reads the keys that course check compares submissions by. Which key a file gets
 * depends on which fields of its submission are filled, and the place where it was found is the
 * last resort.
 */
#include "course/check/submission_keys.h"

#include <charconv>

#include "course/base/digest.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

std::string CollectionRow::text() const
{
    switch (by) {
    case By::participant: return "participant " + name;
    case By::folder: return "folder " + name;
    case By::file: return "file " + name;
    }
    return name;
}

std::string block_text(std::size_t block)
{
    std::string text = "#";
    text += std::to_string(block + 1);
    return text;
}

std::optional<std::size_t> block_of(std::string_view text)
{
    std::size_t n = 0;
    const char* end = text.data() + text.size();
    // "#3" gives 2, while "#3x" is refused because parsing stops before the end. A number too
    // large leaves n at 0, since from_chars stores nothing then, so the zero test refuses it as it
    // does "#0".
    if (text.size() < 2 || text[0] != '#' || std::from_chars(text.data() + 1, end, n).ptr != end ||
        n == 0)
        return std::nullopt;
    return n - 1;
}

StandsFor stands_for(const Submission& s, bool collection)
{
    if (collection)
        return collection_row(s);
    if (!s.submitter.empty())
        return StudentKey{s.submitter};
    if (!s.sheet_of.empty())
        return StudentKey{s.sheet_of};
    return PlaceKey{s.found};
}

BytesKey bytes_of(const Submission& s)
{
    if (s.digest.empty())
        return PlaceKey{s.found};
    if (s.digest.starts_with(fnv1a64_kind))
        return FnvKey{s.digest, s.size};
    return DigestKey{s.digest};
}

}  // namespace zerizo::course
