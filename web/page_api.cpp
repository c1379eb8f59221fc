// The functions that the page zerizo.html calls in its WebAssembly module:
// the generator's and the checker's own code over bytes, with the three
// templates built in, so that a browser gives the very bytes of the native
// programs.
//
// The script hands its bytes over in one input buffer (page_input) and
// takes what a call made from numbered output slots (page_output,
// page_output_size). Texts for the page itself (descriptions, feedback)
// are UTF-8, descriptions as JSON; the files are the programs' 8-bit bytes
// unchanged. The values that cross (what a call returns, the slots, the
// files of a run) are named in page_contract.h, which the script reads too.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checker/check_texts.h"
#include "checker/line_value.h"
#include "checker/number_reader.h"
#include "common/file_facts.h"
#include "course/base/text_encoding.h"
#include "course/sheet/feedback.h"
#include "course/sheet/sheet_judgement.h"
#include "generator/generator.h"
#include "generator/inputs.h"
#include "generator/random_generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"
#include "generator/output/report_reading.h"
#include "web/page_contract.h"
#include "web/page_templates.h"

namespace zerizo::page {

namespace {

static_assert(script_value(Limit::key_bytes) == max_text_length,
              "the script refuses a key word longer than the generator takes");
static_assert(script_value(Limit::key_values) == 1 << 15, "a key word gives a 15-bit value");

constexpr auto slot_count = static_cast<std::size_t>(script_value(Limit::slots));

struct State {
    std::string input;
    std::array<std::string, slot_count> output;
    std::optional<Assignment> assignment;
    std::string sheet;  // the assignment's zerizo_s.txt
    std::uint16_t value = 0;
};

State& state()
{
    static State s;
    return s;
}

void put(Slot slot, std::string bytes)
{
    state().output.at(static_cast<std::size_t>(script_value(slot))) = std::move(bytes);
}

// A UTF-8 text as a JSON string, quotes included.
std::string json_text(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);
            out += escaped.data();
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

// An 8-bit text of the generator's files as a JSON string.
std::string json_8bit(std::string_view text)
{
    return json_text(course::display_line(text));
}

void add_lines(std::string& json, std::string_view name, std::span<const QuantityLine> lines,
               const Assignment* values)
{
    json += ",\"";
    json += name;
    json += "\":[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0)
            json += ',';
        json += "{\"label\":";
        json += json_8bit(lines[i].label);
        json += ",\"unit\":";
        json += json_8bit(lines[i].unit);
        if (values != nullptr) {
            json += ",\"number\":";
            json += json_8bit(format_number(values->*lines[i].field));
        }
        json += '}';
    }
    json += ']';
}

// The assignment as the page shows it: the key-word value, the variant,
// the inputs with their numbers as the sheet prints them, and the results
// asked for, each with its label and unit.
std::string description(const Assignment& a, std::uint16_t value)
{
    std::string json = "{\"value\":";
    json += std::to_string(value);
    json += ",\"variant\":";
    json += std::to_string(variant_number(a.variant));
    const std::array<QuantityLine, 5> inputs = input_lines(a.variant);
    add_lines(json, "inputs", inputs, &a);
    add_lines(json, "results", result_lines(a.variant), nullptr);
    json += '}';
    return json;
}

std::string_view template_of(const Assignment& a)
{
    return templates().at(variant_number(a.variant) - 1);
}

// The bytes of file `which` of one run into an empty folder, in the order
// the generator writes them: zerizo_s.txt, zerizo_z.txt, zerizo_st.txt,
// zerizo_u.dat, zerizo_v.dat, zerizo_uc.dat. A collection made anew holds
// the block of its first run.
std::string run_file(const Assignment& a, RunFile which)
{
    switch (which) {
    case RunFile::sheet:
    case RunFile::sheets:
    case RunFile::sheet_copy:
        return text_report_bytes(a, template_of(a));
    case RunFile::solutions:
        return data_file_bytes(a, OpenMode::append_or_create);
    case RunFile::solution:
    case RunFile::solution_copy:
        break;
    }
    return data_file_bytes(a, OpenMode::create);
}

// The typed answer as it goes into the sheet, from the script's UTF-8:
// without blanks at either end and without line ends (a sheet line holds
// one line); every character below 256 as its byte and any other as "?",
// as an editor saving 8-bit text would write it. A byte that begins no
// well-formed sequence, which the script's encoder never gives, is a "?"
// too.
std::string answer_bytes(std::string_view typed)
{
    std::string bytes;
    std::size_t at = 0;
    while (at < typed.size()) {
        const long code = course::utf8_code_point(typed, at);
        if (code == '\r' || code == '\n')
            continue;
        bytes += code >= 0 && code < 256 ? static_cast<char>(code) : '?';
    }
    const std::size_t begin = bytes.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const std::size_t end = bytes.find_last_not_of(" \t");
    return bytes.substr(begin, end - begin + 1);
}

// A blank-field line of the sheet with `answer` written into its field:
// the number right behind the "=", over the twelve blanks of the field,
// and at least one blank left in front of the unit. An empty answer leaves
// the line as it is.
std::string filled_line(std::string_view blank_line, std::string_view answer)
{
    const std::size_t equals = blank_line.find('=');
    if (answer.empty() || equals == std::string_view::npos)
        return std::string(blank_line);
    constexpr std::size_t field = 12;
    const std::string_view behind = blank_line.substr(equals + 1);
    std::string line(blank_line.substr(0, equals + 1));
    line += answer;
    line.append(answer.size() < field ? field + 1 - answer.size() : 1, ' ');
    line += behind.substr(std::min(behind.size(), field + 1));
    return line;
}

// The lines of a text split at `end`; a last line without it counts.
std::vector<std::string_view> split_lines(std::string_view text, std::string_view end)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t found = text.find(end, at);
        if (found == std::string_view::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, found - at));
        at = found + end.size();
    }
    return lines;
}

