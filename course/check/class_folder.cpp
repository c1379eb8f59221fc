#include "course/check/class_folder.h"

#include <algorithm>
#include <set>

#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/base/parallel.h"
#include "course/base/safe_name.h"
#include "course/base/text_encoding.h"
#include "course/check/check_clock.h"
#include "course/check/lms_folders.h"
#include "course/check/participant_ties.h"
#include "course/check/learning_system_files.h"
#include "generator/generator.h"
#include "generator/output/report_reading.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

std::string in_quotes(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

// The most bytes that the files of a class folder may have: far more than
// any class needs, and never a device read without end.
constexpr std::size_t largest_class_file = 256u << 20;

// The students of a course folder, each with his solution. Gives a
// message for a person when it is no course folder.
std::optional<std::string> course_class(ClassFolder& c)
{
    ClassList& list = c.list;
    FileBytes table = read_regular_file(c.folder / course_table_name, largest_class_file);
    if (table.outcome != ReadOutcome::read) {
        if (table.outcome == ReadOutcome::missing)
            return table.problem + "; je to složka kurzu, kterou vytvořil course make?";
        return table.problem;
    }
    c.class_bytes = std::move(table.bytes);
    const CourseTable course = read_course_table(c.class_bytes);
    if (!course.problems.empty())
        return course.problems.front();
    list.students.resize(course.students.size());
    std::vector<char> failed(course.students.size(), 0);
    for_each_index(course.students.size(), [&](std::size_t i) {
        const CourseStudent& s = course.students[i];
        Assignment a;
        failed[i] = make_assignment(s.value, a) ? 1 : 0;
        list.students[i] = {s.id,     s.name, s.email, s.key, s.folder, variant_number(a.variant),
                            data_file_bytes(a, OpenMode::create)};
        // Held for the whole check: no more than its bytes.
        list.students[i].solution.shrink_to_fit();
    });
    for (std::size_t i = 0; i < failed.size(); ++i)
        if (failed[i])
            return "zadání studenta " + in_quotes(course.students[i].id) + " nelze spočítat";
    index_inputs(list);
    return std::nullopt;
}

// The blocks of a collection, each standing for whoever hands in its
// sheet. Gives a message for a person when it has none.
std::optional<std::string> collection_class(const fs::path& path, ClassFolder& c)
{
    ClassList& list = c.list;
    FileBytes bytes = read_regular_file(path, largest_class_file);
    if (bytes.outcome != ReadOutcome::read)
        return "sbírka: " + bytes.problem;
    c.class_bytes = std::move(bytes.bytes);
    list.from_collection = true;
    for (std::string& block : collection_blocks(c.class_bytes)) {
        ClassStudent s;
        s.variant = variant_number(*read_report(block)->variant);
        s.solution = std::move(block);
        list.students.push_back(std::move(s));
    }
    if (list.students.empty())
        return "ve sbírce " + text_of(path) + " není žádné řešení";
    index_inputs(list);
    return std::nullopt;
}

fs::path record_path(const fs::path& folder)
{
    return folder / record_folder / record_name;
}

fs::path kept_path(const fs::path& folder, std::size_t number)
{
    return folder / record_folder / record_files_folder / kept_file_name(number);
}

// The one worksheet that a check of an earlier version kept.
fs::path single_worksheet_path(const fs::path& folder)
{
    return folder / record_folder / worksheet_kept_name;
}

fs::path worksheets_path(const fs::path& folder)
{
    return folder / record_folder / worksheets_kept_folder;
}

void take_participants(ClassRecord& record)
{
    record.participants.clear();
    for (const ClassWorksheet& w : record.worksheets)
        for (LmsParticipant& p : worksheet_participants(w.bytes))
            record.participants.push_back(std::move(p));
}

}  // namespace

std::variant<ClassFolder, std::string> read_class(const fs::path& folder,
                                                  const fs::path& collection)
{
    ClassFolder c;
    c.folder = folder;
    if (std::optional<std::string> problem =
            collection.empty() ? course_class(c) : collection_class(collection, c))
        return std::move(*problem);
    return c;
}

fs::path stamp_path(const fs::path& folder, std::string_view name)
{
    return folder / record_folder / std::string(name);
}

