// A fault at each of the seven files of the generator: the run stops with
// its numbered error at that file, every file written before it is
// complete, no later file is touched, and the two collections keep every
// assignment they held.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fault_injection.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::Fault;

const std::string generator = GENERATOR_PATH;
const fs::path templates = TEMPLATE_DIR;

// The files of a run of the key word ABC (variant 1) in the order in which
// they are opened: the template, the three reports, the three data files.
const std::vector<std::string> run_order = {"zerizo_1.txt", "zerizo_s.txt",  "zerizo_z.txt",
                                            "zerizo_st.txt", "zerizo_u.dat", "zerizo_v.dat",
                                            "zerizo_uc.dat"};
const std::size_t sheet_log = 2;
const std::size_t solution_log = 5;

using Contents = std::vector<std::string>;  // by the index of run_order

Contents read_all(const fs::path& dir)
{
    Contents files;
    for (const std::string& name : run_order)
        files.push_back(test::read_file(dir / name));
    return files;
}

// The files of the run as given, and the templates of the other variants.
void put_all(const fs::path& dir, const Contents& files)
{
    test::copy_templates(templates, dir);
    for (std::size_t i = 0; i < run_order.size(); ++i)
        test::write_file(dir / run_order[i], files[i]);
}

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The folder before the faulty run, as if earlier runs with the key word
// A had made its files: the sheets and solutions of A, three sheets in
// zerizo_z.txt and forty blocks in zerizo_v.dat, so that each collection is
// larger than every file written before it. And the files that a run of
// ABC makes from there when nothing fails, what it makes in a folder of
// nothing but the templates, and the names in the folder of the earlier
// files.
struct Folders {
    Contents earlier;
    Contents clean;
    Contents fresh;
    std::vector<std::string> names;
};

const Folders& folders()
{
    static const Folders made = [] {
        Folders f;
        test::TempDir scratch;
        test::copy_templates(templates, scratch.path());
        if (test::run_in(scratch.path(), generator, {"A"}).exit_code != 0)
            throw std::runtime_error("the run of A failed");
        f.earlier = read_all(scratch.path());
        f.earlier[sheet_log] = repeated(f.earlier[sheet_log], 3);
        f.earlier[solution_log] = repeated(f.earlier[solution_log], 40);

        test::TempDir clean;
        put_all(clean.path(), f.earlier);
        if (test::run_in(clean.path(), generator, {"ABC"}).exit_code != 0)
            throw std::runtime_error("the clean run of ABC failed");
        f.clean = read_all(clean.path());
        f.names = test::files_in(clean.path());

        test::TempDir fresh;
        test::copy_templates(templates, fresh.path());
        if (test::run_in(fresh.path(), generator, {"ABC"}).exit_code != 0)
            throw std::runtime_error("the run of ABC in a fresh folder failed");
        f.fresh = read_all(fresh.path());
        return f;
    }();
    return made;
}

using FaultCase = test::FaultCase<run_order>;

// Runs ABC in `dir` with the fault of the case in place.
test::RunResult run_with_fault(const FaultCase& c, const fs::path& dir)
{
    // Standard input, output and error take three handles, the template a
    // fourth: with four there is none for the first report. Fewer than four
    // leave none for loading the program itself, and no later file needs
    // more than the first report, so that is the one place where a lack of
    // handles shows.
    const long handles = c.fault == Fault::few_handles ? 4 : -1;
    // The copy is made before the limit on the file size.
    const test::ProgramCopy program(generator);
    if (c.fault == Fault::full_behind_data) {
        const test::FileSizeLimit full(fs::file_size(dir / c.file_name()));
        return test::run_as_nobody(program, {"ABC"}, dir, handles);
    }
    return test::run_as_nobody(program, {"ABC"}, dir, handles);
}

class GeneratorFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(GeneratorFault, StopsThereAndLosesNothing)
{
    const FaultCase& c = GetParam();
    const Folders& f = folders();
    test::TempDir dir;
    put_all(dir.path(), f.earlier);
    test::open_to_everyone(dir.path());
    test::inject(c.fault, dir / c.file_name());
    const test::RunResult run = run_with_fault(c, dir.path());
    ASSERT_NO_FATAL_FAILURE(test::expect_stop(run, c));

    for (std::size_t i = 0; i < run_order.size(); ++i) {
        const fs::path path = dir / run_order[i];
        SCOPED_TRACE(run_order[i]);
        if (i == c.file && test::replaces_the_file(c.fault)) {
            EXPECT_TRUE(test::fault_still_in_place(c.fault, path));
            continue;
        }
        const std::string now = test::read_file(path);
        if (i == sheet_log || i == solution_log) {
            EXPECT_EQ(now.substr(0, f.earlier[i].size()), f.earlier[i])
                << "the collection lost what it held";
        }
        if (i == 0 || i >= c.file)
            EXPECT_EQ(now, f.earlier[i]) << "touched although the run stopped before it";
        else
            EXPECT_EQ(now, f.clean[i]) << "not complete although written before the fault";
    }
    EXPECT_EQ(test::files_in(dir.path()), f.names) << "a file that was not there before";
}

// In a folder of nothing but the templates: every file before the fault
// written whole, the fault left as it was, and no file made behind it.
class GeneratorFaultFresh : public ::testing::TestWithParam<FaultCase> {};