// The sheet with the answers (one a line of `answers`, in the order of the
// results) written into its fields; every other byte as the generator
// wrote it.
std::string filled_sheet(std::string_view sheet, std::string_view answers)
{
    const std::vector<std::string_view> typed = split_lines(answers, "\n");
    std::string out;
    out.reserve(sheet.size() + answers.size());
    std::size_t result = 0;
    bool in_results = false;
    for (const std::string_view line : split_lines(sheet, "\r\n")) {
        if (is_marker_line(line)) {
            out += line;
            in_results = !in_results;
        } else if (in_results) {
            out += filled_line(line, result < typed.size() ? answer_bytes(typed[result])
                                                           : std::string());
            ++result;
        } else {
            out += line;
        }
        out += "\r\n";
    }
    return out;
}

// The blank-field line of result `index` of the sheet.
std::string result_line(std::string_view sheet, std::size_t index)
{
    bool in_results = false;
    std::size_t result = 0;
    for (const std::string_view line : split_lines(sheet, "\r\n")) {
        if (is_marker_line(line)) {
            if (in_results)
                break;
            in_results = true;
        } else if (in_results && result++ == index) {
            return std::string(line);
        }
    }
    return {};
}

// The five inputs that key-word value `v` draws, without the field
// solution that make_assignment computes behind them: the same draws from
// the same seed, so the same numbers.
struct DrawnInputs {
    Variant variant{};
    std::array<double, 5> values{};
};

DrawnInputs drawn_inputs(std::uint16_t v)
{
    RandomGenerator generator;
    Assignment a;
    a.variant = generator.choose_variant(v);
    generator.reset_generator(v);
    draw_inputs(generator, a);
    DrawnInputs drawn;
    drawn.variant = a.variant;
    const std::array<QuantityLine, 5> lines = input_lines(a.variant);
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawn.values.at(i) = a.*lines.at(i).field;
    return drawn;
}

