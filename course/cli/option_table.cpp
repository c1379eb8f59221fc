/*
 * Holds the sub-commands with their parameters and switches as constant tables, and has a parser
 * and help writers that both walk those tables. Parsing settles the sub-command first, then a
 * request for help or the version, then the switches, and the plain arguments last, because a
 * switch can take the place of a parameter. Errors come back as Czech text in the result, and
 * printing is left to the caller. The names in parsed results are views into the constant tables,
 * so they outlive the arguments they were matched with.
 */
#include "course/cli/option_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "common/program_info.h"
#include "course/base/exit_codes.h"

namespace zerizo::course {

namespace {

// --- The table ---------------------------------------------------------

constexpr SwitchRule excel_switch{
    "--excel", "", "známky pro český Excel (středník, desetinná čárka)", "", ""};
// Shared by the tables of check and grades, like the other named switch constants, so both
// sub-commands take and describe it alike. When neither this nor --latest is given, the run passes
// on no rule and the class keeps its own.
constexpr SwitchRule best_switch{
    "--best", "",
    "započte studentovi nejlepší odevzdání místo posledního; třída si to pamatuje", "", ""};
constexpr SwitchRule latest_switch{
    "--latest", "", "započte studentovi poslední odevzdání (výchozí); třída si to pamatuje", "",
    ""};
constexpr SwitchRule student_feedback_switch{
    "--student-feedback", "",
    "rozbor.txt bez správných hodnot, jak jej dostanou studenti; třída si to pamatuje", "", ""};
constexpr SwitchRule teacher_feedback_switch{
    "--teacher-feedback", "",
    "rozbor.txt pro učitele, s hodnotami řešení (výchozí); třída si to pamatuje", "", ""};

// Switches that say the opposite of each other: never both at once.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> opposite_switches{{
    {"--best", "--latest"},
    {"--student-feedback", "--teacher-feedback"},
}};

constexpr SwitchRule due_switch{
    "--due", "TERMÍN",
    "termín odevzdání „RRRR-MM-DD HH:MM“, porovnaný s časem odevzdání v záznamu (čas položky "
    "ZIP nebo souboru; u souboru a položky s rozšířeným časem v UTC)",
    "", ""};
// "mark|ignore" is text for the usage line, not a list the parser checks; late_rule_of decides on
// the value during the run. Without --due, take_switches refuses this switch.
constexpr SwitchRule late_switch{
    "--late", "mark|ignore",
    "list po termínu: mark se počítá a je označen (implicitně), ignore se nepočítá a platí "
    "poslední list před termínem",
    "", "--due"};

constexpr std::array make_parameters{
    ParameterRule{"SEZNAM", Count::one, false,
                  "CSV (UTF-8, čárka nebo středník) se záhlavím, jak je vyváží výukový systém: "
                  "identifikátor (id, Username, ID number, Email address i česky), jméno (Full "
                  "name, nebo First name a Surname) a heslo (key, heslo, klíč; nepovinné)"},
    ParameterRule{"SLOŽKA", Count::optional, false, "složka kurzu, implicitně aktuální"},
};
constexpr std::array make_switches{
    SwitchRule{"--templates", "SLOŽKA",
               "složka se šablonami zerizo_1.txt až zerizo_3.txt a figure.png", "", ""},
    SwitchRule{"--accept-proposals", "", "vezme navržená hesla místo kolidujících a nepoužitelných",
               "", ""},
    SwitchRule{"--allow-changes", "", "dovolí vyřadit studenta nebo mu změnit heslo", "", ""},
};

// The names are also keys: run_course.cpp asks for the values by the same spelling, and
// --collection names SLOŽKA in its `replaces`. A name changed in one place alone would no longer
// match, and the parameter would look as if it had not been given.
constexpr std::array check_parameters{
    ParameterRule{"SLOŽKA", Count::one, false, "složka kurzu, kterou udělal course make"},
    ParameterRule{"ODEVZDANÉ", Count::one_or_more, false,
                  "soubory a složky s odevzdanými listy, stažený ZIP výukového systému a jeho "
                  "hodnoticí tabulka (CSV)"},
};
// --collection opens a second form of check that has no SLOŽKA, and --out belongs to that form
// alone. So "check --collection t.dat a.zip" gives a.zip to ODEVZDANÉ, while in "check kurz a.zip"
// the first argument is the course folder.
constexpr std::array check_switches{
    SwitchRule{"--collection", "SOUBOR",
               "sbírka zerizo_v.dat třídy, která si zadání dělala sama, místo složky kurzu",
               "SLOŽKA", ""},
    SwitchRule{"--out", "SLOŽKA",
               "kam zapsat záznam, protokoly a známky třídy se sbírkou (implicitně aktuální "
               "složka)",
               "", "--collection"},
    excel_switch,
    best_switch,
    latest_switch,
    student_feedback_switch,
    teacher_feedback_switch,
    SwitchRule{"--overwrite-teacher-grades", "",
               "zapíše do hodnoticí tabulky známky a komentáře course i tam, kde je učitel ve "
               "výukovém systému změnil",
               "", ""},
    due_switch,
    late_switch,
};

