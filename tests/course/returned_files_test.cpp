// The reading of returned files in a tree that changes after it was listed:
// a file is read only when the file opened is the one listed, never through
// a link put in its place, and never another file's bytes, whenever the
// change comes; against a thread that swaps a listed file with a link out
// of the tree as fast as it can, every read gives the listed bytes or the
// row's problem.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/platform.h"
#include "course/base/files.h"
#include "course/base/zip_archive.h"
#include "course/check/returned_files.h"
#include "tests/support/files.h"

#ifndef _WIN32
#include <unistd.h>

#include <cstdio>
#endif

namespace zerizo::course {
namespace {

namespace fs = std::filesystem;

const std::string inside_bytes = "the listed sheet\r\n";
const std::string outside_bytes = "a file outside the tree\r\n";

std::string changed_problem(const fs::path& path)
{
    return "soubor " + text_of(path) + " nelze číst: soubor se mezi výpisem a čtením změnil";
}

platform::FileIdentity identity(const fs::path& path)
{
    platform::FileIdentity id;
    EXPECT_EQ(platform::identity_of(text_of(path), id), 0) << text_of(path);
    return id;
}

// The row of `within` among the returned files, by its parts (Windows
// names them with either slash); fails the test without it.
const ReturnedFile* row_of(const ReturnedFiles& found, const fs::path& within)
{
    for (const ReturnedFile& file : found.files)
        if (path_of(file.within) == within)
            return &file;
    ADD_FAILURE() << "no row " << text_of(within);
    return nullptr;
}

// --- Reading only the file listed -------------------------------------------

TEST(ReadListedFile, ReadsTheListedFileAndNothingPutInItsPlace)
{
    struct Case {
        const char* name;
        // What happens to the listed file `place` after its identity was
        // taken; `dir` holds `outside` (another file) too.
        std::function<void(const fs::path& dir, const fs::path& place)> change;
        ReadOutcome outcome;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](const fs::path&, const fs::path&) {}, ReadOutcome::read, inside_bytes},
        {"written anew in place",
         [](const fs::path&, const fs::path& place) { test::write_file(place, "new\r\n"); },
         ReadOutcome::read, "new\r\n"},
        {"another file renamed over it",
         [](const fs::path& dir, const fs::path& place) {
             test::write_file(dir / "spare", outside_bytes);
             fs::rename(dir / "spare", place);
         },
         ReadOutcome::changed, ""},
        {"the same file under a second name renamed over it",
         [](const fs::path& dir, const fs::path& place) {
             fs::create_hard_link(place, dir / "second");
             fs::rename(dir / "second", place);
         },
         ReadOutcome::read, inside_bytes},
        {"removed", [](const fs::path&, const fs::path& place) { fs::remove(place); },
         ReadOutcome::missing, ""},
#ifndef _WIN32
        {"a link out renamed over it",
         [](const fs::path& dir, const fs::path& place) {
             fs::create_symlink(dir / "outside", dir / "link");
             fs::rename(dir / "link", place);
         },
         ReadOutcome::changed, ""},
        // Not even a link to the very file listed is followed.
        {"a link to the listed file in its place",
         [](const fs::path& dir, const fs::path& place) {
             fs::rename(place, dir / "moved");
             fs::create_symlink(dir / "moved", place);
         },
         ReadOutcome::changed, ""},
#endif
    };
    for (const Case& c : cases) {
        const test::TempDir dir;
        const fs::path place = dir / "sheet.txt";
        test::write_file(place, inside_bytes);
        test::write_file(dir / "outside", outside_bytes);
        const platform::FileIdentity listed = identity(place);
        c.change(dir.path(), place);
        const FileBytes got = read_listed_file(place, listed, 1000);
        EXPECT_EQ(got.outcome, c.outcome) << c.name;
        EXPECT_EQ(got.bytes, c.bytes) << c.name;
        if (c.outcome == ReadOutcome::changed) {
            EXPECT_EQ(got.problem, changed_problem(place)) << c.name;
        }
    }
}

