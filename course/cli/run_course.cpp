#include "course/cli/run_course.h"

#include <string_view>
#include <system_error>

#include "common/program_info.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/cli/data_folders.h"
#include "course/cli/internal_error.h"
#include "course/cli/solution_command.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// The path of the only value of a parameter, or `otherwise` when none.
fs::path parameter_path(const ParsedCommand& parsed, std::string_view name,
                        const fs::path& otherwise = {})
{
    const std::vector<std::string> values = parameter_values(parsed, name);
    return values.empty() ? otherwise : path_of(values.front());
}

// The path of a switch's value, or `otherwise` when it was not given.
fs::path switch_path(const ParsedCommand& parsed, std::string_view name,
                     const fs::path& otherwise = {})
{
    const std::optional<std::string> value = switch_value(parsed, name);
    return value ? path_of(*value) : otherwise;
}

// The rule that a switch names; none keeps the class's own.
std::optional<CountingRule> counting_rule_of(const ParsedCommand& parsed)
{
    if (has_switch(parsed, "--best"))
        return CountingRule::best;
    if (has_switch(parsed, "--latest"))
        return CountingRule::latest;
    return std::nullopt;
}

// The form of rozbor.txt that a switch names (true: the students'); none
// keeps the class's own.
std::optional<bool> student_feedback_of(const ParsedCommand& parsed)
{
    if (has_switch(parsed, "--student-feedback"))
        return true;
    if (has_switch(parsed, "--teacher-feedback"))
        return false;
    return std::nullopt;
}

// The number of the parameter ČÍSLO, 0 when none.
std::size_t number_of(const ParsedCommand& parsed)
{
    const std::vector<std::string> number = parameter_values(parsed, "ČÍSLO");
    return number.empty() ? 0 : whole_number_of(number.front()).value_or(0);
}

// The due date of the command line, when one is given; `problem` says
// what is wrong with it.
std::optional<DueDate> due_of(const ParsedCommand& parsed, std::string& problem)
{
    const std::optional<std::string> given = switch_value(parsed, "--due");
    if (!given)
        return std::nullopt;
    const std::optional<std::string> time = due_time_of(*given);
    if (!time) {
        problem = "termín --due musí být datum a čas „RRRR-MM-DD HH:MM“, ne „" + *given + "“";
        return std::nullopt;
    }
    const std::optional<std::string> rule = switch_value(parsed, "--late");
    const std::optional<LateRule> late = late_rule_of(rule.value_or("mark"));
    if (!late) {
        problem = "--late bere mark nebo ignore, ne „" + *rule + "“";
        return std::nullopt;
    }
    return DueDate{*time, *late};
}

// Text written to `out`: the help or the version line.
int print(std::ostream& out, std::ostream& err, const std::string& text)
{
    out << text;
    out.flush();
    if (!out) {
        err << "course: nelze zapsat na standardní výstup\n";
        return exit_code::failed;
    }
    return exit_code::done;
}

// The folder of the templates of a make: --templates, or else the first
// data folder of the installation that holds them; none, told on `err`,
// when none does.
std::optional<fs::path> make_templates(const ParsedCommand& parsed, const std::string& program,
                                       std::ostream& err)
{
    if (has_switch(parsed, "--templates"))
        return switch_path(parsed, "--templates");
    return default_templates(program, err);
}

int run(const ParsedCommand& parsed, const std::string& program, std::ostream& out,
        std::ostream& err)
{
    std::string wrong;
    due_of(parsed, wrong);
    if (!wrong.empty()) {
        err << "course: " << wrong << "\n" << command_help(*parsed.command);
        return exit_code::usage;
    }
    // Every sub-command of the table has its case: a compiler warns of one
    // left out.
    switch (parsed.command->id) {
    case CommandId::make: {
        const std::optional<fs::path> templates = make_templates(parsed, program, err);
        if (!templates)
            return exit_code::failed;
        return make_course(make_options_of(parsed, *templates), out, err);
    }
    case CommandId::check:
        return check_course(check_options_of(parsed), out, err);
    case CommandId::grades:
        return grades_course(grades_options_of(parsed), out, err);
    case CommandId::accept:
        return accept_submission(accept_options_of(parsed), out, err);
    case CommandId::choose:
        return choose_submission(choose_options_of(parsed), out, err);
    case CommandId::solution:
        return solution_command(parameter_values(parsed, "HESLO").front(),
                                parameter_path(parsed, "SOUBOR", "-"), out, err);
    }
    // No value of CommandId is left: this is a fault of this program, not
    // of the command line.
    err << "course: příkaz " << parsed.command->name << " není v tomto programu proveden\n";
    return exit_code::failed;
}

}  // namespace