constexpr std::array grades_parameters{
    ParameterRule{"SLOŽKA", Count::one, false,
                  "složka kurzu, nebo složka, do které psal check třídy se sbírkou"},
};
constexpr std::array grades_switches{excel_switch,           best_switch,
                                      latest_switch,          student_feedback_switch,
                                      teacher_feedback_switch, due_switch,
                                      late_switch};

// ČÍSLO is marked as a whole number, so take_parameters refuses "0" or "abc" here, before
// number_of in run_course.cpp converts the text again.
constexpr std::array accept_parameters{
    ParameterRule{"SLOŽKA", Count::one, false, "složka kurzu"},
    ParameterRule{"ČÍSLO", Count::one, true, "pořadové číslo odevzdání v záznamu, od 1"},
};
constexpr std::array accept_switches{
    SwitchRule{"--replace", "",
               "uzná list i tehdy, když nahradí odevzdání, které se studentovi počítá teď", "",
               ""},
};

constexpr std::array choose_parameters{
    ParameterRule{"SLOŽKA", Count::one, false,
                  "složka kurzu, nebo složka, do které psal check třídy se sbírkou"},
    ParameterRule{"ČÍSLO", Count::one, true, "pořadové číslo odevzdání v záznamu, od 1"},
};

// The run takes the first value of HESLO without asking whether there is one; Count::one
// guarantees it, since a missing value is refused in parsing. SOUBOR may be left out, and the run
// then puts "-" in its place.
constexpr std::array solution_parameters{
    ParameterRule{"HESLO", Count::one, false, "heslo zadání (písmena a až z platí jako A až Z)"},
    ParameterRule{"SOUBOR", Count::optional, false,
                  "kam zapsat stránku (HTML, UTF-8); - nebo nic: na standardní výstup"},
};

// The rows hold spans over the arrays above, which live as long as the program, so pointers to a
// row stay valid too. A new row also needs a CommandId and a case in the switch of run_course.cpp.
// The empty braces stand for a sub-command without switches.
constexpr std::array commands{
    CommandRule{CommandId::make, "make", make_parameters, make_switches,
                "zadání všech studentů ze seznamu (CSV se sloupci id, name, key)"},
    CommandRule{CommandId::check, "check", check_parameters, check_switches,
                "odevzdané listy (soubory i složky) přiřadí studentům, opraví a zapíše známky"},
    CommandRule{CommandId::grades, "grades", grades_parameters, grades_switches,
                "známky, zprávu a protokoly znovu ze záznamu, bez čtení odevzdaných listů"},
    CommandRule{CommandId::accept, "accept", accept_parameters, accept_switches,
                "list se zadáním jiného studenta, než který ho odevzdal, započte tomu, čí je "
                "zadání"},
    CommandRule{CommandId::choose, "choose", choose_parameters, {},
                "ze dvou listů studenta odevzdaných v jedné kontrole (dva listy) vybere ten, "
                "který platí"},
    CommandRule{CommandId::solution, "solution", solution_parameters, {},
                "vzorové řešení zadání hesla jako stránka HTML"},
};

// --- Parsing -------------------------------------------------------------

bool is_switch(std::string_view arg)
{
    // A single dash is a plain argument, which lets "-" through as the SOUBOR of solution. A bare
    // "--" counts as a switch and is then refused as unknown.
    return arg.starts_with("--");
}

const SwitchRule* find_switch(const CommandRule& command, std::string_view name)
{
    // The whole text must match: "--due=2030-01-01" is an unknown switch, since a value comes only
    // as the next argument.
    for (const SwitchRule& rule : command.switches)
        if (rule.name == name)
            return &rule;
    return nullptr;
}