// The inputs of every key-word value, drawn a part at a time
// (page_index_inputs), so that the page draws them in steps that never
// hold the browser up; a search before they are all drawn draws the
// values it needs itself (inputs_for_search).
std::vector<DrawnInputs>& input_index()
{
    static std::vector<DrawnInputs> drawn;
    return drawn;
}

constexpr auto value_count = static_cast<std::uint32_t>(script_value(Limit::key_values));

std::size_t index_inputs(std::size_t count)
{
    std::vector<DrawnInputs>& drawn = input_index();
    if (drawn.capacity() < value_count)
        drawn.reserve(value_count);
    for (std::size_t n = 0; n < count && drawn.size() < value_count; ++n)
        drawn.push_back(drawn_inputs(static_cast<std::uint16_t>(drawn.size())));
    return drawn.size();
}

// The variant of key-word value `v`: its first draw, no input drawn.
Variant variant_of(std::uint16_t v)
{
    RandomGenerator generator;
    return generator.choose_variant(v);
}

// The inputs of value `v` for a search of a sheet of `variant` (of any
// when there is none), none when the value gives another variant: from
// the index when they are drawn there, else drawn now, and then only for
// a value of that variant. So a sheet that comes before the index is
// whole waits for no more than the draws of its own variant.
std::optional<DrawnInputs> inputs_for_search(std::uint32_t v, const std::optional<Variant>& variant)
{
    const std::vector<DrawnInputs>& drawn = input_index();
    if (v < drawn.size()) {
        if (variant && *variant != drawn[v].variant)
            return std::nullopt;
        return drawn[v];
    }
    const auto value = static_cast<std::uint16_t>(v);
    if (variant && *variant != variant_of(value))
        return std::nullopt;
    return drawn_inputs(value);
}

// The number of an input line as the sheet prints it: the twelve
// characters behind its last "=" (fewer when the line was cut); the line
// of Jmax names J0 with a "=" of its own.
std::string_view number_of_line(std::string_view line)
{
    const std::size_t equals = line.rfind('=');
    if (equals == std::string_view::npos)
        return {};
    return line.substr(equals + 1, 12);
}

// One input line of a sheet: the text of its number and, when that text
// is a number, its value, to pass over the values far from it at once.
struct SheetInput {
    std::string text;
    std::optional<double> value;
};

std::array<SheetInput, 5> sheet_inputs(const ReportFacts& facts)
{
    std::array<SheetInput, 5> inputs{};
    for (std::size_t i = 0; i < inputs.size() && i < facts.inputs.size(); ++i) {
        inputs.at(i).text = std::string(number_of_line(facts.inputs[i]));
        const std::string& text = inputs.at(i).text;
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && std::isfinite(value))
            inputs.at(i).value = value;
    }
    return inputs;
}

// Whether a drawn input prints as the sheet's number.
bool same_input(double drawn, const SheetInput& sheet)
{
    if (!sheet.value)
        return false;
    // Four significant digits: a value more than a thousandth away never
    // prints as the same text, and most are passed over here.
    if (std::fabs(drawn - *sheet.value) > 1e-3 * std::fabs(*sheet.value))
        return false;
    return format_number(drawn) == sheet.text;
}

// The assignment nearest to a sheet's inputs: the key-word value whose
// draws print as the most of the five numbers (the current assignment's
// value first among equals), and which of them.
struct Nearest {
    std::uint16_t value = 0;
    std::array<bool, 5> same{};
    std::size_t count = 0;
};

Nearest nearest_assignment(const ReportFacts& facts, std::uint16_t own_value)
{
    const std::array<SheetInput, 5> sheet = sheet_inputs(facts);
    Nearest best;
    auto consider = [&](std::uint32_t v) {
        const std::optional<DrawnInputs> drawn = inputs_for_search(v, facts.variant);
        if (!drawn)
            return;
        Nearest here;
        here.value = static_cast<std::uint16_t>(v);
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            here.same.at(i) = same_input(drawn->values.at(i), sheet.at(i));
            here.count += here.same.at(i) ? 1 : 0;
        }
        if (here.count > best.count)
            best = here;
    };
    best.value = own_value;
    consider(own_value);
    for (std::uint32_t v = 0; v < value_count; ++v)
        if (v != own_value && best.count < 5)
            consider(v);
    return best;
}

