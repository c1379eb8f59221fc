/*
 * Works out what a returned file is, whose inputs it has and who handed it in. The bytes are
 * classified first by read_as_of, and match_submission relies on that result before it looks for
 * the inputs in the class. The submitter comes from the file's place alone, through lookups that
 * answer only when a key points at exactly one student. For a collection no submitter is sought;
 * its labels and rows are made from the learning system's fields or the path.
 */
#include "course/check/submission_matching.h"

#include <filesystem>
#include <map>

#include "common/file_facts.h"
#include "course/base/files.h"
#include "course/base/text_encoding.h"
#include "course/check/lms_folders.h"
#include "generator/output/report_reading.h"

namespace zerizo::course {

namespace {

std::optional<std::size_t> found_in(const std::map<std::string, std::size_t>& index,
                                    const std::string& key)
{
    // A field left blank in a worksheet must not match anything, so an empty key ends here and the
    // caller can try its next one.
    if (key.empty())
        return std::nullopt;
    const auto at = index.find(key);
    if (at == index.end() || at->second == ambiguous)
        return std::nullopt;  // nobody, or two students: it says nothing
    return at->second;
}

std::optional<std::size_t> student_of_folder(std::string_view folder, const ClassList& list)
{
    return found_in(list.by_identifier, ascii_lower(folder));
}

// A UTF-32 text (by its mark, or three zero bytes in every four): no
// sheet can be read from it.
bool utf32(std::string_view bytes)
{
    // The lengths are given because the marks hold zero bytes, at which a plain literal would end.
    // The first mark begins like that of UTF-16, so all four bytes must agree.
    if (bytes.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4) ||
        bytes.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4))
        return true;
    const std::size_t count = std::min<std::size_t>(bytes.size() / 4, 64);
    if (count < 4)
        return false;
    std::size_t zeros = 0;
    for (std::size_t i = 0; i < count * 4; ++i)
        zeros += bytes[i] == '\0' ? 1 : 0;
    // Of at most 64 groups of four bytes, each may on average lack a quarter of a zero: 64 groups
    // need 176 zeros. Plain ASCII text in UTF-32 has 192, in UTF-16 only 128, so the latter is not
    // taken for it.
    return zeros * 4 >= count * 4 * 3 - count;
}

}  // namespace

std::optional<std::size_t> student_named(std::string_view full_name, const ClassList& list)
{
    return found_in(list.by_name, comparable_name(full_name));
}

std::optional<std::size_t> student_identified(const LmsParticipant& p, const ClassList& list)
{
    // The first field that finds one student decides. A field that is blank, unknown or shared by
    // two students is passed over, not taken as a refusal.
    for (const std::string* known : {&p.email, &p.id_number, &p.username})
        if (const std::optional<std::size_t> student = found_in(list.by_identifier, ascii_lower(*known)))
            return student;
    return std::nullopt;
}

std::optional<std::size_t> student_of_participant(const LmsParticipant& p, const ClassList& list)
{
    if (const std::optional<std::size_t> student = student_identified(p, list))
        return student;
    return student_named(p.full_name, list);
}

std::optional<std::size_t> student_of_lms_folder(const Submission& s, const ClassList& list,
                                                 const std::vector<LmsParticipant>& participants)
{
    if (s.lms_participant.empty() || list.from_collection)
        return std::nullopt;
    std::optional<std::size_t> student;
    for (const LmsParticipant& p : participants)
        if (p.participant == s.lms_participant) {
            if (p.anonymous)
                return std::nullopt;
            student = student_of_participant(p, list);
        }
    // Reached also when the worksheets have no row for the participant or the row matches nobody:
    // the name on the folder is then the last clue.
    if (!student)
        student = student_named(s.lms_name, list);
    return student;
}

std::string sheet_text(std::string_view bytes)
{
    return decoded_sheet(bytes);
}