// Whether a given switch takes the place of the parameter.
bool replaced(const ParsedCommand& parsed, std::string_view parameter)
{
    // Reads the switches already taken, so it gives the right answer only after take_switches has
    // finished.
    for (const GivenSwitch& given : parsed.switches)
        if (const SwitchRule* rule = find_switch(*parsed.command, given.name);
            rule != nullptr && rule->replaces == parameter)
            return true;
    return false;
}

// The switches after the sub-command, checked and with their values; the
// other arguments into `plain`. Gives what is wrong, none when right.
Problem take_switches(std::span<const std::string> rest, ParsedCommand& parsed,
                      std::vector<std::string>& plain)
{
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        if (!is_switch(arg)) {
            plain.push_back(arg);
            continue;
        }
        // Looked up among this sub-command's switches only: --templates is known to make and
        // unknown to check.
        const SwitchRule* rule = find_switch(*parsed.command, arg);
        if (rule == nullptr)
            return "neznámý přepínač " + arg;
        if (has_switch(parsed, rule->name))
            return "přepínač " + arg + " je zadán dvakrát";
        std::string value;
        if (!rule->value.empty()) {
            // In "--due --late ignore" the value of --due is missing, and --late is not swallowed
            // as one. An empty argument does pass as a value.
            if (i + 1 >= rest.size() || is_switch(rest[i + 1]))
                return "přepínač " + arg + " potřebuje hodnotu: " + std::string(rule->value);
            // Steps over the value, so that the loop does not take it for a plain argument.
            value = rest[++i];
        }
        // Keeps the table's name, not `arg`: the stored name is a view and must not depend on the
        // caller's strings.
        parsed.switches.push_back({rule->name, value});
    }
    // Checked after the loop, when all switches are known, so their order on the command line
    // makes no difference.
    for (const auto& [one, other] : opposite_switches)
        if (has_switch(parsed, one) && has_switch(parsed, other))
            return "přepínače " + std::string(one) + " a " + std::string(other) +
                   " se vylučují";
    // Also after the loop, so "--late ignore --due ..." is as good as the other order.
    for (const GivenSwitch& given : parsed.switches) {
        const SwitchRule* rule = find_switch(*parsed.command, given.name);
        if (rule != nullptr && !rule->needs.empty() && !has_switch(parsed, rule->needs))
            return "přepínač " + std::string(rule->name) + " patří jen k " +
                   std::string(rule->needs);
    }
    return {};
}

// The plain arguments given to the parameters from the left. Gives what
// is wrong, none when right.
Problem take_parameters(const std::vector<std::string>& plain, ParsedCommand& parsed)
{
    // Index of the first plain argument not yet given out. It never passes plain.size(), because
    // each rule takes at most what is left, so the unsigned subtraction below cannot wrap.
    std::size_t next = 0;
    for (const ParameterRule& rule : parsed.command->parameters) {
        if (replaced(parsed, rule.name))
            continue;
        const std::size_t left = plain.size() - next;
        if (left == 0 && rule.count != Count::optional)
            return "chybí parametr " + std::string(rule.name);
        // With "kurz a.zip b.zip", SLOŽKA takes 1 of 3 and ODEVZDANÉ the remaining 2. An optional
        // parameter with nothing left takes 0. A rule placed after a one-or-more one would find
        // nothing.
        const std::size_t taken = rule.count == Count::one_or_more ? left : std::min<std::size_t>(left, 1);
        for (std::size_t i = 0; i < taken; ++i, ++next) {
            const std::string& value = plain[next];
            // Only a test: the value is stored as text, and whoever needs the number converts it
            // again.
            if (rule.whole_number && !whole_number_of(value))
                return std::string(rule.name) + " musí být celé číslo od 1, ne „" + value + "“";
            parsed.parameters.push_back({rule.name, value});
        }
    }
    // Names the first argument that no parameter took: for make with three plain arguments, the
    // third.
    if (next < plain.size())
        return "příliš mnoho parametrů: " + plain[next];
    return {};
}

// --- Help ----------------------------------------------------------------