std::variant<ClassRecord, ReadFailure> read_record_rows(const ClassFolder& c)
{
    ClassRecord record;
    FileBytes bytes = read_regular_file(record_path(c.folder), largest_class_file);
    if (bytes.outcome == ReadOutcome::read) {
        RecordReading reading = read_record(bytes.bytes);
        if (!reading.problems.empty())
            return ReadFailure{exit_code::refused, std::move(reading.problems.front())};
        record.rows = std::move(reading.submissions);
    } else if (bytes.outcome != ReadOutcome::missing) {
        return ReadFailure{exit_code::failed, std::move(bytes.problem)};
    }
    // The worksheets kept, by name; or the one of an earlier version.
    std::vector<fs::path> kept;
    std::error_code failure;
    for (fs::directory_iterator it(worksheets_path(c.folder), failure), end; !failure && it != end;
         it.increment(failure))
        if (it->path().extension() == ".csv")
            kept.push_back(it->path());
    std::sort(kept.begin(), kept.end());
    if (kept.empty())
        kept.push_back(single_worksheet_path(c.folder));
    for (const fs::path& path : kept) {
        FileBytes worksheet = read_regular_file(path, largest_class_file);
        if (worksheet.outcome == ReadOutcome::read)
            record.worksheets.push_back({text_of(path.stem()), std::move(worksheet.bytes), false});
        else if (worksheet.outcome != ReadOutcome::missing)
            return ReadFailure{exit_code::failed, std::move(worksheet.problem)};
    }
    take_participants(record);
    return record;
}

std::optional<std::string> read_small_file(const fs::path& path, std::size_t most)
{
    FileBytes bytes = read_regular_file(path, most);
    if (bytes.outcome != ReadOutcome::read)
        return std::nullopt;
    return std::move(bytes.bytes);
}

std::string kept_sheet(const ClassFolder& c, const Submission& s)
{
    FileBytes kept = read_regular_file(kept_path(c.folder, s.number), largest_sheet);
    if (kept.outcome != ReadOutcome::read || kept.bytes.size() != s.size ||
        !has_digest(kept.bytes, s.digest))
        return {};
    return std::move(kept.bytes);
}

void take_worksheets(const ClassFolder& c, ClassRecord& record,
                     const std::vector<GivenWorksheet>& given)
{
    std::vector<ClassWorksheet>& worksheets = record.worksheets;
    bool changed = false;
    UsedNames used;
    for (const GivenWorksheet& g : given) {
        const std::string name = unique_safe_name(g.name, used);
        auto kept = std::find_if(worksheets.begin(), worksheets.end(),
                                 [&](const ClassWorksheet& w) { return w.name == name; });
        // The one worksheet of an earlier version has no name of its own:
        // a single worksheet given now is its later download.
        if (kept == worksheets.end() && given.size() == 1 && worksheets.size() == 1 &&
            worksheets.front().name == worksheet_kept_stem)
            kept = worksheets.begin();
        if (kept == worksheets.end()) {
            worksheets.push_back({name, g.bytes, true});
            changed = true;
            continue;
        }
        changed = changed || kept->bytes != g.bytes;
        *kept = {name, g.bytes, true};
    }
    std::sort(worksheets.begin(), worksheets.end(),
              [](const ClassWorksheet& a, const ClassWorksheet& b) { return a.name < b.name; });
    take_participants(record);
    if (changed) {
        // Its columns were those of the worksheets before.
        record.match = RecordMatch::as_read;
        ensure_matched(c, record, {});
    }
}

namespace {

// The kept bytes of a sheet's row, read as they are now; a row that is no
// sheet keeps what it was read as, and has none. A sheet of a record of
// version 1 has the FNV-1a digest that it was recorded by: kept bytes of
// that digest and size are taken, and from then on known by their
// SHA-256. What a row is read as is of its bytes alone, so a kept one is
// read again: a check of an earlier version took a solution or a protocol
// handed in for a sheet and kept its bytes; such a row is what its bytes
// are now, and the record written next says so.
std::string read_kept_row(const fs::path& folder, Submission& s)
{
    if (s.read_as != ReadAs::sheet)
        return {};
    FileBytes kept = read_regular_file(kept_path(folder, s.number), largest_sheet);
    if (kept.outcome != ReadOutcome::read || !has_digest(kept.bytes, s.digest) ||
        kept.bytes.size() != s.size) {
        s.read_as = ReadAs::unreadable;
        s.cause = "kopie v záznamu chybí nebo se liší od odevzdané";
        return {};
    }
    if (!s.digest.starts_with(sha256_kind))
        s.digest = content_digest(kept.bytes);
    s.read_as = read_as_of(kept.bytes);
    return s.read_as == ReadAs::sheet ? std::move(kept.bytes) : std::string();
}

}  // namespace

