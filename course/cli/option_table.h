// The command line of the course program as one table: every sub-command
// with its parameters and switches and a line of help for each. The parser
// and the --help texts are both driven by it, so what the program takes and
// what it says it takes cannot part; the run picks a sub-command's work by
// its CommandId in the table, not by its name.
//
// Invariants of the table: a sub-command's optional or one-or-more
// parameter is its last one (the parameters are taken from the left); a
// switch's value name is empty exactly when the switch takes no value; a
// switch that stands for a parameter (`replaces`) opens another form of its
// sub-command, and a switch that `needs` another belongs to that form only.
#ifndef ZERIZO_COURSE_CLI_OPTION_TABLE_H
#define ZERIZO_COURSE_CLI_OPTION_TABLE_H

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/problem.h"

namespace zerizo::course {

// How many values a parameter takes.
enum class Count {
    one,
    optional,     // none or one
    one_or_more,  // all that are left, at least one
};

struct ParameterRule {
    std::string_view name;  // Czech, in capitals: SEZNAM
    Count count = Count::one;
    bool whole_number = false;  // a whole number from 1
    std::string_view help;
};

struct SwitchRule {
    std::string_view name;   // with its dashes: --templates
    std::string_view value;  // the Czech name of its value; empty for a switch alone
    std::string_view help;
    // The parameter that this switch takes the place of: with the switch
    // the sub-command has no such parameter.
    std::string_view replaces;
    // The switch without which this one is refused.
    std::string_view needs;
};

// The sub-commands, one a row of the table: a run picks its work by this,
// and the name stands in the table alone.
enum class CommandId { make, check, grades, accept, choose, solution };

struct CommandRule {
    CommandId id;
    std::string_view name;
    std::span<const ParameterRule> parameters;
    std::span<const SwitchRule> switches;
    std::string_view help;
};

// Every sub-command, in the order of the help.
std::span<const CommandRule> command_table();

// The sub-command of that name, or null.
const CommandRule* find_command(std::string_view name);

// What the command line asks for.
enum class Request {
    run,      // the sub-command
    help,     // its help, or the whole program's when there is no sub-command
    version,  // the version line
};

struct GivenParameter {
    std::string_view name;  // the parameter's name in the table
    std::string value;
};

struct GivenSwitch {
    std::string_view name;  // the switch's name in the table
    std::string value;      // empty for a switch alone
};

struct ParsedCommand {
    Request request = Request::run;
    // The sub-command; null for the whole program's help or version, and
    // for an error before a known sub-command.
    const CommandRule* command = nullptr;
    std::vector<GivenParameter> parameters;  // in the order of the command line
    std::vector<GivenSwitch> switches;       // in the order of the command line
};

struct ParseResult {
    ParsedCommand parsed;
    // Why the command line is refused, in Czech for a person; none when it
    // is right. On an error `parsed.command` is the sub-command whose usage
    // belongs beside the message.
    Problem error;
};

// The command line without the program's name, checked against the table.
// "--help" anywhere after a known sub-command asks for its help, and
// "--version" for the version line, whatever else is wrong; a value of a
// switch that begins with "--" counts as missing.
[[nodiscard]] ParseResult parse_command_line(const std::vector<std::string>& args);

// Whether the switch was given.
bool has_switch(const ParsedCommand& parsed, std::string_view name);

// The value of the switch, none when it was not given.
std::optional<std::string> switch_value(const ParsedCommand& parsed, std::string_view name);

// The values given for the parameter, in order; empty when none.
std::vector<std::string> parameter_values(const ParsedCommand& parsed, std::string_view name);

// A whole number from 1 written in decimal digits only, none for any other
// text and for one too large for std::size_t.
std::optional<std::size_t> whole_number_of(std::string_view text);

// The usage lines of the sub-command, each "course NAME ..." with its
// parameters and switches; one line for each form.
std::vector<std::string> usage_lines(const CommandRule& command);

// The help of one sub-command: its usage, what it does, and a line for
// each parameter and switch.
std::string command_help(const CommandRule& command);

// The help of the whole program: the usage of every sub-command with what
// it does, --help and --version, and the exit codes.
std::string program_help();

}  // namespace zerizo::course

#endif