// The width of UTF-8 text on a console: its characters, not its bytes.
std::size_t width_of(std::string_view text)
{
    // Counts the bytes that do not continue a character; in UTF-8 the continuing ones have the top
    // bits 10. "SLOŽKA" is 7 bytes but 6 wide, and padding by bytes would shift the help text
    // after it.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::string bracketed(std::string_view text)
{
    std::string result(1, '[');
    result += text;
    result += ']';
    return result;
}

std::string parameter_usage(const ParameterRule& rule)
{
    switch (rule.count) {
    case Count::one:
        return std::string(rule.name);
    case Count::optional:
        return bracketed(rule.name);
    case Count::one_or_more:
        return std::string(rule.name) + "...";
    }
    // Reached only by a value outside the enumeration; the cases above return for each of its
    // names.
    return std::string(rule.name);
}

std::string switch_label(const SwitchRule& rule)
{
    std::string label(rule.name);
    if (!rule.value.empty()) {
        label += ' ';
        label += rule.value;
    }
    return label;
}

// The switches that every form of the sub-command takes.
bool in_every_form(const CommandRule& command, const SwitchRule& rule)
{
    // A switch that replaces a parameter opens a form of its own, so it is no part of the common
    // switches.
    if (!rule.replaces.empty())
        return false;
    if (rule.needs.empty())
        return true;
    const SwitchRule* needed = find_switch(command, rule.needs);
    // --late needs --due, which replaces nothing, so it stands in every form. --out needs
    // --collection, which opens a form, so it is left out here and form_usage puts it right after
    // that switch. Only one step of `needs` is followed.
    return needed == nullptr || needed->replaces.empty();
}

// One form's usage: its opening switch (none for the plain form), the
// switches that need it, the parameters it keeps, the common switches.
std::string form_usage(const CommandRule& command, const SwitchRule* opening)
{
    // Word by word, each appended: g++ 12 sees a false overlap in a short
    // literal plus a string (-Wrestrict).
    std::string line = "course";
    const auto word = [&line](std::string_view text) {
        line += ' ';
        line += text;
    };
    word(command.name);
    // For check with --collection the line begins "course check --collection SOUBOR [--out SLOŽKA]
    // ODEVZDANÉ... [--excel]"; the opening switch has no brackets because it is what makes the
    // form.
    if (opening != nullptr) {
        word(switch_label(*opening));
        for (const SwitchRule& rule : command.switches)
            if (rule.needs == opening->name)
                word(bracketed(switch_label(rule)));
    }
    for (const ParameterRule& rule : command.parameters)
        if (opening == nullptr || rule.name != opening->replaces)
            word(parameter_usage(rule));
    for (const SwitchRule& rule : command.switches)
        if (in_every_form(command, rule))
            word(bracketed(switch_label(rule)));
    return line;
}

// "  LABEL   help" with the help in the column `column`.
std::string help_line(std::string_view label, std::string_view help, std::size_t column)
{
    std::string line = "  " + std::string(label);
    // The comparison comes before the subtraction, which is unsigned and would wrap for a label
    // wider than the column; such a label gets one space.
    line.append(column > width_of(line) ? column - width_of(line) : 1, ' ');
    line += help;
    line += '\n';
    return line;
}

}  // namespace

std::span<const CommandRule> command_table()
{
    return commands;
}

const CommandRule* find_command(std::string_view name)
{
    for (const CommandRule& command : commands)
        if (command.name == name)
            return &command;
    return nullptr;
}

ParseResult parse_command_line(const std::vector<std::string>& args)
{
    ParseResult result;
    ParsedCommand& parsed = result.parsed;
    // `command` stays null here, which makes the caller show the help of the whole program beside
    // the message.
    if (args.empty()) {
        result.error = "chybí příkaz";
        return result;
    }
    const std::string& first = args.front();
    // As the first argument either option decides alone, and what follows it is not looked at.
    if (first == help_option || first == version_option) {
        parsed.request = first == help_option ? Request::help : Request::version;
        return result;
    }
    parsed.command = find_command(first);
    if (parsed.command == nullptr) {
        result.error = (is_switch(first) ? "neznámý přepínač " : "neznámý příkaz ") + first;
        return result;
    }
    const std::span<const std::string> rest = std::span(args).subspan(1);
    // Runs before the switches are checked, so a mistake elsewhere does not hide the help. Help is
    // searched for first and wins when both are given, whatever their order.
    for (const Request request : {Request::help, Request::version}) {
        const std::string_view asking = request == Request::help ? help_option : version_option;
        if (std::find(rest.begin(), rest.end(), asking) != rest.end()) {
            parsed.request = request;
            return result;
        }
    }
    std::vector<std::string> plain;
    // The switches must come first: take_parameters skips a parameter that a given switch
    // replaces, and it works on the plain arguments sorted out here.
    result.error = take_switches(rest, parsed, plain);
    if (!result.error)
        result.error = take_parameters(plain, parsed);
    return result;
}

