#include "course/check/student_outcomes.h"

#include <algorithm>
#include <set>

#include "course/base/text_encoding.h"
#include "course/check/submission_matching.h"

namespace zerizo::course {

namespace {

// The index in the class list of a student named in the record: his
// identifier, or for a collection the text of its block (block_text).
std::optional<std::size_t> index_of(const std::string& who, const ClassList& list,
                                    const std::map<std::string, std::size_t>& by_id)
{
    if (who.empty())
        return std::nullopt;
    if (list.from_collection) {
        const std::optional<std::size_t> block = block_of(who);
        return block && *block < list.students.size() ? block : std::nullopt;
    }
    const auto found = by_id.find(who);
    return found == by_id.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

std::map<std::string, std::size_t> ids_of(const ClassList& list)
{
    std::map<std::string, std::size_t> by_id;
    // Students without an identifier are left out. emplace keeps an entry that is already there,
    // so of two students with the same identifier the first in the list is found.
    for (std::size_t i = 0; i < list.students.size(); ++i)
        if (!list.students[i].id.empty())
            by_id.emplace(list.students[i].id, i);
    return by_id;
}

std::optional<FindingKind> problem_of(ReadAs read_as)
{
    switch (read_as) {
    case ReadAs::sheet: return std::nullopt;
    case ReadAs::not_a_sheet: return FindingKind::not_a_sheet;
    case ReadAs::empty: return FindingKind::empty;
    case ReadAs::unreadable_encoding: return FindingKind::unreadable_encoding;
    case ReadAs::too_large: return FindingKind::too_large;
    case ReadAs::unreadable: return FindingKind::unreadable;
    case ReadAs::not_a_file: return FindingKind::not_a_file;
    case ReadAs::solution: return FindingKind::solution_handed_in;
    case ReadAs::protocol: return FindingKind::protocol_handed_in;
    }
    return FindingKind::unreadable;
}

const std::string handed_in_solution = "odevzdáno řešení, ne vyplněný list";
const std::string handed_in_protocol = "odevzdán protokol, ne vyplněný list";

// Equal times are settled by the number, so two different submissions have a definite order: of
// numbers 3 and 5 with the same time, 5 is the later.
bool later(const Submission& a, const Submission& b)
{
    return a.time != b.time ? a.time > b.time : a.number > b.number;
}

// The identifier of the student whose full name a learning system's
// folder has, when it is one student's; empty otherwise.
std::string name_of_folder(const Submission& s, const ClassList& list)
{
    const std::optional<std::size_t> student = student_named(s.lms_name, list);
    return student ? list.students[*student].id : std::string();
}

// Whether `a` was handed in before `b`: in an earlier check, else by its
// time, then by its place in the record.
bool handed_in_before(const Submission& a, const Submission& b)
{
    if (a.run != b.run)
        return a.run < b.run;
    return later(b, a);
}

// The rows of a collection: each folder that handed in a sheet of one of
// its blocks, in the order of the record, with its sheets.
struct CollectionRows {
    std::vector<std::size_t> sheets_first;  // by row: the number of its first sheet
    std::map<std::size_t, std::vector<std::size_t>> sheets;  // by row
    std::map<std::size_t, std::size_t> row_of;               // by submission
};

CollectionRows collection_rows(const std::vector<Submission>& record, const ClassList& list,
                               const std::map<std::string, std::size_t>& by_id)
{
    CollectionRows rows;
    std::map<CollectionRow, std::size_t> row_of_key;
    for (const Submission& s : record) {
        if (s.read_as != ReadAs::sheet || !index_of(s.sheet_of, list, by_id))
            continue;
        const auto [at, added] = row_of_key.emplace(collection_row(s), rows.sheets_first.size());
        if (added)
            rows.sheets_first.push_back(s.number);
        rows.sheets[at->second].push_back(s.number);
        rows.row_of[s.number] = at->second;
    }
    return rows;
}

// The candidates of each row: the students' of a class, a collection's
// folders'.
std::map<std::size_t, std::vector<std::size_t>> row_candidates(const std::vector<Submission>& record,
                                                               const ClassList& list)
{
    if (list.from_collection)
        return collection_rows(record, list, ids_of(list)).sheets;
    return class_candidates(record, list);
}

// Of a student's candidates, those of the check of the latest one when
// another sheet of that check has other bytes than it; else the latest
// alone.
std::vector<std::size_t> latest_check_of(const std::vector<Submission>& record,
                                         const std::vector<std::size_t>& candidates)
{
    const auto at = [&](std::size_t number) -> const Submission& { return record[number - 1]; };
    std::size_t latest = candidates.front();
    for (const std::size_t number : candidates)
        if (later(at(number), at(latest)))
            latest = number;
    std::vector<std::size_t> together;
    bool other_bytes = false;
    for (const std::size_t number : candidates)
        if (at(number).run == at(latest).run) {
            together.push_back(number);
            other_bytes = other_bytes || at(number).digest != at(latest).digest;
        }
    return other_bytes ? together : std::vector<std::size_t>{latest};
}

// The teacher's choice (course choose) among sheets handed in together:
// the only one of them that he counted for its own student.
std::optional<std::size_t> teachers_choice(const std::vector<Submission>& record,
                                           const std::vector<std::size_t>& together)
{
    std::optional<std::size_t> chosen;
    for (const std::size_t number : together) {
        const Submission& s = record[number - 1];
        if (own_sheet(s) && !s.accepted_for.empty() && s.accepted_for == s.sheet_of) {
            if (chosen)
                return std::nullopt;
            chosen = number;
        }
    }
    return chosen;
}

}  // namespace

bool own_sheet(const Submission& s)
{
    return s.read_as == ReadAs::sheet && !s.sheet_of.empty() &&
           s.submitter_by != SubmitterBy::taken_name &&
           (s.submitter.empty() || s.submitter == s.sheet_of);
}

std::vector<std::size_t> sheets_handed_in_together(const std::vector<Submission>& record,
                                                   const ClassList& list, std::size_t number)
{
    for (const auto& [student, numbers] : row_candidates(record, list)) {
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            continue;
        std::vector<std::size_t> together = latest_check_of(record, numbers);
        if (together.size() < 2 ||
            std::find(together.begin(), together.end(), number) == together.end())
            return {};
        std::sort(together.begin(), together.end());
        return together;
    }
    return {};
}

std::map<std::size_t, std::vector<std::size_t>> class_candidates(
    const std::vector<Submission>& record, const ClassList& list)
{
    const std::map<std::string, std::size_t> by_id = ids_of(list);
    std::map<std::size_t, std::vector<std::size_t>> candidates;
    for (const Submission& s : record) {
        if (s.read_as != ReadAs::sheet)
            continue;
        const std::optional<std::size_t> owner = index_of(s.sheet_of, list, by_id);
        if (!owner)
            continue;
        const bool own = own_sheet(s);
        const bool accepted = !s.accepted_for.empty() && s.accepted_for == s.sheet_of;
        if (own || accepted)
            candidates[*owner].push_back(s.number);
    }
    return candidates;
}

namespace {

// Which of two candidates counts over the other: the one with more
// accepted results with `best` (when both are scored and differ), else the
// later one.
bool counts_over(const Submission& a, const Submission& b, CountingRule rule,
                 const std::map<std::size_t, std::size_t>& scores)
{
    if (rule == CountingRule::best) {
        const auto score_a = scores.find(a.number);
        const auto score_b = scores.find(b.number);
        if (score_a != scores.end() && score_b != scores.end() &&
            score_a->second != score_b->second)
            return score_a->second > score_b->second;
    }
    return later(a, b);
}

// What a folder of nobody known says of itself: shared with another
// participant's name, under a name taken by another participant, or of
// nobody in the class.
FindingKind nobodys_folder(SubmitterBy by)
{
    switch (by) {
    case SubmitterBy::shared_name: return FindingKind::shared_name;
    case SubmitterBy::taken_name: return FindingKind::taken_name;
    default: return FindingKind::unknown_submitter;
    }
}

// The outcome of a class being made, one step at a time: the findings of
// each row first, then which candidate each row is judged by.
class OutcomeBuilder {
public:
    OutcomeBuilder(const std::vector<Submission>& record, const ClassList& list)
        : record_(record), list_(list), by_id_(ids_of(list)),
          rows_(list.from_collection ? collection_rows(record, list, by_id_) : CollectionRows())
    {
        students_.resize(list.from_collection ? rows_.sheets_first.size() : list.students.size());
        // A row's index until its sheet is chosen, in a collection too.
        for (std::size_t i = 0; i < students_.size(); ++i)
            students_[i].student = i;
        latest_problem_.resize(students_.size());
        for (const Submission& s : record)
            if (!s.submitter.empty() && !s.digest.empty())
                submitters_of_[s.digest].insert(s.submitter);
    }