TEST(ReadListedFile, KeepsTheBoundAndTellsTheSizeOfALargerFile)
{
    const test::TempDir dir;
    test::write_file(dir / "sheet.txt", std::string(101, 'x'));
    const platform::FileIdentity listed = identity(dir / "sheet.txt");
    const FileBytes whole = read_listed_file(dir / "sheet.txt", listed, 101);
    EXPECT_EQ(whole.outcome, ReadOutcome::read);
    EXPECT_EQ(whole.bytes, std::string(101, 'x'));
    EXPECT_EQ(whole.size, 101u);
    const FileBytes larger = read_listed_file(dir / "sheet.txt", listed, 100);
    EXPECT_EQ(larger.outcome, ReadOutcome::too_large);
    EXPECT_EQ(larger.bytes, "");
    EXPECT_EQ(larger.size, 101u);
}

// --- A returned tree that changes after its listing ---------------------------

TEST(ReturnedTree, ReadsEachFileAsListedAndMakesAChangedOneTheRowsProblem)
{
    const test::TempDir root;
    const fs::path tree = root / "returned";
    fs::create_directories(tree / "jana");
    test::write_file(tree / "jana" / "zerizo_s.txt", inside_bytes);
    test::write_file(tree / "petr.txt", "petr\r\n");
    test::write_file(root / "outside.txt", outside_bytes);
    const ReturnedFiles found = gather_returned_files({tree}, root / "kurz");
    ASSERT_EQ(found.files.size(), 2u);
    // Both files are swapped after the listing, each by one rename, and
    // one is written anew in place.
    test::write_file(root / "spare", outside_bytes);
    fs::rename(root / "spare", tree / "jana" / "zerizo_s.txt");
    test::write_file(tree / "petr.txt", "petr again\r\n");

    const ReturnedFile* listed_jana = row_of(found, fs::path("returned") / "jana" / "zerizo_s.txt");
    const ReturnedFile* listed_petr = row_of(found, fs::path("returned") / "petr.txt");
    ASSERT_NE(listed_jana, nullptr);
    ASSERT_NE(listed_petr, nullptr);
    ReturnedFile jana = *listed_jana;
    load_returned(jana);
    EXPECT_EQ(jana.state, ReturnedState::unreadable);
    EXPECT_EQ(jana.cause, changed_problem(tree / "jana" / "zerizo_s.txt"));
    EXPECT_EQ(jana.bytes, "");
    ReturnedFile petr = *listed_petr;
    load_returned(petr);
    EXPECT_EQ(petr.state, ReturnedState::file);
    EXPECT_EQ(petr.bytes, "petr again\r\n");
}

#ifndef _WIN32

// A link that stays inside the tree is read as the file it led to when the
// tree was listed: pointed out of the tree afterwards, it still gives that
// file, and the file itself swapped for a link out gives nothing.
TEST(ReturnedTree, ReadsALinkInsideTheTreeAsTheFileItLedToWhenListed)
{
    const test::TempDir root;
    const fs::path tree = root / "returned";
    fs::create_directories(tree / "a");
    test::write_file(tree / "a" / "sheet.txt", inside_bytes);
    fs::create_symlink("a/sheet.txt", tree / "link.txt");
    test::write_file(root / "outside.txt", outside_bytes);
    const ReturnedFiles found = gather_returned_files({tree}, root / "kurz");
    const ReturnedFile* listed = row_of(found, "returned/link.txt");
    ASSERT_NE(listed, nullptr);

    fs::remove(tree / "link.txt");
    fs::create_symlink(root / "outside.txt", tree / "link.txt");
    ReturnedFile repointed = *listed;
    load_returned(repointed);
    EXPECT_EQ(repointed.state, ReturnedState::file);
    EXPECT_EQ(repointed.bytes, inside_bytes);

    fs::create_symlink(root / "outside.txt", tree / "a" / "swap");
    fs::rename(tree / "a" / "swap", tree / "a" / "sheet.txt");
    ReturnedFile swapped = *listed;
    load_returned(swapped);
    EXPECT_EQ(swapped.state, ReturnedState::unreadable);
    EXPECT_EQ(swapped.cause, changed_problem(fs::weakly_canonical(tree) / "a" / "sheet.txt"));
    EXPECT_EQ(swapped.bytes, "");
}