void ensure_matched(const ClassFolder& c, ClassRecord& record, const AddedRows& added)
{
    if (record.match == RecordMatch::matched)
        return;
    const std::size_t kept = record.rows.size() - added.size();
    for_each_index(record.rows.size(), [&](std::size_t i) {
        Submission& s = record.rows[i];
        if (i >= kept) {
            s = added[i - kept].alone;
            return;
        }
        const std::string bytes = read_kept_row(c.folder, s);
        match_submission(s, bytes, c.list, record.participants);
    });
    std::vector<Submission*> rows;
    for (Submission& s : record.rows)
        rows.push_back(&s);
    tie_to_worksheets(rows, c.list, record.participants);
    settle_participants(rows, c.list, record.participants);
    record.match = RecordMatch::matched;
}

namespace {

// The sheets of a ZIP file whose sheets hold more than the bound, read as
// none, whichever of them came first; the check fails for it.
void read_over_bound_as_none(const KeptOfArchives& kept, const ClassFolder& c,
                             const ClassRecord& record, ReturnedFiles& returned,
                             std::vector<Submission>& fresh)
{
    for (std::size_t i = 0; i < fresh.size(); ++i)
        if (Problem why = kept.over_bound(returned.files[i]);
            why && fresh[i].read_as == ReadAs::sheet) {
            Submission& s = fresh[i];
            s.read_as = ReadAs::unreadable;
            s.digest.clear();
            s.cause = std::move(*why);
            match_submission(s, {}, c.list, record.participants);
            std::string().swap(returned.files[i].bytes);
        }
    for (std::string& over : kept.archives_over_bound())
        returned.unread.push_back(std::move(over));
}

}  // namespace

namespace {

// What the record knows of its rows: their bytes, and whom each stands for
// (who handed it in, else whose sheet it is; in a collection, the folder
// it came from, collection_row_of).
class KnownSubmissions {
public:
    explicit KnownSubmissions(bool by_folder) : by_folder_(by_folder) {}

    // What could not be read has no digest: its place stands for its
    // bytes. A row of a record of version 1 that no kept bytes made anew
    // has its FNV-1a digest, known together with its size
    // (course/check/submission_keys.h).
    void remember(const Submission& s)
    {
        known_.insert({bytes_of(s), stands_for(s, by_folder_)});
        if (!s.digest.empty())
            digests_.insert(bytes_of(s));
    }