// Whether value `v` gives exactly the inputs of `facts`, line for line as
// its solution prints them.
bool gives_inputs(std::uint16_t v, const ReportFacts& facts)
{
    Assignment a;
    if (make_assignment(v, a))
        return false;
    if (facts.variant && *facts.variant != a.variant)
        return false;
    const std::optional<ReportFacts> own = read_report(data_file_bytes(a, OpenMode::create));
    return own && own->inputs == facts.inputs;
}

std::string trimmed(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

// Whose a sheet of another assignment is, for the page: the variant it
// carries, whether some key word gives its inputs, and each input that
// differs, with its label, the sheet's number and the number it has
// there. With a key word for the inputs the numbers are held against the
// current assignment's; without one, against the assignment that has most
// of them (the current one first), so that an input changed on the
// student's own sheet is named.
std::string other_description(const ReportFacts& facts, const Assignment& own, std::uint16_t own_value)
{
    const Nearest nearest = nearest_assignment(facts, own_value);
    const bool exact = nearest.count == 5 && gives_inputs(nearest.value, facts);
    const std::uint16_t against = exact ? own_value : nearest.value;
    const DrawnInputs other = drawn_inputs(against);
    const bool own_nearest = against == own_value ||
        (other.variant == own.variant && drawn_inputs(own_value).values == other.values);
    const std::array<SheetInput, 5> sheet = sheet_inputs(facts);
    const std::array<QuantityLine, 5> lines = input_lines(other.variant);

    std::string json = "{\"variant\":";
    json += facts.variant ? std::to_string(variant_number(*facts.variant)) : "0";
    json += ",\"exact\":";
    json += exact ? "true" : "false";
    json += ",\"own\":";
    json += own_nearest ? "true" : "false";
    json += ",\"matched\":";
    json += std::to_string(exact ? 5 : nearest.count);
    json += ",\"differ\":[";
    bool first = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SheetInput& mine = sheet.at(i);
        if (same_input(other.values.at(i), mine))
            continue;
        // The last input is the given current quantity, another one in
        // another variant: the variant tells that difference.
        if (i + 1 == lines.size() && facts.variant && *facts.variant != other.variant)
            continue;
        if (!first)
            json += ',';
        first = false;
        json += "{\"label\":";
        json += json_8bit(trimmed(i < facts.inputs.size()
            ? facts.inputs[i].substr(0, facts.inputs[i].find('=')) : std::string(lines.at(i).label)));
        json += ",\"sheet\":";
        json += json_8bit(trimmed(mine.text));
        json += ",\"there\":";
        json += json_8bit(trimmed(format_number(other.values.at(i))));
        json += '}';
    }
    json += "],\"inputs\":[";
    for (std::size_t i = 0; i < facts.inputs.size(); ++i) {
        if (i != 0)
            json += ',';
        json += json_8bit(facts.inputs[i]);
    }
    json += "]}";
    return json;
}

// The encoding a file came in, when it is one the checker cannot read:
// its lines are not bytes of ASCII text. The name for the page, and the
// 8-bit text that the file holds, to tell whose sheet it is.
struct ForeignText {
    std::string name;
    std::string text;
};

