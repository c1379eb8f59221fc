// A fault at each of the three files of the checker: the run stops with
// its numbered error at that file, the two inputs stay as they were, and
// the protocol of an earlier check is touched only once the protocol is
// created, and then holds what was written up to the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checker_harness.h"
#include "fault_injection.h"

namespace zerizo::checker_test {
namespace {

using test::Fault;

const fs::path fixtures = CHECKER_FIXTURE_DIR;

// In the order in which the checker opens them.
const std::vector<std::string> run_order = {"zerizo_u.dat", "zerizo_s.txt", "zerizo_p.txt"};
const std::size_t protocol = 2;

const std::string earlier_protocol = "protocol of an earlier check\r\n";

// How much of the protocol there is after the stop.
enum class Protocol {
    untouched,         // the earlier protocol, as it was
    empty,             // created, nothing written yet
    reference_head,    // created, the reference head written
};

using FaultCase = test::FaultCase<run_order, Protocol>;

class CheckerFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CheckerFault, StopsThereAndLeavesTheInputs)
{
    const FaultCase& c = GetParam();
    TempDir dir;
    const std::string reference = read_file(fixtures / "zerizo_u.dat");
    const std::string sheet = read_file(fixtures / "zerizo_s.txt");
    const std::string clean_protocol = read_file(fixtures / "zerizo_p.txt");
    const std::vector<std::string> inputs = {reference, sheet};
    write_file(dir / run_order[0], reference);
    write_file(dir / run_order[1], sheet);
    write_file(dir / run_order[2], earlier_protocol);
    test::open_to_everyone(dir.path());
    const fs::path faulty = dir / run_order[c.file];
    test::inject(c.fault, faulty);

    // Three handles for standard input, output and error; the checker
    // holds its three files open together, so four leave none for the
    // sheet and five none for the protocol. Fewer than four leave none for
    // loading the program itself.
    const long handles = c.fault == Fault::few_handles ? static_cast<long>(3 + c.file) : -1;
    const RunResult run =
        test::run_as_nobody(test::ProgramCopy(checker_program), {}, dir.path(), handles);
    ASSERT_NO_FATAL_FAILURE(test::expect_stop(run, c));

    for (std::size_t i = 0; i < run_order.size(); ++i) {
        const fs::path path = dir / run_order[i];
        SCOPED_TRACE(run_order[i]);
        if (i == c.file && test::replaces_the_file(c.fault)) {
            EXPECT_TRUE(test::fault_still_in_place(c.fault, path));
        } else if (i != protocol) {
            EXPECT_EQ(read_file(path), inputs[i]);
        } else if (c.after == Protocol::untouched) {
            EXPECT_EQ(read_file(path), earlier_protocol);
        } else {
            // The reference head: its lines through the first marker line,
            // which the complete protocol starts with, too.
            std::vector<std::string> head;
            for (const std::string& line : split_crlf(reference)) {
                head.push_back(line);
                if (test::is_marker(line))
                    break;
            }
            ASSERT_EQ(clean_protocol.rfind(joined_crlf(head), 0), 0u);
            EXPECT_EQ(read_file(path), c.after == Protocol::empty ? "" : joined_crlf(head));
        }
    }
}

// The places (common/places.h): opening the reference 0002:0100, the sheet
// 0002:0104, the protocol 0002:0108; reading the reference 0002:0110, the
// sheet 0002:0114; writing the protocol 0002:0118. A directory opens for
// reading and fails only at its first read, after the protocol has been
// created.
INSTANTIATE_TEST_SUITE_P(
    Files, CheckerFault,
    ::testing::Values(
        FaultCase{0, Fault::missing_directory, 3, "0002:0100", Protocol::untouched},
        FaultCase{0, Fault::directory, 5, "0002:0110", Protocol::empty},
        FaultCase{0, Fault::full_disk, 5, "0002:0100", Protocol::untouched},
        FaultCase{0, Fault::no_permission, 5, "0002:0100", Protocol::untouched},
        FaultCase{1, Fault::missing_directory, 3, "0002:0104", Protocol::untouched},
        FaultCase{1, Fault::directory, 5, "0002:0114", Protocol::reference_head},
        FaultCase{1, Fault::full_disk, 5, "0002:0104", Protocol::untouched},
        FaultCase{1, Fault::no_permission, 5, "0002:0104", Protocol::untouched},
        FaultCase{1, Fault::few_handles, 4, "0002:0104", Protocol::untouched},
        FaultCase{2, Fault::missing_directory, 3, "0002:0108", Protocol::untouched},
        FaultCase{2, Fault::directory, 5, "0002:0108", Protocol::untouched},
        FaultCase{2, Fault::full_disk, 101, "0002:0118", Protocol::untouched},
        FaultCase{2, Fault::no_permission, 5, "0002:0108", Protocol::untouched},
        FaultCase{2, Fault::few_handles, 4, "0002:0108", Protocol::untouched}),
    test::FaultCaseName());

}  // namespace
}  // namespace zerizo::checker_test