    // A file of a known submitter is recorded unless he, or nobody known
    // for his sheet, handed in these bytes; a file of nobody known is
    // recorded unless these bytes are recorded at all (the record knows
    // more of them than the file does now).
    bool recorded_as(const Submission& s) const
    {
        if (!by_folder_ && s.submitter.empty() && !s.digest.empty())
            return digests_.contains(bytes_of(s));
        return known_.contains({bytes_of(s), stands_for(s, by_folder_)});
    }

private:
    bool by_folder_;
    std::set<std::pair<BytesKey, StandsFor>> known_;
    std::set<BytesKey> digests_;
};

ReadAs read_as_of_state(ReturnedState state)
{
    switch (state) {
    case ReturnedState::too_large: return ReadAs::too_large;
    case ReturnedState::unreadable: return ReadAs::unreadable;
    case ReturnedState::not_a_file: return ReadAs::not_a_file;
    case ReturnedState::file: break;
    }
    return ReadAs::unreadable;
}

// What the returned files of a check are looked at against: the time of
// the check, the class and the record, and whether a row of the record is
// known by its FNV-1a digest alone.
struct LookedAgainst {
    std::string_view now;
    const ClassFolder& c;
    const ClassRecord& record;
    bool any_fnv = false;
};

// A returned file read and looked at: its row, matched on its own. Its
// bytes are let go at once, a sheet's too (they are read again when they
// are kept): the memory a check takes is not that of the tree or of the
// class. A sheet counts toward its ZIP file's bound in `kept`; for a file
// that is no sheet `fnv` gets its FNV-1a digest when `any_fnv`.
Submission looked_at(ReturnedFile& file, const LookedAgainst& against, KeptOfArchives& kept,
                     std::string& fnv)
{
    const std::string_view now = against.now;
    load_returned(file);
    Submission s;
    s.time = file.time;
    // No file comes from the future: one that says so counts as handed in
    // at the time of this check, and what it said is kept.
    if (later_than(s.time, now)) {
        s.file_time = s.time;
        s.time = std::string(now);
    }
    s.size = file.size;
    s.found = file.found;
    s.within = file.within;
    s.cause = file.cause;
    if (const std::optional<LmsSubmissionName> lms = lms_submission_of_path(path_of(file.within)))
        s.lms_name = lms->full_name, s.lms_participant = lms->participant;
    s.read_as = read_as_of_state(file.state);
    if (file.state == ReturnedState::file) {
        s.digest = content_digest(file.bytes);
        s.read_as = read_as_of(file.bytes);
    }
    match_submission(s, file.bytes, against.c.list, against.record.participants);
    if (s.read_as == ReadAs::sheet)
        static_cast<void>(kept.keep(file));  // over the bound: read as none below
    else if (against.any_fnv && !s.digest.empty())
        fnv = fnv1a64_digest(file.bytes);
    std::string().swap(file.bytes);
    return s;
}

// Whose each participant's folders are, settled over the record and the
// new files together, before either is compared.
void settle_with_record(const ClassFolder& c, ClassRecord& record, std::vector<Submission>& fresh)
{
    std::vector<Submission*> rows;
    for (Submission& s : record.rows)
        rows.push_back(&s);
    for (Submission& s : fresh)
        rows.push_back(&s);
    tie_to_worksheets(rows, c.list, record.participants);
    settle_participants(rows, c.list, record.participants);
}

}  // namespace

// The returned files that the record does not hold yet, as new rows: a
// file is the same submission as a recorded one when it has the same bytes
// and stands for the same student (or, standing for nobody, was found at
// the same place).
std::size_t add_new_submissions(const ClassFolder& c, ClassRecord& record, AddedRows& added_rows,
                                ReturnedFiles& returned, std::string_view now)
{
    std::size_t run = 0;
    bool any_fnv = false;
    for (const Submission& s : record.rows) {
        run = std::max(run, s.run);
        any_fnv = any_fnv || s.digest.starts_with(fnv1a64_kind);
    }
    ++run;
    // A file that is no sheet may also be the same as a row of version 1
    // known by FNV-1a alone: whatever such a file is, it is graded as
    // nothing, so two that share that digest and size are taken for one.
    // A sheet never is: its bytes are known only by SHA-256.
    std::vector<std::string> fnv_of(returned.files.size());
    std::vector<Submission> fresh(returned.files.size());
    KeptOfArchives kept(returned);
    const LookedAgainst against{now, c, record, any_fnv};
    for_each_index(returned.files.size(), [&](std::size_t i) {
        fresh[i] = looked_at(returned.files[i], against, kept, fnv_of[i]);
    });
    read_over_bound_as_none(kept, c, record, returned, fresh);
    const std::vector<Submission> alone = fresh;
    settle_with_record(c, record, fresh);
    KnownSubmissions known(c.list.from_collection);
    for (const Submission& s : record.rows)
        known.remember(s);
    const auto recorded = [&](const Submission& s, std::size_t i) {
        if (known.recorded_as(s))
            return true;
        Submission old = s;
        old.digest = fnv_of[i];
        return !fnv_of[i].empty() && known.recorded_as(old);
    };
    std::size_t added = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        Submission& s = fresh[i];
        if (recorded(s, i))
            continue;
        known.remember(s);
        s.number = record.rows.size() + 1;
        s.run = run;
        added_rows.push_back({std::move(returned.files[i]), alone[i]});
        added_rows.back().alone.number = s.number;
        added_rows.back().alone.run = run;
        record.rows.push_back(std::move(s));
        ++added;
    }
    return added;
}

