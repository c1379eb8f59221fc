#include "course/check/check_course.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "checker/checker.h"
#include "common/file_facts.h"
#include "course/pages/class_report.h"
#include "course/base/course_lock.h"
#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/check/feedback.h"
#include "course/check/gradebook.h"

#include "course/base/parallel.h"
#include "course/check/returned_sheets.h"
#include "course/base/safe_name.h"
#include "course/check/sheet_reading.h"
#include "course/base/text_encoding.h"
#include "generator/generator.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// A sheet larger than this is no sheet of the generator (a few kilobytes).
constexpr std::size_t largest_sheet = 16u << 20;

// A solution that a returned sheet can be judged against.
struct Solution {
    std::string id;  // the student, or empty for a block of a collection
    std::string name;
    std::string key;
    std::string folder;
    unsigned variant = 0;
    std::string bytes;  // as zerizo_u.dat of its run
};

struct Matched {
    std::vector<const ReturnedFile*> files;
    std::vector<std::string> texts;  // decoded, one per file
    std::vector<SheetFacts> facts;   // one per file
};

std::string in_quotes(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

// The solutions of a course folder, one per student, by their inputs.
bool course_solutions(const fs::path& folder, std::vector<Solution>& solutions, std::ostream& err)
{
    const std::optional<std::string> table = read_whole_file(folder / course_table_name);
    if (!table) {
        err << "course check: " << text_of(folder / course_table_name)
            << " nelze přečíst; je to složka kurzu, kterou vytvořil course make?\n";
        return false;
    }
    const CourseTable course = read_course_table(*table);
    for (const std::string& problem : course.problems)
        err << "course check: " << problem << "\n";
    if (!course.problems.empty())
        return false;
    solutions.resize(course.students.size());
    std::vector<char> failed(course.students.size(), 0);
    for_each_index(course.students.size(), [&](std::size_t i) {
        const CourseStudent& s = course.students[i];
        Assignment a;
        failed[i] = make_assignment(s.value, a) ? 1 : 0;
        solutions[i] = {s.id, s.name, s.key, s.folder, variant_number(a.variant),
                        data_file_bytes(a, OpenMode::create)};
    });
    for (std::size_t i = 0; i < failed.size(); ++i)
        if (failed[i]) {
            err << "course check: zadání studenta " << in_quotes(course.students[i].id)
                << " nelze spočítat\n";
            return false;
        }
    return true;
}

// The solutions of a collection: each block as zerizo_u.dat of its run
// held it, which has one leading empty line more in variants 1 and 3.
bool collection_solutions(const fs::path& path, std::vector<Solution>& solutions,
                          std::ostream& err)
{
    const std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes) {
        err << "course check: sbírku " << text_of(path) << " nelze přečíst\n";
        return false;
    }
    const std::string start = "Zadani cislo :";
    const std::string close = std::string(results_block_line) + std::string(line_end);
    std::size_t at = bytes->find(start);
    while (at != std::string::npos) {
        const std::size_t open = bytes->find(close, at);
        const std::size_t end = open == std::string::npos ? open : bytes->find(close, open + 1);
        if (end == std::string::npos)
            break;
        const std::string block = bytes->substr(at, end + close.size() - at);
        const std::optional<SheetFacts> facts = read_sheet_facts(block);
        if (facts && facts->variant != 0) {
            const std::string leading = facts->variant == 2 ? "\r\n" : "\r\n\r\n";
            solutions.push_back({"", "", "", "", facts->variant, leading + block});
        }
        at = bytes->find(start, end);
    }
    if (solutions.empty()) {
        err << "course check: ve sbírce " << text_of(path) << " není žádné řešení\n";
        return false;
    }
    return true;
}

std::size_t result_count(unsigned variant)
{
    return result_lines(static_cast<Variant>(variant)).size();
}

