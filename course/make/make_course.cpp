#include "course/make/make_course.h"

#include <fstream>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/file_facts.h"
#include "common/output_file.h"
#include "course/base/course_lock.h"
#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/make/key_words.h"
#include "course/base/parallel.h"
#include "course/make/roster.h"
#include "course/base/safe_name.h"
#include "course/base/text_encoding.h"
#include "course/pages/worked_solution.h"
#include "generator/generator.h"
#include "generator/output/output_file.h"
#include "generator/random_generator.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// One student of the roster as the course will hold him, and what to do.
struct Planned {
    CourseStudent student;
    bool make = false;  // a new assignment: files and collections
};

struct Plan {
    std::vector<Planned> students;  // in roster order
    std::vector<std::string> refusals;
    std::vector<std::string> notes;
    bool table_changes = false;  // course.csv must be written anew
};

std::string line_of(const RosterLine& line)
{
    return "řádek " + std::to_string(line.line);
}

// The roster gives the student the key word he has: the same as last time,
// none (he keeps his), or the one he got for it.
bool unchanged_key(const RosterLine& line, const CourseStudent& student)
{
    return line.key.empty() || line.key == student.roster_key ||
           key_word_as_used(line.key) == student.key;
}

Plan plan_course(const Roster& roster, const std::vector<CourseStudent>& existing,
                 const MakeOptions& options)
{
    Plan plan;
    std::map<std::string, const CourseStudent*> by_id;
    for (const CourseStudent& s : existing)
        by_id[s.id] = &s;

    // The values of students who keep their assignment are taken first:
    // nobody new may get them.
    std::map<std::uint16_t, std::string> owner;  // value -> who has it, for a person
    std::set<std::string> in_roster;
    for (const RosterLine& line : roster.lines) {
        in_roster.insert(line.id);
        const auto found = by_id.find(line.id);
        if (found != by_id.end() && unchanged_key(line, *found->second))
            owner[found->second->value] = "student „" + line.id + "“ (" + line_of(line) + ")";
    }
    // Every value that the course has given stays taken: the collections
    // hold it, also for a student who leaves or changes his key word.
    for (const CourseStudent& s : existing) {
        owner.emplace(s.value, "student „" + s.id + "“ (course.csv)");
        if (in_roster.count(s.id) == 0) {
            if (!options.allow_changes)
                plan.refusals.push_back("student „" + s.id +
                                        "“ má zadání, ale v seznamu už není (--allow-changes "
                                        "jej z kurzu vyřadí; sbírky jej podrží)");
            plan.table_changes = true;
        }
    }

    std::set<std::string> folders;
    for (const CourseStudent& s : existing)
        folders.insert(ascii_lower(s.folder));

    const auto taken = [&] {
        std::set<std::uint16_t> values;
        for (const auto& [value, who] : owner)
            values.insert(value);
        return values;
    };

    for (const RosterLine& line : roster.lines) {
        Planned p;
        const auto found = by_id.find(line.id);
        if (found != by_id.end()) {
            p.student = *found->second;
            if (p.student.name != line.name) {
                p.student.name = line.name;
                plan.table_changes = true;
            }
            if (unchanged_key(line, p.student)) {
                plan.students.push_back(std::move(p));
                continue;
            }
            if (!options.allow_changes) {
                plan.refusals.push_back(line_of(line) + ": student „" + line.id +
                                        "“ už má zadání s heslem " + p.student.key +
                                        "; nové heslo " + line.key +
                                        " by mu dalo jiné (--allow-changes je vezme)");
                plan.students.push_back(std::move(p));
                continue;
            }
            plan.table_changes = true;
        } else {
            p.student.id = line.id;
            p.student.name = line.name;
            p.student.folder = unique_safe_name(line.id, folders);
        }
        p.make = true;
        p.student.roster_key = line.key;

        // The key word: the roster's, or one proposed from the identifier.
        std::string key = line.key;
        std::string problem;
        if (key.empty()) {
            key = proposed_key_word(line.id, taken());
            plan.notes.push_back(line_of(line) + ": student „" + line.id +
                                 "“ nemá heslo; navrženo " + key);
        } else if (const std::string fault = key_word_fault(key); !fault.empty()) {
            problem = line_of(line) + ": " + fault;
        } else {
            const auto collision = owner.find(*key_word_value(key_word_as_used(key)));
            if (collision != owner.end())
                problem = line_of(line) + ": heslo " + key + " dává stejné zadání jako " +
                          collision->second;
        }
        if (key.empty()) {
            plan.refusals.push_back(line_of(line) + ": pro studenta „" + line.id +
                                    "“ se nenašlo volné heslo; dejte mu je v seznamu");
            plan.students.push_back(std::move(p));
            continue;
        }
        if (!problem.empty()) {
            const std::string proposal = proposed_key_word(key, taken());
            if (proposal.empty()) {
                plan.refusals.push_back(problem.append("; volné heslo se nenašlo"));
                plan.students.push_back(std::move(p));
                continue;
            }
            if (options.accept_proposals) {
                plan.notes.push_back(problem.append("; použito navržené heslo ").append(proposal));
                key = proposal;
            } else {
                plan.refusals.push_back(problem.append("; navrhuji ").append(proposal));
                key = proposal;  // so that later lines are checked against it
            }
        }
        p.student.key = key_word_as_used(key);
        p.student.value = *key_word_value(p.student.key);
        p.student.variant = variant_number(RandomGenerator().choose_variant(p.student.value));
        owner[p.student.value] = "student „" + line.id + "“ (" + line_of(line) + ")";
        plan.students.push_back(std::move(p));
    }
    return plan;
}