    void say_submission(const Submission& s);
    void say_blocks_handed_in_before();
    std::map<std::size_t, std::vector<std::size_t>> candidates(const std::optional<DueDate>& due);
    void judge(StudentOutcome& student, const std::vector<std::size_t>& own, CountingRule rule,
               const std::map<std::size_t, std::size_t>& scores);
    void judge_all(CountingRule rule, const std::map<std::size_t, std::size_t>& scores,
                   const std::optional<DueDate>& due);
    ClassOutcome finish();

private:
    const Submission& at(std::size_t number) const { return record_[number - 1]; }
    void note(std::size_t student, Finding finding);
    void say_future_time(const Submission& s, std::optional<std::size_t> submitter,
                         std::optional<std::size_t> owner);
    void say_of_nobody(const Submission& s, std::optional<std::size_t> owner);
    void say_of_submitter(const Submission& s, std::size_t submitter,
                          std::optional<std::size_t> owner);
    void settle_together(StudentOutcome& student, const std::vector<std::size_t>& own);

    const std::vector<Submission>& record_;
    const ClassList& list_;
    const std::map<std::string, std::size_t> by_id_;
    const CollectionRows rows_;
    std::vector<StudentOutcome> students_;
    ClassOutcome outcome_;
    // Who handed in each file that more than one student handed in.
    std::map<std::string, std::set<std::string>> submitters_of_;
    // The latest problem of each student without a candidate gives the reason.
    std::vector<std::optional<std::size_t>> latest_problem_;
};

void OutcomeBuilder::note(std::size_t student, Finding finding)
{
    const std::size_t number = finding.submission;
    students_[student].findings.push_back(std::move(finding));
    std::optional<std::size_t>& latest = latest_problem_[student];
    if (!latest || later(at(number), at(students_[student].findings[*latest].submission)))
        latest = students_[student].findings.size() - 1;
}

// A time from the future is said on the row the file belongs to.
void OutcomeBuilder::say_future_time(const Submission& s, std::optional<std::size_t> submitter,
                                     std::optional<std::size_t> owner)
{
    std::optional<std::size_t> row = submitter;
    if (!row && s.read_as == ReadAs::sheet)
        row = owner;
    if (list_.from_collection) {
        const auto found = rows_.row_of.find(s.number);
        row = found == rows_.row_of.end() ? std::nullopt
                                          : std::optional<std::size_t>(found->second);
    }
    if (row)
        students_[*row].findings.push_back({s.number, FindingKind::future_time, {}});
    else
        outcome_.unassigned.push_back({s.number, FindingKind::future_time, {}});
}

// Nobody known handed it in: a sheet of somebody's assignment is his;
// anything else belongs to no record. A learning system's folder of
// nobody in the class (the roster without the names it uses) is said; its
// sheet still stands for the student whose assignment it is. Under
// anonymous marking that is how every sheet comes.
void OutcomeBuilder::say_of_nobody(const Submission& s, std::optional<std::size_t> owner)
{
    const bool anonymous = s.submitter_by == SubmitterBy::anonymous_participant;
    const FindingKind nobody = nobodys_folder(s.submitter_by);
    // The student whose name a folder of nobody's has.
    const std::string named =
        s.submitter_by == SubmitterBy::taken_name ? name_of_folder(s, list_) : std::string();
    // A collection has no roster: every folder is somebody's.
    if (s.read_as == ReadAs::sheet && owner) {
        if (!s.lms_participant.empty() && !anonymous && !list_.from_collection)
            outcome_.unassigned.push_back({s.number, nobody, named});
        return;
    }
    FindingKind kind = FindingKind::inputs_match_nobody;
    if (!s.lms_participant.empty() && !anonymous)
        kind = nobody;
    else if (const std::optional<FindingKind> problem = problem_of(s.read_as))
        kind = *problem;
    outcome_.unassigned.push_back({s.number, kind, named});
}

void OutcomeBuilder::say_of_submitter(const Submission& s, std::size_t submitter,
                                      std::optional<std::size_t> owner)
{
    // Said beside what the file is, never the reason he is not judged.
    if (s.submitter_by == SubmitterBy::tied_participant)
        students_[submitter].findings.push_back(
            {s.number, FindingKind::tied_participant, name_of_folder(s, list_)});
    if (const std::optional<FindingKind> problem = problem_of(s.read_as)) {
        note(submitter, {s.number, *problem, {}});
        return;
    }
    if (!owner) {
        note(submitter, {s.number, FindingKind::inputs_match_nobody, {}});
        return;
    }
    if (*owner != submitter) {
        const bool accepted = s.accepted_for == s.sheet_of;
        note(submitter, {s.number,
                         accepted ? FindingKind::accepted_for_other
                                  : FindingKind::another_students_sheet,
                         s.sheet_of});
        if (!accepted)
            students_[*owner].findings.push_back({s.number, FindingKind::handed_in_by, s.submitter});
    }
    for (const std::string& other : submitters_of_[s.digest])
        if (other != s.submitter)
            students_[submitter].findings.push_back({s.number, FindingKind::same_sheet_as, other});
}

void OutcomeBuilder::say_submission(const Submission& s)
{
    const std::optional<std::size_t> submitter = index_of(s.submitter, list_, by_id_);
    const std::optional<std::size_t> owner = index_of(s.sheet_of, list_, by_id_);
    if (s.file_time.known())
        say_future_time(s, submitter, owner);
    if (submitter)
        say_of_submitter(s, *submitter, owner);
    else
        say_of_nobody(s, owner);
}

// A sheet of a block that another folder of a collection handed in
// before is said on its own row, which it stays.
void OutcomeBuilder::say_blocks_handed_in_before()
{
    for (const auto& [row, numbers] : rows_.sheets)
        for (const std::size_t number : numbers) {
            std::optional<std::size_t> first;
            for (const auto& [other, theirs] : rows_.sheets)
                if (other != row)
                    for (const std::size_t earlier : theirs)
                        if (at(earlier).sheet_of == at(number).sheet_of &&
                            handed_in_before(at(earlier), at(number)) &&
                            (!first || handed_in_before(at(earlier), at(*first))))
                            first = earlier;
            if (first)
                students_[row].findings.push_back(
                    {number, FindingKind::block_handed_in,
                     well_formed_utf8(sheet_label(at(*first))) + " (odevzdání " +
                         std::to_string(*first) + ")"});
        }
}

// Each row's candidates, without those handed in after a due date whose
// late sheets are ignored (each of them a problem of its row); a row left
// with none has no entry.
std::map<std::size_t, std::vector<std::size_t>> OutcomeBuilder::candidates(
    const std::optional<DueDate>& due)
{
    std::map<std::size_t, std::vector<std::size_t>> candidates =
        list_.from_collection ? rows_.sheets : class_candidates(record_, list_);
    if (due && due->late == LateRule::ignore)
        for (auto& [student, numbers] : candidates) {
            std::vector<std::size_t> in_time;
            for (const std::size_t number : numbers)
                if (after_due(at(number).time.text(), *due))
                    note(student, {number, FindingKind::after_due, due_text(*due)});
                else
                    in_time.push_back(number);
            numbers = std::move(in_time);
        }
    std::erase_if(candidates, [](const auto& c) { return c.second.empty(); });
    return candidates;
}

// While the latest counts, two different sheets of his handed in together
// are not judged, unless the teacher chose one of them.
void OutcomeBuilder::settle_together(StudentOutcome& student, const std::vector<std::size_t>& own)
{
    const std::vector<std::size_t> together = latest_check_of(record_, own);
    if (together.size() < 2)
        return;
    if (const std::optional<std::size_t> by_teacher = teachers_choice(record_, together)) {
        student.counted = *by_teacher;
        for (const std::size_t number : together)
            if (at(number).digest != at(*by_teacher).digest)
                student.findings.push_back(
                    {number, FindingKind::not_chosen, std::to_string(*by_teacher)});
        return;
    }
    const std::size_t chosen = *student.counted;
    for (const std::size_t number : together)
        if (at(number).digest != at(chosen).digest)
            student.findings.push_back({number, FindingKind::two_sheets, {}});
    student.status = StudentStatus::not_judged;
    student.reason = FindingKind::two_sheets;
    student.counted.reset();
}

void OutcomeBuilder::judge(StudentOutcome& student, const std::vector<std::size_t>& own,
                           CountingRule rule, const std::map<std::size_t, std::size_t>& scores)
{
    std::size_t chosen = own.front();
    for (const std::size_t number : own)
        if (counts_over(at(number), at(chosen), rule, scores))
            chosen = number;
    student.status = StudentStatus::judged;
    student.counted = chosen;
    if (rule == CountingRule::latest)
        settle_together(student, own);
}

void OutcomeBuilder::judge_all(CountingRule rule, const std::map<std::size_t, std::size_t>& scores,
                               const std::optional<DueDate>& due)
{
    const std::map<std::size_t, std::vector<std::size_t>> candidates = this->candidates(due);
    for (StudentOutcome& student : students_) {
        const auto own = candidates.find(student.student);
        if (own != candidates.end()) {
            judge(student, own->second, rule, scores);
        } else if (const std::optional<std::size_t> latest = latest_problem_[student.student]) {
            student.status = StudentStatus::not_judged;
            student.reason = student.findings[*latest].kind;
        }
    }
}

ClassOutcome OutcomeBuilder::finish()
{
    for (StudentOutcome& student : students_) {
        if (list_.from_collection) {
            // The row is named by its folder's sheet that counts, else its
            // latest, and judged against that sheet's block.
            student.named_by = student.counted.value_or(rows_.sheets.at(student.student).back());
            student.student = *index_of(at(student.named_by).sheet_of, list_, by_id_);
        }
        std::stable_sort(student.findings.begin(), student.findings.end(),
                         [](const Finding& a, const Finding& b) { return a.submission < b.submission; });
        if (!list_.from_collection || student.status != StudentStatus::not_handed_in)
            outcome_.students.push_back(std::move(student));
    }
    return std::move(outcome_);
}

}  // namespace

ClassOutcome class_outcome(const std::vector<Submission>& record, const ClassList& list,
                           CountingRule rule, const std::map<std::size_t, std::size_t>& scores,
                           const std::optional<DueDate>& due)
{
    OutcomeBuilder builder(record, list);
    for (const Submission& s : record)
        builder.say_submission(s);
    builder.say_blocks_handed_in_before();
    builder.judge_all(rule, scores, due);
    return builder.finish();
}

namespace {

// The words of a finding about the learning system's folder of a file:
// whose name it has and whom it stands for.
std::string folder_words(const Finding& f, const Submission& s)
{
    const std::string folder = "složka výukového systému „";
    switch (f.kind) {
    case FindingKind::unknown_submitter: return folder + s.lms_name + "“ nepatří nikomu z kurzu";
    case FindingKind::shared_name:
        return folder + well_formed_utf8(s.lms_name) + "“ (účastník " + s.lms_participant +
               "): stejné jméno má složka jiného účastníka, podle jména nelze říct, kdo list "
               "odevzdal; dejte kontrole hodnoticí tabulku";
    case FindingKind::tied_participant:
        return folder + well_formed_utf8(s.lms_name) + "“ (účastník " + s.lms_participant +
               ") má jméno studenta " + f.other + ", účastník " + s.lms_participant +
               " je ale podle dřívějších odevzdání nebo hodnoticí tabulky " + s.submitter +
               "; soubor je jeho";
    case FindingKind::taken_name:
        return folder + well_formed_utf8(s.lms_name) + "“ (účastník " + s.lms_participant +
               ") má jméno studenta " + f.other +
               ", kterého výukový systém už zná jako jiného účastníka; kdo soubor odevzdal, nelze "
               "říct, nepočítá se nikomu; dejte kontrole hodnoticí tabulku";
    default: return folder + s.lms_name + "“";
    }
}

// The words of a finding with the names in it as they are.
std::string finding_words(const Finding& f, const std::vector<Submission>& record)
{
    const Submission& s = record[f.submission - 1];
    std::string where = "odevzdání " + std::to_string(s.number) + " (";
    where += s.found;
    where += ")";
    switch (f.kind) {
    case FindingKind::another_students_sheet:
        return where + ": list jiného studenta: " + f.other;
    case FindingKind::handed_in_by:
        return where + ": jeho list odevzdal(a) " + f.other;
    case FindingKind::same_sheet_as:
        return where + ": stejný soubor odevzdal(a) také " + f.other;
    case FindingKind::accepted_for_other:
        return where + ": list studenta " + f.other + ", uznán jemu (course accept)";
    case FindingKind::not_a_sheet: return where + ": není list zadání";
    case FindingKind::empty: return where + ": prázdný soubor";
    case FindingKind::unreadable_encoding:
        return where + ": nečitelné kódování (uložte list jako prostý text)";
    case FindingKind::too_large: return where + ": příliš velký, není to list zadání";
    case FindingKind::unreadable:
        return where + (s.cause.empty() ? ": nelze přečíst" : ": nelze přečíst: " + s.cause);
    case FindingKind::not_a_file:
        return where + ": není obyčejný soubor" + (s.cause.empty() ? "" : ": " + s.cause);
    case FindingKind::inputs_match_nobody:
        return where + ": vstupní hodnoty listu nepatří žádnému zadání kurzu";
    case FindingKind::two_sheets:
        return where + ": dva různé listy odevzdané zároveň; nehodnotí se, dokud jeden nevybere "
                       "učitel (course choose) nebo dokud student neodevzdá znovu jen jeden";
    case FindingKind::not_chosen:
        return where + ": druhý list téže kontroly; platí odevzdání " + f.other +
               ", které vybral učitel (course choose)";
    case FindingKind::no_results_block:
        return where + ": list nemá čitelný blok výsledků";
    case FindingKind::after_due:
        return where + ": odevzdáno po termínu " + f.other + " (" + s.time.text() + ", o " +
               lateness_text(s.time.text(), DueDate{f.other + ":00", LateRule::ignore}) +
               "), nepočítá se";
    case FindingKind::block_handed_in:
        return where + ": list bloku " + s.sheet_of.substr(1) + " odevzdal už " + f.other;
    case FindingKind::future_time:
        return where + ": čas souboru je v budoucnosti (" + s.file_time.text() +
               "), počítá se jako čas kontroly (" + s.time.text() + ")";
    case FindingKind::solution_handed_in: return where + ": " + handed_in_solution;
    case FindingKind::protocol_handed_in: return where + ": " + handed_in_protocol;
    case FindingKind::unknown_submitter:
    case FindingKind::shared_name:
    case FindingKind::tied_participant:
    case FindingKind::taken_name: return where + ": " + folder_words(f, s);
    }
    return where;
}

}  // namespace

std::string finding_text(const Finding& f, const std::vector<Submission>& record)
{
    // Every name in it comes from outside: the files and folders handed
    // in, the roster, the learning system.
    return shown_text(finding_words(f, record));
}

std::string student_finding_text(const Finding& f, const std::vector<Submission>& record)
{
    const Submission& s = record[f.submission - 1];
    // The file's own name: behind the last folder and the last archive.
    std::string name = shown_text(s.found);
    if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    std::string yours = "váš odevzdaný soubor" + (name.empty() ? "" : " " + name);
    switch (f.kind) {
    case FindingKind::another_students_sheet: return yours + ": list jiného studenta";
    case FindingKind::handed_in_by:
        // The file is another student's: neither its name nor his is said.
        return "váš list odevzdal jiný student";
    case FindingKind::same_sheet_as: return yours + ": stejný soubor odevzdal i jiný student";
    case FindingKind::accepted_for_other:
        return yours + ": list jiného studenta, učitel ho uznal tomu, čí je";
    case FindingKind::not_a_sheet: return yours + ": není list zadání";
    case FindingKind::empty: return yours + ": prázdný soubor";
    case FindingKind::unreadable_encoding:
        return yours + ": nečitelné kódování (uložte list jako prostý text)";
    case FindingKind::too_large: return yours + ": příliš velký, není to list zadání";
    case FindingKind::unreadable: return yours + ": nelze přečíst";
    case FindingKind::not_a_file: return yours + ": není obyčejný soubor";
    case FindingKind::inputs_match_nobody:
        return yours + ": vstupní hodnoty listu nepatří žádnému zadání kurzu";
    case FindingKind::two_sheets:
        return yours + ": dva různé listy odevzdané zároveň; nehodnotí se, dokud jeden nevybere "
                       "učitel nebo dokud neodevzdáte znovu jen jeden";
    case FindingKind::not_chosen:
        return yours + ": druhý list téže kontroly; platí ten, který vybral učitel";
    case FindingKind::no_results_block: return yours + ": list nemá čitelný blok výsledků";
    case FindingKind::unknown_submitter:
        return yours + ": složka výukového systému nepatří nikomu z kurzu";
    case FindingKind::shared_name:
        return yours + ": stejné jméno má ve výukovém systému i jiný účastník, učitel rozhodne, "
                       "čí soubor je";
    case FindingKind::future_time:
        return yours + ": čas souboru je v budoucnosti, počítá se jako čas kontroly (" +
               s.time.text() + ")";
    case FindingKind::block_handed_in: return yours + ": list tohoto bloku odevzdal už někdo jiný";
    case FindingKind::after_due:
        return yours + ": odevzdáno po termínu " + f.other + " (" + s.time.text() + ", o " +
               lateness_text(s.time.text(), DueDate{f.other + ":00", LateRule::ignore}) +
               "), nepočítá se";
    case FindingKind::solution_handed_in: return yours + ": " + handed_in_solution;
    case FindingKind::protocol_handed_in: return yours + ": " + handed_in_protocol;
    case FindingKind::tied_participant:
        return yours + ": jméno ve výukovém systému patří jinému studentovi; soubor se přesto "
                       "počítá vám";
    case FindingKind::taken_name:
        return yours + ": jméno ve výukovém systému patří jinému studentovi; učitel rozhodne, "
                       "čí soubor je";
    }
    return yours;
}

std::string status_text(const StudentOutcome& o)
{
    switch (o.status) {
    case StudentStatus::judged:
        return "hodnoceno";
    case StudentStatus::not_handed_in:
        return "neodevzdáno";
    case StudentStatus::not_judged:
        break;
    }
    switch (o.reason.value_or(FindingKind::not_a_sheet)) {
    case FindingKind::another_students_sheet: return "nehodnoceno: list jiného studenta";
    case FindingKind::accepted_for_other: return "nehodnoceno: list jiného studenta (uznán jemu)";
    case FindingKind::not_a_sheet: return "nehodnoceno: není list zadání";
    case FindingKind::empty: return "nehodnoceno: prázdný soubor";
    case FindingKind::unreadable_encoding: return "nehodnoceno: nečitelné kódování";
    case FindingKind::too_large: return "nehodnoceno: příliš velký soubor";
    case FindingKind::unreadable: return "nehodnoceno: soubor nelze přečíst";
    case FindingKind::not_a_file: return "nehodnoceno: není obyčejný soubor";
    case FindingKind::inputs_match_nobody: return "nehodnoceno: vstupní hodnoty nepatří nikomu";
    case FindingKind::two_sheets: return "nehodnoceno: dva listy";
    case FindingKind::no_results_block: return "nehodnoceno: list bez bloku výsledků";
    case FindingKind::after_due: return "nehodnoceno: odevzdáno po termínu";
    case FindingKind::solution_handed_in: return "nehodnoceno: " + handed_in_solution;
    case FindingKind::protocol_handed_in: return "nehodnoceno: " + handed_in_protocol;
    case FindingKind::handed_in_by:
    case FindingKind::same_sheet_as:
    case FindingKind::unknown_submitter:
    case FindingKind::shared_name:
    case FindingKind::not_chosen:
    case FindingKind::future_time:
    case FindingKind::block_handed_in:
    case FindingKind::tied_participant:
    case FindingKind::taken_name:
        break;
    }
    return "nehodnoceno";
}

}  // namespace zerizo::course
