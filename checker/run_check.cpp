/*
 * Opens both inputs, then writes the protocol in two parts: the head derived from the reference
 * alone, and the remainder once the answer has been compared. Each operation's error number passes
 * through check_io with its path and place, and an Outcome that tests true ends the run at once.
 */
#include "checker/run_check.h"

#include <string_view>

#include "checker/check_texts.h"
#include "common/file_facts.h"
#include "common/input_file.h"
#include "common/output_file.h"

namespace zerizo::checker {

Outcome run_check(const std::string& protocol_prefix)
{
    const std::string reference_path(file_name::solution);
    const std::string answer_path(file_name::sheet);
    // The prefix gets no separator: "out/" gives "out/zerizo_p.txt", while "out" gives
    // "outzerizo_p.txt" in the current directory.
    const std::string protocol_path = protocol_prefix + std::string(file_name::protocol);
    InputFile reference_file;
    InputFile answer_file;
    OutputFile protocol_file;

    if (Outcome stop = check_io(reference_file.open(reference_path), reference_path,
                                place::reference_open))
        return stop;
    if (Outcome stop = check_io(answer_file.open(answer_path), answer_path, place::answer_open))
        return stop;
    // Created only once both inputs are open, so a missing input ends the run before the protocol
    // is touched.
    if (Outcome stop = check_io(protocol_file.create(protocol_path), protocol_path,
                                place::protocol_open))
        return stop;

    // The reference head goes out before the answer is read, as a reader of
    // the protocol finds it when the sheet cannot be read.
    std::string reference;
    if (Outcome stop = check_io(reference_file.read_text(reference), reference_path,
                                place::reference_read))
        return stop;
    const std::string head = protocol_head(reference);
    if (Outcome stop =
            check_io(protocol_file.write_all(head), protocol_path, place::protocol_write))
        return stop;

    std::string answer;
    if (Outcome stop =
            check_io(answer_file.read_text(answer), answer_path, place::answer_read))
        return stop;
    const CheckResult result = check_texts(reference, answer);
    // check_texts gives the whole protocol, head included, so the part already written is cut off
    // by length. This needs its text to begin with exactly what protocol_head gave; if it were
    // shorter than the head, substr would throw. The view points into `result`, which must outlive
    // the write.
    const std::string_view rest = std::string_view(result.protocol).substr(head.size());
    if (Outcome stop =
            check_io(protocol_file.write_all(rest), protocol_path, place::protocol_write))
        return stop;

    // Closed by hand because the destructor of InputFile discards a failed close, while here it
    // becomes a stop.
    if (Outcome stop = check_io(answer_file.close(), answer_path, place::answer_close))
        return stop;
    if (Outcome stop =
            check_io(reference_file.close(), reference_path, place::reference_close))
        return stop;
    return check_io(protocol_file.close(), protocol_path, place::protocol_close);
}

}  // namespace zerizo::checker