// Judges one sheet against its solution into `row`; gives the checker's
// result with the protocol.
checker::CheckResult judge(const Solution& solution, const std::string& sheet, const SheetFacts& facts,
                  GradeRow& row)
{
    checker::CheckResult result = checker::check_texts(solution.bytes, sheet);
    const std::span<const QuantityLine> lines = result_lines(static_cast<Variant>(solution.variant));
    row.variant = solution.variant;
    row.results = lines.size();
    row.accepted = 0;
    row.marks.clear();
    const bool readable = facts.has_results_block && !result.verdicts.empty();
    if (!readable) {
        row.status = "nehodnoceno: list nemá čitelný blok výsledků";
        return result;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool judged = i < result.verdicts.size() &&
                            result.verdicts[i].reference_line.find(section_marker) ==
                                std::string::npos;
        if (!judged)
            continue;
        const bool accepted = result.verdicts[i].accepted;
        row.marks[std::string(lines[i].label)] = std::string(1, accepted ? '1' : '0');
        row.accepted += accepted ? 1 : 0;
    }
    if (facts.result_lines != lines.size())
        row.status = "hodnoceno; řádků výsledků je " + std::to_string(facts.result_lines) +
                     " místo " + std::to_string(lines.size()) +
                     " (řádek přidán nebo smazán, další jsou posunuté)";
    else
        row.status = "hodnoceno";
    return result;
}

}  // namespace

