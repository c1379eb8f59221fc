#include "checker/check_run.h"

#include "checker/judgement.h"
#include "checker/line_value.h"
#include "checker/protocol_line.h"
#include "checker/section_marker.h"
#include "common/error_stop.h"
#include "common/io_error_code.h"
#include "common/text_input.h"
#include "common/text_output.h"

namespace zerizo::checker {

namespace {

struct InputFile {
    TextInput text;
    std::string path;
    Place read_place;
};

void stop_on_failure(int err, const std::string& path, Place place)
{
    if (err != 0)
        error_stop(io_error_code(err, path), place);
}

// A failed read makes the file look ended; the status test right behind
// each look and each read turns it into the stop instead.
bool at_end(InputFile& file)
{
    const bool end = file.text.at_end();
    stop_on_failure(file.text.status(), file.path, file.read_place);
    return end;
}

// Reads one line and tells whether it holds the section marker.
bool read_line(InputFile& file, std::string& line)
{
    file.text.read_line(line);
    stop_on_failure(file.text.status(), file.path, file.read_place);
    return has_section_marker(line);
}

void write_line(TextOutput& protocol, const std::string& path, const std::string& line)
{
    stop_on_failure(protocol.write_line(line), path, place::protocol_write);
}

}  // namespace

int run_check(const std::string& protocol_prefix)
{
    InputFile reference{{}, reference_file_name, place::reference_read};
    InputFile answer{{}, answer_file_name, place::answer_read};
    const std::string protocol_path = protocol_prefix + protocol_file_name;
    TextOutput protocol;

    stop_on_failure(reference.text.open(reference.path), reference.path, place::reference_open);
    stop_on_failure(answer.text.open(answer.path), answer.path, place::answer_open);
    stop_on_failure(protocol.create(protocol_path), protocol_path, place::protocol_open);

    std::string reference_line;
    std::string answer_line;

    // The reference head, through its first marker line, opens the protocol.
    bool reference_at_marker = false;
    while (!at_end(reference) && !reference_at_marker) {
        reference_at_marker = read_line(reference, reference_line);
        write_line(protocol, protocol_path, reference_line);
    }

    // The answer head (assignment text and inputs) is not compared.
    bool answer_at_marker = false;
    while (!at_end(answer) && !answer_at_marker)
        answer_at_marker = read_line(answer, answer_line);

    // Pairs by position. The pair in which a marker shows is still judged
    // and written; for two files of one run that is the pair of closing
    // plus lines, both 0, so the protocol ends with the answer's one.
    reference_at_marker = false;
    answer_at_marker = false;
    for (;;) {
        if (at_end(reference) || reference_at_marker || at_end(answer) || answer_at_marker)
            break;
        answer_at_marker = read_line(answer, answer_line);
        reference_at_marker = read_line(reference, reference_line);
        const bool accepted =
            is_accepted(value_of_line(answer_line), value_of_line(reference_line));
        write_line(protocol, protocol_path, protocol_line(answer_line, accepted));
    }

    stop_on_failure(answer.text.close(), answer.path, place::answer_close);
    stop_on_failure(reference.text.close(), reference.path, place::reference_close);
    stop_on_failure(protocol.close(), protocol_path, place::protocol_close);
    return 0;
}

}  // namespace zerizo::checker