// Swaps the file `place` with a link to `outside` and back, each by one
// rename of a name prepared in `spare` (a folder outside the tree), until
// it is stopped; `keep` is a second name of the listed file, from which it
// comes back. The file is in its place again when the swapper is gone.
class Swapper {
public:
    Swapper(fs::path place, fs::path keep, fs::path outside, fs::path spare)
        : place_(std::move(place)), keep_(std::move(keep)), outside_(std::move(outside)),
          spare_(std::move(spare)), thread_([this] { run(); })
    {
        // The reads begin only once a link has stood in the place.
        while (swaps_.load() == 0 && failed_.load() == 0)
            std::this_thread::yield();
    }
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;
    ~Swapper()
    {
        stop_.store(true);
        thread_.join();
    }
    int failed_calls() const { return failed_.load(); }

private:
    void run()
    {
        const std::string link = text_of(spare_ / "link");
        const std::string file = text_of(spare_ / "file");
        while (!stop_.load()) {
            if (::symlink(text_of(outside_).c_str(), link.c_str()) != 0 ||
                ::rename(link.c_str(), text_of(place_).c_str()) != 0)
                failed_.fetch_add(1);
            swaps_.fetch_add(1);
            if (::link(text_of(keep_).c_str(), file.c_str()) != 0 ||
                ::rename(file.c_str(), text_of(place_).c_str()) != 0)
                failed_.fetch_add(1);
        }
    }

    fs::path place_, keep_, outside_, spare_;
    std::atomic<bool> stop_{false};
    std::atomic<int> swaps_{0};
    std::atomic<int> failed_{0};
    std::thread thread_;
};

constexpr int race_reads = 2000;

struct RaceTree {
    test::TempDir root;
    fs::path tree = root / "returned";
    fs::path place = tree / "zerizo_s.txt";
    RaceTree()
    {
        fs::create_directories(tree);
        fs::create_directories(root / "spare");
        test::write_file(place, inside_bytes);
        test::write_file(tree / "other.txt", "other\r\n");
        fs::create_hard_link(place, root / "keep");
        test::write_file(root / "outside.txt", outside_bytes);
    }
    Swapper swapper() const
    {
        return Swapper(place, root / "keep", root / "outside.txt", root / "spare");
    }
};

TEST(ReturnedTreeRace, AReadAgainstALinkSwappedInNeverGivesTheOutsideBytes)
{
    const RaceTree t;
    const ReturnedFiles found = gather_returned_files({t.tree}, t.root / "kurz");
    const ReturnedFile* listed = row_of(found, "returned/zerizo_s.txt");
    ASSERT_NE(listed, nullptr);
    int failed_calls = 0;
    {
        const Swapper swapper = t.swapper();
        for (int i = 0; i < race_reads; ++i) {
            ReturnedFile row = *listed;
            load_returned(row);
            ASSERT_NE(row.bytes, outside_bytes) << "read " << i;
            if (row.state == ReturnedState::file) {
                ASSERT_EQ(row.bytes, inside_bytes) << "read " << i;
            } else {
                ASSERT_EQ(row.state, ReturnedState::unreadable) << "read " << i;
                ASSERT_EQ(row.cause, changed_problem(t.place)) << "read " << i;
                ASSERT_EQ(row.bytes, "") << "read " << i;
            }
        }
        failed_calls = swapper.failed_calls();
    }
    EXPECT_EQ(failed_calls, 0) << "every swap was made";
}