int check_course(const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    const CourseLock lock(options.folder);
    if (!lock.problem().empty()) {
        err << "course check: " << lock.problem() << "\n";
        return exit_code::failed;
    }
    const bool from_collection = !options.collection.empty();
    std::vector<Solution> solutions;
    if (!(from_collection ? collection_solutions(options.collection, solutions, err)
                          : course_solutions(options.folder, solutions, err)))
        return exit_code::refused;
    std::map<std::string, std::size_t> by_inputs;
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        const std::optional<SheetFacts> facts = read_sheet_facts(solutions[i].bytes);
        if (facts)
            by_inputs.emplace(inputs_key(facts->inputs), i);  // a repeated run: the first
    }

    const ReturnedFiles returned = find_returned_files(options.returned);
    std::vector<std::string> problems = returned.problems;
    // Every file is read, decoded and looked at on its own; then they are
    // matched in their order.
    struct Read {
        std::string text;
        std::optional<SheetFacts> facts;
        std::string problem;
    };
    std::vector<Read> read(returned.files.size());
    for_each_index(returned.files.size(), [&](std::size_t i) {
        const ReturnedFile& file = returned.files[i];
        const std::optional<std::string> bytes = read_whole_file(file.path, largest_sheet + 1);
        if (!bytes)
            read[i].problem = text_of(file.path) + ": nelze přečíst";
        else if (bytes->size() > largest_sheet)
            read[i].problem = text_of(file.path) + ": příliš velký, není to list zadání";
        if (!read[i].problem.empty())
            return;
        read[i].text = decoded_sheet(*bytes);
        read[i].facts = read_sheet_facts(read[i].text);
        if (!read[i].facts)
            read[i].problem =
                text_of(file.path) + ": není list zadání (chybí vstupní hodnoty), nehodnotí se";
    });
    std::map<std::size_t, Matched> matched;  // solution index -> its sheets
    for (std::size_t i = 0; i < returned.files.size(); ++i) {
        const ReturnedFile& file = returned.files[i];
        if (!read[i].problem.empty()) {
            problems.push_back(read[i].problem);
            continue;
        }
        std::string text = std::move(read[i].text);
        const std::optional<SheetFacts>& facts = read[i].facts;
        const auto found = by_inputs.find(inputs_key(facts->inputs));
        if (found == by_inputs.end()) {
            problems.push_back(text_of(file.path) +
                               ": vstupní hodnoty listu nepatří žádnému zadání kurzu");
            continue;
        }
        Matched& m = matched[found->second];
        m.files.push_back(&file);
        m.texts.push_back(std::move(text));
        m.facts.push_back(*facts);
    }

    // The earlier gradebook: its rows stay where no sheet came now.
    const fs::path gradebook_path = options.folder / gradebook_name;
    std::vector<GradeRow> earlier;
    if (const std::optional<std::string> bytes = read_whole_file(gradebook_path))
        earlier = read_gradebook(*bytes);
    std::map<std::string, GradeRow> earlier_by_id;
    for (GradeRow& row : earlier)
        earlier_by_id.emplace(row.id, row);

    std::vector<GradeRow> rows;
    std::vector<StudentPage> pages;  // the judged sheets of this run
    // A sheet to judge: its solution, who it stands for and the folder of
    // its protocol; then what judging it gave.
    struct Judgement {
        std::size_t solution = 0;
        std::string id;
        std::string folder;
        GradeRow row;
        std::optional<StudentPage> page;
        std::string failure;
    };
    std::vector<Judgement> judgements;
    std::set<std::string> written;
    std::set<std::string> folders_used;
    std::size_t judged = 0;
    std::map<std::string, std::pair<std::size_t, std::size_t>> per_label;  // accepted, judged
    // A row with an empty identifier keeps the place of a sheet still to
    // be judged.
    const auto add_row = [&](GradeRow row) {
        if (row.id.empty()) {
            rows.push_back(std::move(row));
            return;
        }
        for (const auto& [label, mark] : row.marks) {
            per_label[label].second += 1;
            per_label[label].first += mark == "1" ? 1 : 0;
        }
        written.insert(row.id);
        rows.push_back(std::move(row));
    };
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        const Solution& solution = solutions[i];
        const auto m = matched.find(i);
        if (m == matched.end()) {
            if (from_collection)
                continue;
            const auto before = earlier_by_id.find(solution.id);
            if (before != earlier_by_id.end()) {
                add_row(before->second);
                continue;
            }
            GradeRow row{solution.id, solution.name, solution.key, solution.variant, 0,
                         result_count(solution.variant), "chybí: list neodevzdán", {}};
            problems.push_back("student " + in_quotes(solution.id) + ": list neodevzdán");
            add_row(std::move(row));
            continue;
        }
        const std::size_t sheets = m->second.files.size();
        // In a collection the sheet's own name stands for the student.
        std::string id = from_collection ? m->second.files[0]->label : solution.id;
        if (sheets > 1) {
            std::string names;
            for (const ReturnedFile* f : m->second.files) {
                names += ' ';
                names += text_of(f->path);
            }
            problems.push_back((from_collection ? "zadání" : "student") + std::string(" ") +
                               in_quotes(id) + ": " + std::to_string(sheets) + " listy:" + names +
                               "; nehodnotí se, ponechte jen jeden");
            add_row(GradeRow{id, solution.name, solution.key, solution.variant, 0,
                             result_count(solution.variant),
                             "nehodnoceno: odevzdáno " + std::to_string(sheets) + " listů",
                             {}});
            continue;
        }
        // Judged below, on every core; its place in the order is kept here.
        Judgement job;
        job.solution = i;
        job.id = id;
        job.folder = from_collection ? unique_safe_name(id, folders_used) : solution.folder;
        judgements.push_back(std::move(job));
        add_row(GradeRow{});
    }

    // Each sheet is judged and its protocol, feedback and page written on
    // their own: they touch only the student's own folder.
    for_each_index(judgements.size(), [&](std::size_t j) {
        Judgement& job = judgements[j];
        const Solution& solution = solutions[job.solution];
        const Matched& m = matched.at(job.solution);
        const std::string& sheet = m.texts[0];
        job.row = GradeRow{job.id, solution.name, solution.key, solution.variant, 0, 0, "", {}};
        const checker::CheckResult result = judge(solution, sheet, m.facts[0], job.row);
        const fs::path protocol_dir = options.folder / protocols_folder / job.folder;
        std::error_code failure;
        if (!fs::create_directory(protocol_dir, failure) && failure)
            fs::create_directories(protocol_dir, failure);
        job.failure = write_file_whole(protocol_dir / std::string(file_name::protocol),
                                       result.protocol);
        // The feedback beside the protocol, for a sheet that was judged.
        const std::optional<Feedback> feedback =
            job.row.marks.empty() ? std::nullopt
                                  : sheet_feedback(solution.variant, solution.bytes, result);
        if (!feedback || !job.failure.empty())
            return;
        job.page = StudentPage{job.id, job.row.name, job.folder, result.protocol, *feedback};
        for (const auto& [name, bytes] :
             {std::pair{feedback_file_name,
                        feedback_text(*feedback, job.row.name.empty() ? job.id : job.row.name)},
              std::pair{student_page_name, student_page_html(*job.page)}})
            if (job.failure.empty())
                job.failure = write_file_whole(protocol_dir / std::string(name), bytes);
    });
    for (Judgement& job : judgements) {
        if (!job.failure.empty()) {
            err << "course check: " << job.failure << "\n";
            return exit_code::failed;
        }
        // Not judged, or judged with lines shifted: the teacher should look.
        if (job.row.marks.empty() || job.row.status != "hodnoceno")
            problems.push_back(text_of(matched.at(job.solution).files[0]->path) + ": " +
                               job.row.status);
        if (!job.row.marks.empty())
            ++judged;
        if (job.page)
            pages.push_back(std::move(*job.page));
    }
    // The judged rows into the places kept for them, in class order.
    std::size_t next_judgement = 0;
    for (GradeRow& row : rows)
        if (row.id.empty()) {
            row = std::move(judgements[next_judgement++].row);
            for (const auto& [label, mark] : row.marks) {
                per_label[label].second += 1;
                per_label[label].first += mark == "1" ? 1 : 0;
            }
            written.insert(row.id);
        }

    // Rows of an earlier gradebook that no student of now stands for.
    for (const GradeRow& row : earlier)
        if (written.insert(row.id).second)
            rows.push_back(row);

    if (const std::string failed = write_file_whole(gradebook_path, gradebook_bytes(rows, options.excel));
        !failed.empty()) {
        err << "course check: " << failed << "\n";
        return exit_code::failed;
    }

    const fs::path report_path = options.folder / std::string(class_report_name);
    if (const std::string failed = write_file_whole(report_path, class_report_html(rows, pages));
        !failed.empty()) {
        err << "course check: " << failed << "\n";
        return exit_code::failed;
    }

    for (const std::string& problem : problems)
        err << "course check: " << problem << "\n";
    out << "Hodnoceno listů: " << judged << ", problémů: " << problems.size() << "\n";
    out << "Úspěšnost po výsledcích:\n";
    for (const std::string& label : result_columns()) {
        const auto at = per_label.find(label);
        if (at == per_label.end() || at->second.second == 0)
            continue;
        char line[160];
        std::snprintf(line, sizeof line, "  %-18s %3zu z %3zu  %5.1f %%\n", label.c_str(),
                      at->second.first, at->second.second,
                      100.0 * static_cast<double>(at->second.first) /
                          static_cast<double>(at->second.second));
        out << line;
    }
    out << "Známky: " << text_of(gradebook_path) << "\n";
    out << "Přehled: " << text_of(report_path) << "\n";
    return exit_code::done;
}

}  // namespace zerizo::course

namespace zerizo::course {

int grades_course(const GradesOptions&, std::ostream&, std::ostream& err)
{
    err << "course grades: dosud nehotovo\n";
    return exit_code::failed;
}

int accept_submission(const AcceptOptions&, std::ostream&, std::ostream& err)
{
    err << "course accept: dosud nehotovo\n";
    return exit_code::failed;
}

}  // namespace zerizo::course