std::optional<fs::path> default_templates(const std::string& program, std::ostream& err)
{
    const std::vector<fs::path> folders = data_folders(program);
    std::optional<fs::path> found = first_data_folder(folders);
    if (!found)
        err << "course make: " << no_data_folder(folders) << "\n";
    return found;
}

MakeOptions make_options_of(const ParsedCommand& parsed, const fs::path& templates)
{
    MakeOptions options;
    options.roster = parameter_path(parsed, "SEZNAM");
    options.folder = parameter_path(parsed, "SLOŽKA", ".");
    options.templates =
        has_switch(parsed, "--templates") ? switch_path(parsed, "--templates") : templates;
    options.accept_proposals = has_switch(parsed, "--accept-proposals");
    options.allow_changes = has_switch(parsed, "--allow-changes");
    return options;
}

CheckOptions check_options_of(const ParsedCommand& parsed)
{
    CheckOptions options;
    options.collection = switch_path(parsed, "--collection");
    // With a collection the record and the gradebook go to --out, or here.
    options.folder = options.collection.empty() ? parameter_path(parsed, "SLOŽKA")
                                                : switch_path(parsed, "--out", ".");
    for (const std::string& returned : parameter_values(parsed, "ODEVZDANÉ"))
        options.returned.push_back(path_of(returned));
    options.excel = has_switch(parsed, "--excel");
    options.rule = counting_rule_of(parsed);
    options.student_feedback = student_feedback_of(parsed);
    options.overwrite_teacher_grades = has_switch(parsed, "--overwrite-teacher-grades");
    std::string wrong;
    options.due = due_of(parsed, wrong);
    return options;
}

GradesOptions grades_options_of(const ParsedCommand& parsed)
{
    GradesOptions options;
    options.folder = parameter_path(parsed, "SLOŽKA");
    options.excel = has_switch(parsed, "--excel");
    options.rule = counting_rule_of(parsed);
    options.student_feedback = student_feedback_of(parsed);
    std::string wrong;
    options.due = due_of(parsed, wrong);
    return options;
}

AcceptOptions accept_options_of(const ParsedCommand& parsed)
{
    AcceptOptions options;
    options.folder = parameter_path(parsed, "SLOŽKA");
    options.submission = number_of(parsed);
    options.replace = has_switch(parsed, "--replace");
    return options;
}

ChooseOptions choose_options_of(const ParsedCommand& parsed)
{
    ChooseOptions options;
    options.folder = parameter_path(parsed, "SLOŽKA");
    options.submission = number_of(parsed);
    return options;
}

namespace {

int run_line(const std::vector<std::string>& args, const std::string& program, std::ostream& out,
             std::ostream& err)
{
    const ParseResult result = parse_command_line(args);
    const ParsedCommand& parsed = result.parsed;
    const std::string help =
        parsed.command != nullptr ? command_help(*parsed.command) : program_help();
    if (result.error) {
        err << "course: " << *result.error << "\n" << help;
        err.flush();
        return exit_code::usage;
    }
    switch (parsed.request) {
    case Request::help:
        return print(out, err, help);
    case Request::version:
        return print(out, err, version_text(ProgramInfo{"course", help}));
    case Request::run:
        break;
    }
    // The parser gives a run only with a sub-command; this keeps it so.
    if (parsed.command == nullptr) {
        err << "course: chybí příkaz\n" << help;
        return exit_code::usage;
    }
    return run(parsed, program, out, err);
}

}  // namespace

int run_course(const std::vector<std::string>& args, const std::string& program,
               std::ostream& out, std::ostream& err)
{
    // The last catch: whatever escapes a sub-command (a lack of memory, a
    // thread that cannot start) ends the run with a message and the exit
    // code of a failure, not an abort.
    try {
        return run_line(args, program, out, err);
    } catch (...) {
        return internal_error(err);
    }
}

}  // namespace zerizo::course