// The listing itself is raced as well: the place may be listed as the file
// or as the link out, and whichever it was, no row gives the outside bytes.
TEST(ReturnedTreeRace, AListingAndReadAgainstALinkSwappedInNeverGivesTheOutsideBytes)
{
    const RaceTree t;
    int failed_calls = 0;
    {
        const Swapper swapper = t.swapper();
        for (int i = 0; i < race_reads; ++i) {
            ReturnedFiles found = gather_returned_files({t.tree}, t.root / "kurz");
            for (ReturnedFile& row : found.files) {
                load_returned(row);
                ASSERT_NE(row.bytes, outside_bytes) << "listing " << i;
                if (path_of(row.within) == fs::path("returned") / "other.txt") {
                    ASSERT_EQ(row.state, ReturnedState::file) << "listing " << i;
                    ASSERT_EQ(row.bytes, "other\r\n") << "listing " << i;
                } else if (row.state == ReturnedState::file) {
                    ASSERT_EQ(row.bytes, inside_bytes) << "listing " << i;
                } else {
                    ASSERT_NE(row.cause, "") << "listing " << i;
                    ASSERT_EQ(row.bytes, "") << "listing " << i;
                }
            }
        }
        failed_calls = swapper.failed_calls();
    }
    EXPECT_EQ(failed_calls, 0) << "every swap was made";
}

#endif

// --- A ZIP file: read an entry at a time, bounded by what is kept -----------

TEST(ReturnedZip, EntriesAreReadWhenLookedAtAndOnlyKeptSheetsCountTowardTheBound)
{
    test::TempDir dir;
    const fs::path a = dir.path() / "a.zip";
    const fs::path b = dir.path() / "b.zip";
    test::write_file(a, zip_bytes({{"s/one.txt", std::string(100, '1'), ZipTime{}},
                                   {"s/two.txt", std::string(200, '2'), ZipTime{}},
                                   {"s/three.txt", std::string(300, '3'), ZipTime{}}}));
    test::write_file(b, zip_bytes({{"four.txt", std::string(50, '4'), ZipTime{}}}));
    fs::create_directories(dir.path() / "tree");
    test::write_file(dir.path() / "tree" / "five.txt", std::string(700, '5'));
    ReturnedFiles found =
        gather_returned_files({a, b, dir.path() / "tree"}, dir.path() / "kurz");
    ASSERT_EQ(found.files.size(), 5u);
    // Nothing of an entry is read before it is looked at.
    for (const ReturnedFile& file : found.files)
        EXPECT_TRUE(file.bytes.empty() && !file.loaded) << file.found;

    KeptOfArchives kept(found, 500);
    const bool expected_kept[] = {true, true, false, true, true};
    for (std::size_t i = 0; i < found.files.size(); ++i) {
        ReturnedFile& file = found.files[i];
        load_returned(file);
        ASSERT_EQ(file.state, ReturnedState::file) << file.cause;
        EXPECT_EQ(file.bytes.size(), file.size) << file.found;
        EXPECT_EQ(file.bytes.find_first_not_of(file.bytes.substr(0, 1)), std::string::npos);
        EXPECT_EQ(kept.keep(file), expected_kept[i]) << file.found;
    }
    const std::string over = "archiv ZIP nelze přečíst: listy v něm mají po rozbalení 600 bajtů, "
                             "více než dovolených 500";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(kept.over_bound(found.files[i]), over) << found.files[i].found;
    for (std::size_t i = 3; i < 5; ++i)
        EXPECT_EQ(kept.over_bound(found.files[i]), std::nullopt) << found.files[i].found;
    EXPECT_EQ(kept.archives_over_bound(), std::vector<std::string>{text_of(a) + ": " + over});
}

}  // namespace
}  // namespace zerizo::course