namespace {

// An added file whose bytes changed, or that went, between being looked at
// and being kept, as the check says it among what it could not read: its
// row is not recorded, so that the next check reads the file again as new.
std::string changed_during_check(const Submission& s)
{
    return s.found +
           ": soubor se během kontroly změnil nebo zmizel; při příští kontrole se přečte znovu";
}

// The sheets added by this check read again a batch at a time, on every
// core, and kept in the record's folder one after another in their order.
// A sheet that is no longer the bytes looked at is not kept: its index
// among the added rows goes into `changed`, and every sheet after it is
// kept under the number that it has once the rows before it are gone.
Problem write_added_sheets(const ClassFolder& c, const ClassRecord& record,
                           const AddedRows& added, std::size_t first_new,
                           std::vector<std::size_t>& changed)
{
    constexpr std::size_t batch_size = 256;
    const std::size_t first_added = record.rows.size() - added.size() + 1;
    for (std::size_t first = first_new; first <= record.rows.size(); first += batch_size) {
        const std::size_t size = std::min(batch_size, record.rows.size() + 1 - first);
        std::vector<std::optional<std::string>> bytes(size);
        for_each_index(size, [&](std::size_t k) {
            const std::size_t n = first + k;
            const Submission& s = record.rows[n - 1];
            if (s.read_as == ReadAs::sheet && n >= first_added)
                bytes[k] = read_returned_again(added[n - first_added].file);
        });
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t n = first + k;
            const Submission& s = record.rows[n - 1];
            // A row recorded before has its bytes kept already.
            if (s.read_as != ReadAs::sheet || n < first_added)
                continue;
            if (!bytes[k] || bytes[k]->size() != s.size || !has_digest(*bytes[k], s.digest)) {
                changed.push_back(n - first_added);
                continue;
            }
            if (Problem problem =
                    write_file_whole(kept_path(c.folder, n - changed.size()), *bytes[k]))
                return problem;
            std::string().swap(*bytes[k]);
        }
    }
    return {};
}

// The added rows of `changed` (their indices among the added rows, in
// order) taken out of the record, their files said in `record.unkept`; the
// rows after them numbered on from the ones before, and the record matched
// anew without them, as a check that never found those files matches it.
void leave_out_changed(const ClassFolder& c, ClassRecord& record, AddedRows& added,
                       const std::vector<std::size_t>& changed)
{
    const std::size_t recorded_before = record.rows.size() - added.size();
    AddedRows kept;
    std::size_t next = 0;
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (next < changed.size() && changed[next] == i) {
            record.unkept.push_back(changed_during_check(record.rows[recorded_before + i]));
            ++next;
            continue;
        }
        kept.push_back(std::move(added[i]));
        kept.back().alone.number = recorded_before + kept.size();
    }
    added = std::move(kept);
    // Matching fills the added rows from what their files alone said.
    record.rows.resize(recorded_before + added.size());
    record.match = RecordMatch::as_read;
    ensure_matched(c, record, added);
}

// The worksheets given to this check kept beside the record.
Problem write_given_worksheets(const ClassFolder& c, const ClassRecord& record)
{
    bool any_given = false;
    for (const ClassWorksheet& w : record.worksheets)
        any_given = any_given || w.given_now;
    if (!any_given)
        return {};
    int error = 0;
    if (Problem problem = make_folders(worksheets_path(c.folder), error))
        return problem;
    for (const ClassWorksheet& w : record.worksheets)
        if (w.given_now)
            if (Problem problem =
                    write_file_whole(worksheets_path(c.folder) / (w.name + ".csv"), w.bytes))
                return problem;
    // The one worksheet of an earlier version is among them now.
    std::error_code failure;
    fs::remove(single_worksheet_path(c.folder), failure);
    return {};
}

}  // namespace

// Writes the record: the kept bytes of every submission not yet kept, then
// the rows, so that a row never names bytes that are not there.
Problem write_class_record(const ClassFolder& c, ClassRecord& record, AddedRows& added,
                           std::size_t first_new)
{
    int error = 0;
    if (Problem problem = make_folders(c.folder / record_folder / record_files_folder, error))
        return problem;
    std::vector<std::size_t> changed;
    if (Problem problem = write_added_sheets(c, record, added, first_new, changed))
        return problem;
    if (!changed.empty())
        leave_out_changed(c, record, added, changed);
    if (Problem problem = write_given_worksheets(c, record))
        return problem;
    if (c.list.from_collection)
        if (Problem problem =
                write_file_whole(stamp_path(c.folder, collection_kept_name), c.class_bytes))
            return problem;
    return write_file_whole(record_path(c.folder), record_bytes(record.rows));
}

}  // namespace zerizo::course