std::optional<ForeignText> foreign_text(std::string_view bytes)
{
    // UTF-32: a mark, or ASCII text with three zeros in every four bytes.
    const bool mark_le = bytes.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4);
    const bool mark_be = bytes.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4);
    bool pattern_le = false;
    bool pattern_be = false;
    if (!mark_le && !mark_be && bytes.size() >= 8 && bytes.size() % 4 == 0) {
        pattern_le = pattern_be = true;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            pattern_le = pattern_le && bytes[i + 1] == '\0' && bytes[i + 2] == '\0' && bytes[i + 3] == '\0';
            pattern_be = pattern_be && bytes[i] == '\0' && bytes[i + 1] == '\0' && bytes[i + 2] == '\0';
        }
    }
    if (mark_le || mark_be || pattern_le || pattern_be) {
        const bool little = mark_le || pattern_le;
        ForeignText foreign{little ? "UTF-32 LE" : "UTF-32 BE", {}};
        for (std::size_t at = mark_le || mark_be ? 4 : 0; at + 3 < bytes.size(); at += 4) {
            std::uint32_t unit = 0;
            for (std::size_t k = 0; k < 4; ++k)
                unit |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k]))
                        << (8 * (little ? k : 3 - k));
            foreign.text.push_back(unit < 0x100 ? static_cast<char>(unit) : '?');
        }
        return foreign;
    }
    switch (course::sheet_encoding(bytes)) {
    case course::SheetEncoding::utf16le:
        return ForeignText{"UTF-16 LE", course::decoded_sheet(bytes)};
    case course::SheetEncoding::utf16be:
        return ForeignText{"UTF-16 BE", course::decoded_sheet(bytes)};
    case course::SheetEncoding::bytes:
    case course::SheetEncoding::utf8_bom:
        break;
    }
    return std::nullopt;
}

// What the page says of a check beside the protocol: how many lines the
// checker judged and, for a file in an encoding it cannot read, the name
// of that encoding.
std::string check_facts(std::size_t judged, const std::optional<ForeignText>& foreign)
{
    std::string json = "{\"judged\":";
    json += std::to_string(judged);
    json += ",\"encoding\":";
    json += foreign ? json_text(foreign->name) : "null";
    json += '}';
    return json;
}

// A file judged as the checker judges it: the protocol is the checker's
// over the very bytes of the file, so that a sheet it cannot read (UTF-16,
// UTF-32) gets the protocol of nothing judged, as the native program
// writes it. Whose sheet it is and what it holds the page reads from its
// text in whatever encoding it came, to tell the student what happened.
Checked check_sheet(std::string_view bytes)
{
    for (std::string& slot : state().output)
        slot.clear();
    if (bytes.empty())
        return Checked::empty_file;
    if (!state().assignment)
        return Checked::no_assignment;
    const Assignment& a = *state().assignment;
    const std::optional<ForeignText> foreign = foreign_text(bytes);
    const std::string sheet = foreign ? foreign->text : course::decoded_sheet(bytes);
    const std::optional<ReportFacts> facts = read_report(sheet);
    if (!facts || !facts->has_results_block)
        return Checked::no_sheet;
    const std::string solution = data_file_bytes(a, OpenMode::create);
    const std::optional<ReportFacts> own = read_report(solution);
    if (!own || own->inputs != facts->inputs || facts->variant != own->variant) {
        put(Slot::other_sheet, other_description(*facts, a, state().value));
        return Checked::other_assignment;
    }
    const checker::CheckResult result = checker::check_texts(solution, bytes);
    put(Slot::protocol, result.protocol);
    put(Slot::check_facts, check_facts(result.verdicts.size(), foreign));
    if (!result.verdicts.empty()) {
        const course::SheetJudgement judgement = course::judge_sheet(solution, sheet);
        if (const std::optional<course::Feedback> feedback = course::sheet_feedback(solution, judgement))
            put(Slot::feedback, course::feedback_text(*feedback, "", course::FeedbackReader::student));
    }
    put(Slot::sheet_text, sheet);
    return Checked::checked;
}

}  // namespace

}  // namespace zerizo::page

using zerizo::page::state;