TEST_P(GeneratorFaultFresh, MakesNoFileBehindTheFault)
{
    const FaultCase& c = GetParam();
    const Folders& f = folders();
    test::TempDir dir;
    test::copy_templates(templates, dir.path());
    const fs::path faulty = dir / c.file_name();
    // A file that nobody may read or write has to be there first.
    if (c.fault == Fault::no_permission && !test::present(faulty))
        test::write_file(faulty, "");
    const bool left_there = test::present(faulty) || test::replaces_the_file(c.fault);
    test::open_to_everyone(dir.path());
    test::inject(c.fault, faulty);
    const test::RunResult run = run_with_fault(c, dir.path());
    ASSERT_NO_FATAL_FAILURE(test::expect_stop(run, c));

    std::vector<std::string> expected = test::template_names;
    for (std::size_t i = 1; i < c.file; ++i) {
        SCOPED_TRACE(run_order[i]);
        expected.push_back(run_order[i]);
        EXPECT_EQ(test::read_file(dir / run_order[i]), f.fresh[i])
            << "not complete although written before the fault";
    }
    if (c.file > 0 && left_there)
        expected.push_back(c.file_name());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::files_in(dir.path()), expected);
    if (test::replaces_the_file(c.fault)) {
        EXPECT_TRUE(test::fault_still_in_place(c.fault, faulty));
    } else if (c.file > 0 && left_there) {
        EXPECT_EQ(fs::file_size(faulty), 0u) << "written although the run stopped there";
    }
}

// Where each file is opened and written (common/places.h): the template
// 0001:0100 and its first read 0001:0104, the reports 0001:0110 and
// 0001:0114, the data files 0001:0200 and 0001:0204.
const std::vector<FaultCase> fault_table = {
    FaultCase{0, Fault::missing_directory, 3, "0001:0100"},
    FaultCase{0, Fault::directory, 5, "0001:0104"},
    FaultCase{0, Fault::full_disk, 5, "0001:0100"},
    FaultCase{0, Fault::no_permission, 5, "0001:0100"},
    FaultCase{1, Fault::missing_directory, 3, "0001:0110"},
    FaultCase{1, Fault::directory, 5, "0001:0110"},
    FaultCase{1, Fault::full_disk, 101, "0001:0114"},
    FaultCase{1, Fault::no_permission, 5, "0001:0110"},
    FaultCase{1, Fault::few_handles, 4, "0001:0110"},
    FaultCase{2, Fault::missing_directory, 3, "0001:0110"},
    FaultCase{2, Fault::directory, 5, "0001:0110"},
    FaultCase{2, Fault::full_disk, 101, "0001:0114"},
    FaultCase{2, Fault::full_behind_data, 101, "0001:0114"},
    FaultCase{2, Fault::no_permission, 5, "0001:0110"},
    FaultCase{3, Fault::missing_directory, 3, "0001:0110"},
    FaultCase{3, Fault::directory, 5, "0001:0110"},
    FaultCase{3, Fault::full_disk, 101, "0001:0114"},
    FaultCase{3, Fault::no_permission, 5, "0001:0110"},
    FaultCase{4, Fault::missing_directory, 3, "0001:0200"},
    FaultCase{4, Fault::directory, 5, "0001:0200"},
    FaultCase{4, Fault::full_disk, 101, "0001:0204"},
    FaultCase{4, Fault::no_permission, 5, "0001:0200"},
    FaultCase{5, Fault::missing_directory, 3, "0001:0200"},
    FaultCase{5, Fault::directory, 5, "0001:0200"},
    FaultCase{5, Fault::full_disk, 101, "0001:0204"},
    FaultCase{5, Fault::full_behind_data, 101, "0001:0204"},
    FaultCase{5, Fault::no_permission, 5, "0001:0200"},
    FaultCase{6, Fault::missing_directory, 3, "0001:0200"},
    FaultCase{6, Fault::directory, 5, "0001:0200"},
    FaultCase{6, Fault::full_disk, 101, "0001:0204"},
    FaultCase{6, Fault::no_permission, 5, "0001:0200"},
};

// A disk full behind the data of a collection needs the collection's
// earlier assignments; a fresh folder has none.
std::vector<FaultCase> without_earlier_data()
{
    std::vector<FaultCase> cases;
    for (const FaultCase& c : fault_table)
        if (c.fault != Fault::full_behind_data)
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, GeneratorFault, ::testing::ValuesIn(fault_table),
                         test::FaultCaseName());
INSTANTIATE_TEST_SUITE_P(Files, GeneratorFaultFresh, ::testing::ValuesIn(without_earlier_data()),
                         test::FaultCaseName());

// The collections of the folder are larger than every file that the run
// writes before them; a disk that fills up behind a collection therefore
// stops the run at that collection and nowhere earlier.
TEST(GeneratorFaultFolder, CollectionsOutgrowEveryEarlierFile)
{
    const Folders& f = folders();
    for (std::size_t i = 1; i < sheet_log; ++i)
        EXPECT_LT(f.clean[i].size(), f.earlier[sheet_log].size()) << run_order[i];
    for (std::size_t i = 1; i < solution_log; ++i)
        EXPECT_LT(f.clean[i].size(), f.earlier[solution_log].size()) << run_order[i];
    // The clean run added one assignment to each collection.
    EXPECT_GT(f.clean[sheet_log].size(), f.earlier[sheet_log].size());
    EXPECT_EQ(f.clean[solution_log].substr(0, f.earlier[solution_log].size()),
              f.earlier[solution_log]);
}

}  // namespace
}  // namespace zerizo