bool has_switch(const ParsedCommand& parsed, std::string_view name)
{
    return std::any_of(parsed.switches.begin(), parsed.switches.end(),
                       [name](const GivenSwitch& given) { return given.name == name; });
}

std::optional<std::string> switch_value(const ParsedCommand& parsed, std::string_view name)
{
    // At most one entry can match, as take_switches refuses a repeated switch. A switch without a
    // value gives an empty string, not none.
    for (const GivenSwitch& given : parsed.switches)
        if (given.name == name)
            return given.value;
    return std::nullopt;
}

std::vector<std::string> parameter_values(const ParsedCommand& parsed, std::string_view name)
{
    std::vector<std::string> values;
    for (const GivenParameter& given : parsed.parameters)
        if (given.name == name)
            values.push_back(given.value);
    return values;
}

std::optional<std::size_t> whole_number_of(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::size_t number = 0;
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::size_t>(c - '0');
        // Tests for overflow before it happens: number * 10 + digit fits exactly when number is at
        // most (most - digit) / 10. Were the largest value 255, 25 followed by 5 would pass (250 /
        // 10 = 25) and 25 followed by 6 would not (249 / 10 = 24).
        if (number > (most - digit) / 10)
            return std::nullopt;
        number = number * 10 + digit;
    }
    // Refuses "0" and "000", as numbering starts at 1; leading zeros before another digit are
    // fine, so "007" is 7.
    if (number == 0)
        return std::nullopt;
    return number;
}

std::vector<std::string> usage_lines(const CommandRule& command)
{
    // The plain form always comes first, followed by one line for each switch that replaces a
    // parameter: two lines for check, one for the other sub-commands.
    std::vector<std::string> lines{form_usage(command, nullptr)};
    for (const SwitchRule& rule : command.switches)
        if (!rule.replaces.empty())
            lines.push_back(form_usage(command, &rule));
    return lines;
}

std::string command_help(const CommandRule& command)
{
    std::string text;
    constexpr std::string_view heading = "Použití: ";
    for (const std::string& line : usage_lines(command)) {
        // Later forms are indented by the heading's width, 9 characters though 11 bytes, so each
        // "course" stands under the first.
        text += text.empty() ? std::string(heading) : std::string(width_of(heading), ' ');
        text += line + '\n';
    }
    text += "  " + std::string(command.help) + "\n\n";
    // One column serves parameters and switches alike. In check the longest label,
    // --overwrite-teacher-grades, has 26 characters, so the help starts after 30, and "  --excel",
    // 9 wide, gets 21 spaces.
    std::size_t column = 0;
    for (const ParameterRule& rule : command.parameters)
        column = std::max(column, width_of(rule.name));
    for (const SwitchRule& rule : command.switches)
        column = std::max(column, width_of(switch_label(rule)));
    column += 4;  // two before the label, two after the longest
    for (const ParameterRule& rule : command.parameters)
        text += help_line(rule.name, rule.help, column);
    for (const SwitchRule& rule : command.switches)
        text += help_line(switch_label(rule), rule.help, column);
    return text;
}

std::string program_help()
{
    std::string text = "Použití:\n";
    for (const CommandRule& command : commands) {
        for (const std::string& line : usage_lines(command))
            text += "  " + line + "\n";
        text += "      " + std::string(command.help) + "\n";
    }
    text += "  course " + std::string(help_option) + " | " + std::string(version_option) + "\n";
    text += "  course PŘÍKAZ " + std::string(help_option) + "\n";
    text += "      podrobnosti k jednomu příkazu\n";
    // The numbers come from the constants that the program returns, so this text follows a change
    // of them; the words beside them do not.
    text += "Návratové kódy: " + std::to_string(exit_code::done) + " hotovo, " +
            std::to_string(exit_code::usage) + " chybný příkaz, " +
            std::to_string(exit_code::refused) + " odmítnutý vstup, " +
            std::to_string(exit_code::failed) + " chyba souboru.\n";
    return text;
}

}  // namespace zerizo::course
