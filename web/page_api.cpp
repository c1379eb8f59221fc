// The functions that the page zerizo.html calls in its WebAssembly module:
// the generator's and the checker's own code over bytes, with the three
// templates built in, so that a browser gives the very bytes of the native
// programs.
//
// The script hands its bytes over in one input buffer (page_input) and
// takes what a call made from numbered output slots (page_output,
// page_output_size). Texts for the page itself (descriptions, feedback)
// are UTF-8, descriptions as JSON; the files are the programs' 8-bit bytes
// unchanged.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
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
#include "course/check/feedback.h"
#include "course/check/sheet_judgement.h"
#include "generator/generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"
#include "generator/output/report_reading.h"
#include "web/page_templates.h"

namespace zerizo::page {

namespace {

// What a key word gives, by page_make's return value; a positive value is
// the run-time error code of a computation that stopped.
enum Made : int {
    made = 0,
    refused_range = -1,  // its value would leave the 16-bit range
    asks_question = -2,  // XXX: the generator would ask for the key word
};

// What a file handed to page_check is, by its return value.
enum Checked : int {
    checked = 0,
    empty_file = 1,
    no_sheet = 2,
    other_assignment = 3,
    no_assignment = 4,
};

constexpr std::size_t slot_count = 3;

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

void put(std::size_t slot, std::string bytes)
{
    state().output.at(slot) = std::move(bytes);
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
std::string run_file(const Assignment& a, int which)
{
    switch (which) {
    case 0:
    case 1:
    case 2:
        return text_report_bytes(a, template_of(a));
    case 4:
        return data_file_bytes(a, OpenMode::append_or_create);
    default:
        return data_file_bytes(a, OpenMode::create);
    }
}

// The typed answer as it goes into the sheet, from the script's UTF-8:
// without blanks at either end and without line ends (a sheet line holds
// one line); every character below 256 as its byte and any other as "?",
// as an editor saving 8-bit text would write it.
std::string answer_bytes(std::string_view typed)
{
    std::string bytes;
    std::size_t at = 0;
    while (at < typed.size()) {
        const auto lead = static_cast<unsigned char>(typed[at]);
        std::size_t length = 1;
        unsigned code = lead;
        if (lead >= 0xC0 && lead < 0xE0 && at + 1 < typed.size()) {
            length = 2;
            code = ((lead & 0x1Fu) << 6) |
                   (static_cast<unsigned char>(typed[at + 1]) & 0x3Fu);
        } else if (lead >= 0xE0) {
            length = lead >= 0xF0 ? 4 : 3;
            code = 0xFFFF;
        }
        at += length;
        if (code == '\r' || code == '\n')
            continue;
        bytes += code < 256 ? static_cast<char>(code) : '?';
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

// The key-word value whose assignment has the inputs of `facts`, searched
// over every value; none when no assignment has them.
std::optional<std::uint16_t> value_of_inputs(const ReportFacts& facts)
{
    constexpr std::uint32_t values = 32768;
    for (std::uint32_t v = 0; v < values; ++v) {
        Assignment a;
        if (make_assignment(static_cast<std::uint16_t>(v), a))
            continue;
        if (facts.variant && *facts.variant != a.variant)
            continue;
        const std::optional<ReportFacts> own = read_report(data_file_bytes(a, OpenMode::create));
        if (own && own->inputs == facts.inputs)
            return static_cast<std::uint16_t>(v);
    }
    return std::nullopt;
}

// Whose a sheet of another assignment is, for the page: the variant and
// inputs it carries and the key-word value that gives them.
std::string other_description(const ReportFacts& facts)
{
    std::string json = "{\"variant\":";
    json += facts.variant ? std::to_string(variant_number(*facts.variant)) : "0";
    json += ",\"value\":";
    const std::optional<std::uint16_t> value = value_of_inputs(facts);
    json += value ? std::to_string(*value) : "-1";
    json += ",\"inputs\":[";
    for (std::size_t i = 0; i < facts.inputs.size(); ++i) {
        if (i != 0)
            json += ',';
        json += json_8bit(facts.inputs[i]);
    }
    json += "]}";
    return json;
}

int check_sheet(std::string_view bytes)
{
    for (std::string& slot : state().output)
        slot.clear();
    if (bytes.empty())
        return empty_file;
    if (!state().assignment)
        return no_assignment;
    const Assignment& a = *state().assignment;
    const std::string sheet = course::decoded_sheet(bytes);
    const std::optional<ReportFacts> facts = read_report(sheet);
    if (!facts || !facts->has_results_block)
        return no_sheet;
    const std::string solution = data_file_bytes(a, OpenMode::create);
    const std::optional<ReportFacts> own = read_report(solution);
    if (!own || own->inputs != facts->inputs || facts->variant != own->variant) {
        put(2, other_description(*facts));
        return other_assignment;
    }
    put(0, checker::check_texts(solution, sheet).protocol);
    const course::SheetJudgement judgement = course::judge_sheet(solution, sheet);
    if (const std::optional<course::Feedback> feedback = course::sheet_feedback(solution, judgement))
        put(1, course::feedback_text(*feedback, "", course::FeedbackReader::student));
    put(2, sheet);
    return checked;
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
// On success slot 0 holds its description.
EMSCRIPTEN_KEEPALIVE int page_make()
{
    using namespace zerizo;
    using namespace zerizo::page;
    State& s = state();
    // A refused key word leaves the assignment shown before as it was.
    const std::string key_word = upper_case(s.input.substr(0, max_text_length));
    if (key_word == "XXX")
        return asks_question;
    const std::optional<std::uint16_t> value = key_word_value(key_word);
    if (!value)
        return refused_range;
    Assignment a;
    if (const Outcome stop = make_assignment(*value, a))
        return stop->code;
    s.value = *value;
    s.assignment = a;
    s.sheet = text_report_bytes(a, template_of(a));
    put(0, description(a, *value));
    return made;
}

// File `which` of the run (0 to 5, see run_file) into slot 0.
EMSCRIPTEN_KEEPALIVE int page_file(int which)
{
    using namespace zerizo::page;
    if (!state().assignment)
        return -1;
    put(0, run_file(*state().assignment, which));
    return page_output_size(0);
}

// The sheet with the answers of the input buffer (UTF-8, one a line) into
// slot 0.
EMSCRIPTEN_KEEPALIVE int page_fill()
{
    using namespace zerizo::page;
    if (!state().assignment)
        return -1;
    put(0, filled_sheet(state().sheet, state().input));
    return page_output_size(0);
}

// The typed answer of the input buffer as the checker reads it on the
// line of result `index`: its value, and whether the whole typed text is
// one number (a decimal comma or a typo ends the reading early). Slot 0
// gets the value as text.
EMSCRIPTEN_KEEPALIVE int page_read_answer(int index)
{
    using namespace zerizo;
    using namespace zerizo::page;
    if (!state().assignment || index < 0)
        return -1;
    const std::string answer = answer_bytes(state().input);
    const std::string line =
        filled_line(result_line(state().sheet, static_cast<std::size_t>(index)), answer);
    const double value = checker::value_of_line(line).to_double();
    put(0, course::value_text(value));
    if (answer.empty())
        return 2;
    return checker::read_number(answer).error_position == 0 ? 1 : 0;
}

// The file of the input buffer judged against the assignment as `course
// check` takes a returned sheet: decoded from UTF-16 or behind a UTF-8
// mark, then the checker's protocol into slot 0, the student's feedback
// into slot 1 and the 8-bit sheet into slot 2. A sheet of another
// assignment puts its description into slot 2.
EMSCRIPTEN_KEEPALIVE int page_check()
{
    return zerizo::page::check_sheet(state().input);
}

}  // extern "C"