bool ends_with(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The bytes at the end of a file, at most `count` of them; empty when it
// does not exist.
std::string file_tail(const fs::path& path, std::size_t count)
{
    const std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes)
        return {};
    return bytes->size() > count ? bytes->substr(bytes->size() - count) : *bytes;
}

}  // namespace

int make_course(const MakeOptions& options, std::ostream& out, std::ostream& err)
{
    const CourseLock lock(options.folder);
    if (!lock.problem().empty()) {
        err << "course make: " << lock.problem() << "\n";
        return exit_code::failed;
    }
    const std::optional<std::string> roster_bytes = read_whole_file(options.roster);
    if (!roster_bytes) {
        err << "course make: seznam studentů " << text_of(options.roster)
            << " nelze přečíst\n";
        return exit_code::failed;
    }
    const Roster roster = read_roster(*roster_bytes);
    for (const std::string& problem : roster.problems)
        err << "course make: " << text_of(options.roster) << ", " << problem << "\n";
    if (!roster.problems.empty())
        return exit_code::refused;

    const fs::path table_path = options.folder / course_table_name;
    std::vector<CourseStudent> existing;
    if (fs::exists(table_path)) {
        const std::optional<std::string> bytes = read_whole_file(table_path);
        if (!bytes) {
            err << "course make: " << text_of(table_path) << " nelze přečíst\n";
            return exit_code::failed;
        }
        CourseTable table = read_course_table(*bytes);
        for (const std::string& problem : table.problems)
            err << "course make: " << problem << "\n";
        if (!table.problems.empty())
            return exit_code::refused;
        existing = std::move(table.students);
    }

    Plan plan = plan_course(roster, existing, options);
    for (const std::string& note : plan.notes)
        err << "course make: " << text_of(options.roster) << ", " << note << "\n";
    for (const std::string& refusal : plan.refusals)
        err << "course make: " << text_of(options.roster) << ", " << refusal << "\n";
    if (!plan.refusals.empty()) {
        err << "course make: seznam odmítnut, nic nebylo zapsáno (--accept-proposals vezme "
               "navržená hesla)\n";
        return exit_code::refused;
    }

    std::array<std::string, 3> templates;
    for (std::size_t v = 0; v < templates.size(); ++v) {
        const fs::path path = options.templates / std::string(file_name::templates[v]);
        std::optional<std::string> bytes = read_whole_file(path);
        if (!bytes) {
            err << "course make: šablona " << text_of(path) << " nelze přečíst\n";
            return exit_code::failed;
        }
        templates[v] = std::move(*bytes);
    }
    const std::optional<std::string> figure = read_whole_file(options.templates / "figure.png");
    if (!figure)
        err << "course make: obrázek " << text_of(options.templates / "figure.png")
            << " chybí; listy budou bez něj\n";

    // Both collections stay open, under their locks, for the whole class:
    // a generator run that shares them waits, and the blocks of the class
    // follow one another as one run per student would leave them.
    const std::string sheet_log = text_of(options.folder / std::string(file_name::sheet_log));
    const std::string solution_log =
        text_of(options.folder / std::string(file_name::solution_log));
    OutputFile sheets;
    OutputFile solutions;
    bool first_new = true;
    std::size_t made = 0;
    std::size_t kept = 0;
    // Every student's own files first, on every core: they touch only his
    // folders. What goes into the shared collections is kept for the
    // second pass, which adds it in roster order.
    struct Made {
        std::string problem;
        std::string sheet;  // for zerizo_z.txt, when the student is new
        std::string block;  // for zerizo_v.dat
    };
    std::vector<Made> made_files(plan.students.size());
    for_each_index(plan.students.size(), [&](std::size_t i) {
        const Planned& p = plan.students[i];
        const CourseStudent& s = p.student;
        Made& m = made_files[i];
        Assignment a;
        if (const Outcome stop = make_assignment(s.value, a)) {
            m.problem = "zadání studenta „" + s.id + "“ nelze spočítat (chyba " +
                        std::to_string(stop->code) + ")";
            return;
        }
        const fs::path student_dir = options.folder / students_folder / s.folder;
        const fs::path solution_dir = options.folder / solutions_folder / s.folder;
        const fs::path sheet_path = student_dir / std::string(file_name::sheet);
        const fs::path page_path = solution_dir / std::string(worked_solution_name);
        if (!p.make && fs::exists(sheet_path)) {
            // A course made before the worked solutions were written gets
            // them now; an existing one is left as it is.
            if (fs::exists(solution_dir) && !fs::exists(page_path))
                m.problem = write_file_whole(page_path, worked_solution_page(a, s.key));
            return;
        }
        std::string sheet = text_report_bytes(a, templates[variant_number(a.variant) - 1]);
        std::error_code failure;
        fs::create_directories(student_dir, failure);
        fs::create_directories(solution_dir, failure);
        m.problem = write_file_whole(sheet_path, sheet);
        if (m.problem.empty() && figure)
            m.problem = write_file_whole(student_dir / "figure.png", *figure);
        if (m.problem.empty())
            m.problem = write_file_whole(solution_dir / std::string(file_name::solution),
                                         data_file_bytes(a, OpenMode::create));
        if (m.problem.empty())
            m.problem = write_file_whole(page_path, worked_solution_page(a, s.key));
        if (p.make) {
            m.sheet = std::move(sheet);
            m.block = data_file_bytes(a, OpenMode::append_or_create);
        }
    });

    std::ofstream table_rows;
    for (std::size_t i = 0; i < plan.students.size(); ++i) {
        const Planned& p = plan.students[i];
        Made& m = made_files[i];
        if (!m.problem.empty()) {
            err << "course make: " << m.problem << "\n";
            return exit_code::failed;
        }
        if (!p.make) {
            ++kept;
            continue;
        }
        bool add_sheet = true;
        bool add_solution = true;
        if (first_new) {
            for (auto [file, path] : {std::pair{&sheets, &sheet_log}, {&solutions, &solution_log}})
                if (const Outcome stop = open_append_or_create(*file, *path, place::report_open)) {
                    err << "course make: sbírku " << *path << " nelze otevřít (chyba "
                        << stop->code << ")\n";
                    return exit_code::failed;
                }
            // A run stopped between the collections and course.csv left
            // this student's blocks at their ends already.
            add_sheet = !ends_with(file_tail(sheet_log, m.sheet.size()), m.sheet);
            add_solution = !ends_with(file_tail(solution_log, m.block.size()), m.block);
            first_new = false;
            const bool fresh = !fs::exists(table_path);
            table_rows.open(table_path, std::ios::binary | std::ios::app);
            if (fresh)
                table_rows << course_table_header();
        }
        if ((add_sheet && sheets.write_all(m.sheet) != 0) ||
            (add_solution && solutions.write_all(m.block) != 0)) {
            err << "course make: do sbírek ve složce " << text_of(options.folder)
                << " nelze zapisovat\n";
            return exit_code::failed;
        }
        // The row goes in at once, so that a stopped run knows the student
        // on the next; a later row of an identifier takes the place of an
        // earlier one.
        table_rows << course_table_row(p.student) << std::flush;
        if (!table_rows) {
            err << "course make: do " << text_of(table_path) << " nelze zapisovat\n";
            return exit_code::failed;
        }
        ++made;
    }
    table_rows.close();
    if (sheets.close() != 0 || solutions.close() != 0) {
        err << "course make: sbírky ve složce " << text_of(options.folder)
            << " nelze uzavřít\n";
        return exit_code::failed;
    }
    if (plan.table_changes || !fs::exists(table_path)) {
        // The table of the roster as it now is: in its order, without the
        // students who left.
        std::string table = course_table_header();
        for (const Planned& p : plan.students)
            table += course_table_row(p.student);
        if (const std::string failed = write_file_whole(table_path, table); !failed.empty()) {
            err << "course make: " << failed << "\n";
            return exit_code::failed;
        }
    }
    out << "Nových zadání: " << made << ", beze změny: " << kept << ", studentů v kurzu: "
        << plan.students.size() << "\n";
    return exit_code::done;
}

}  // namespace zerizo::course