extern "C" {

// The input buffer, `size` bytes long, for the script to write into.
EMSCRIPTEN_KEEPALIVE char* page_input(int size)
{
    state().input.assign(static_cast<std::size_t>(std::max(size, 0)), '\0');
    return state().input.data();
}

EMSCRIPTEN_KEEPALIVE const char* page_output(int slot)
{
    return state().output.at(static_cast<std::size_t>(slot)).data();
}

EMSCRIPTEN_KEEPALIVE int page_output_size(int slot)
{
    return static_cast<int>(state().output.at(static_cast<std::size_t>(slot)).size());
}

// The assignment of the key word in the input buffer (the bytes of its
// UTF-8, as a Linux command line gives them), as `generator KEYWORD`
// makes it: only its first 255 bytes count and a..z go to upper case.
// On success Slot::description holds its description.
EMSCRIPTEN_KEEPALIVE int page_make()
{
    using namespace zerizo;
    using namespace zerizo::page;
    State& s = state();
    // A refused key word leaves the assignment shown before as it was.
    const std::string key_word = upper_case(s.input.substr(0, max_text_length));
    if (key_word == "XXX")
        return script_value(Made::asks_question);
    const std::optional<std::uint16_t> value = key_word_value(key_word);
    if (!value)
        return script_value(Made::refused_range);
    Assignment a;
    if (const Outcome stop = make_assignment(*value, a))
        return stop->code;
    s.value = *value;
    s.assignment = a;
    s.sheet = text_report_bytes(a, template_of(a));
    put(Slot::description, description(a, *value));
    return script_value(Made::made);
}

// The inputs of `count` more key-word values drawn for the search of
// whose sheet a file is; gives how many are drawn, Limit::key_values when
// all are.
EMSCRIPTEN_KEEPALIVE int page_index_inputs(int count)
{
    return static_cast<int>(zerizo::page::index_inputs(static_cast<std::size_t>(std::max(count, 0))));
}

// File `which` of the run (a RunFile) into Slot::file; a number that
// names no file gives the solution (run_file's last case).
EMSCRIPTEN_KEEPALIVE int page_file(int which)
{
    using namespace zerizo::page;
    if (!state().assignment)
        return script_value(Sized::no_assignment);
    put(Slot::file, run_file(*state().assignment, static_cast<RunFile>(which)));
    return page_output_size(script_value(Slot::file));
}

// The sheet with the answers of the input buffer (UTF-8, one a line) into
// Slot::filled_sheet.
EMSCRIPTEN_KEEPALIVE int page_fill()
{
    using namespace zerizo::page;
    if (!state().assignment)
        return script_value(Sized::no_assignment);
    put(Slot::filled_sheet, filled_sheet(state().sheet, state().input));
    return page_output_size(script_value(Slot::filled_sheet));
}

// The typed answer of the input buffer as the checker reads it on the
// line of result `index`: its value, and whether the whole typed text is
// one number (a decimal comma or a typo ends the reading early), as a
// Reading. Slot::answer_value gets the value as text.
EMSCRIPTEN_KEEPALIVE int page_read_answer(int index)
{
    using namespace zerizo;
    using namespace zerizo::page;
    if (!state().assignment || index < 0)
        return script_value(Reading::no_assignment);
    const std::string answer = answer_bytes(state().input);
    const std::string line =
        filled_line(result_line(state().sheet, static_cast<std::size_t>(index)), answer);
    const double value = checker::value_of_line(line).to_double();
    put(Slot::answer_value, course::value_text(value));
    if (answer.empty())
        return script_value(Reading::empty);
    return script_value(checker::read_number(answer).error_position == 0 ? Reading::whole : Reading::cut_short);
}

// The file of the input buffer judged against the assignment as the
// checker judges it, as a Checked: the checker's protocol of its very
// bytes into Slot::protocol, the student's feedback into Slot::feedback,
// the sheet's 8-bit text into Slot::sheet_text and what the page says of
// the check (lines judged, an encoding the checker cannot read) into
// Slot::check_facts. A sheet of another assignment puts its description
// into Slot::other_sheet.
EMSCRIPTEN_KEEPALIVE int page_check()
{
    return zerizo::page::script_value(zerizo::page::check_sheet(state().input));
}

}  // extern "C"
