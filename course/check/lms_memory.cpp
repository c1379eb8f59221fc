/*
 * Turns the remembered grades and comments into tab-separated lines and back, and tells whether a
 * worksheet cell differs from everything remembered for its participant. Comments go through
 * comparable_comment both when the file is read and when a cell is asked about, so the two sides
 * meet in one form.
 */
#include "course/check/lms_memory.h"

#include <charconv>

namespace zerizo::course {

std::string comparable_comment(std::string_view comment)
{
    std::string text;
    bool in_tag = false;
    bool blank = false;
    for (const char c : comment) {
        if (c == '<') {
            in_tag = true;
            continue;
        }
        if (in_tag) {
            in_tag = c != '>';
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank is only noted here and written before the next kept character, so none is
            // left at either end: " <p>Good  work</p> " gives "Good work".
            blank = !text.empty();
            continue;
        }
        if (blank)
            text.push_back(' ');
        blank = false;
        text.push_back(c);
    }
    return text;
}

LmsMemory read_lms_memory(std::string_view bytes)
{
    LmsMemory memory;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        // A last line without a line end takes all that is left; npos + 1 would wrap to 0 and the
        // loop would never end.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos)
            continue;  // not a line of this file: it says nothing
        const std::string participant(line.substr(0, first));
        // In "7\t850\tGood" the tabs are at 1 and 5, so the grade is the 3 characters from 2.
        const std::string_view grade = line.substr(first + 1, second - first - 1);
        long long hundredths = 0;
        // The number must fill the whole field: "-" stops at its start and adds no grade. An empty
        // field would pass that test, hence the second one.
        if (std::from_chars(grade.data(), grade.data() + grade.size(), hundredths).ptr ==
            grade.data() + grade.size() && !grade.empty())
            memory.grades[participant].insert(hundredths);
        const std::string comment = comparable_comment(line.substr(second + 1));
        if (!comment.empty())
            memory.comments[participant].insert(comment);
    }
    return memory;
}

std::string lms_memory_bytes(const LmsMemory& memory)
{
    std::string bytes;
    for (const auto& [participant, grades] : memory.grades)
        for (const long long g : grades) {
            bytes += participant;
            bytes += '\t';
            bytes += std::to_string(g);
            bytes += "\t\n";
        }
    for (const auto& [participant, comments] : memory.comments)
        for (const std::string& c : comments) {
            bytes += participant;
            bytes += "\t-\t";
            bytes += c;
            bytes += '\n';
        }
    return bytes;
}

bool teacher_set_grade(const LmsMemory& memory, const std::string& participant,
                       std::optional<long long> hundredths)
{
    const auto wrote = memory.grades.find(participant);
    // With 850 and 900 remembered, 700 is the teacher's and 850 is not; an empty cell or a
    // participant without remembered grades gives false.
    return hundredths && wrote != memory.grades.end() && !wrote->second.contains(*hundredths);
}

bool teacher_set_comment(const LmsMemory& memory, const std::string& participant,
                         std::string_view comment)
{
    const std::string text = comparable_comment(comment);
    const auto wrote = memory.comments.find(participant);
    return !text.empty() && wrote != memory.comments.end() && !wrote->second.contains(text);
}

}  // namespace zerizo::course