ReadAs read_as_of(std::string_view bytes)
{
    if (bytes.empty())
        return ReadAs::empty;
    // Tested on the raw bytes before decoding, so that such a file gets its own reason instead of
    // being told as no sheet.
    if (utf32(bytes))
        return ReadAs::unreadable_encoding;
    const std::string text = sheet_text(bytes);
    if (!inputs_key_of(text))
        return ReadAs::not_a_sheet;
    // A solution or a protocol has the inputs of a sheet, and the right
    // results too: told by its frame, it is no sheet to judge.
    switch (frame_made(text)) {
    case FrameMade::text_report: return ReadAs::sheet;
    case FrameMade::data_file: return ReadAs::solution;
    case FrameMade::protocol: return ReadAs::protocol;
    }
    return ReadAs::sheet;
}

void match_submission(Submission& s, std::string_view bytes, const ClassList& list,
                      const std::vector<LmsParticipant>& participants)
{
    // Cleared first, so that matching a submission again, perhaps against another class, leaves
    // nothing of the earlier result.
    s.submitter.clear();
    s.submitter_by = SubmitterBy::none;
    s.sheet_of.clear();
    if (s.read_as == ReadAs::sheet) {
        // The key is used without a test: read_as must have been set from these same bytes, since
        // only a text with an inputs key is told as a sheet.
        const auto owner = list.by_inputs.find(*inputs_key_of(sheet_text(bytes)));
        if (owner != list.by_inputs.end()) {
            s.sheet_of = list.from_collection ? block_text(owner->second)
                                              : list.students[owner->second].id;
        }
    }
    if (list.from_collection)
        return;

    const std::filesystem::path within = path_of(s.within);
    if (!s.lms_participant.empty()) {
        for (const LmsParticipant& p : participants)
            if (p.participant == s.lms_participant && p.anonymous) {
                // Recorded apart from none, so that a submitter hidden by anonymous marking can be
                // told from one who was merely not found.
                s.submitter_by = SubmitterBy::anonymous_participant;
                return;
            }
        // Only what the folder says on its own; the record as a whole may
        // say otherwise (course/check/participant_ties.h).
        if (const std::optional<std::size_t> student =
                student_of_lms_folder(s, list, participants)) {
            s.submitter = list.students[*student].id;
            s.submitter_by = SubmitterBy::lms_folder;
        }
        // Left even when no student was found: a folder inside the learning system's own must not
        // name the submitter.
        return;
    }
    // The folders around the file, the outermost first; the last name too,
    // for a folder that could not be read is a row of its own.
    for (const std::filesystem::path& part : within)
        if (const std::optional<std::size_t> student = student_of_folder(text_of(part), list)) {
            // The first match ends the search: in "a12/b34/zerizo_s.txt", with both identifiers in
            // the class, the submitter is a12.
            s.submitter = list.students[*student].id;
            s.submitter_by = SubmitterBy::named_folder;
            return;
        }
}

std::string sheet_label(const Submission& s)
{
    if (!s.lms_name.empty())
        return s.lms_name;
    const std::filesystem::path within = path_of(s.within);
    if (ascii_lower(text_of(within.filename())) == file_name::sheet &&
        !within.parent_path().filename().empty())
        return text_of(within.parent_path().filename());
    return text_of(within.stem());
}

CollectionRow collection_row(const Submission& s)
{
    if (!s.lms_participant.empty())
        return {CollectionRow::By::participant, s.lms_participant};
    const std::filesystem::path within = path_of(s.within);
    // The row keeps the whole path of the folder, where sheet_label takes only its last name:
    // "x/jan" and "y/jan" are both labelled "jan" but stay two rows. Such a file with no folder
    // around it is a row by its own path.
    if (ascii_lower(text_of(within.filename())) == file_name::sheet &&
        !within.parent_path().filename().empty())
        return {CollectionRow::By::folder, text_of(within.parent_path())};
    return {CollectionRow::By::file, text_of(within)};
}

std::string collection_row_of(const Submission& s)
{
    return collection_row(s).text();
}

}  // namespace zerizo::course
