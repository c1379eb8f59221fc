#include "course/make/make_output.h"

#include <array>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "common/file_facts.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/make/collection_tail.h"
#include "course/make/growing_files.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// The rows of at most so many students wait for one sync of the
// collections before they go into course.csv together: a sync costs a
// wait for the disk, and a row may only say what the disk holds.
constexpr std::size_t rows_per_sync = 32;

// A collection of the class, open for the make, and what a stopped make
// left behind its settled part when it was opened.
struct Collection {
    GrowingFile file;
    // By addition, the length that his row records when his block, left
    // by a stopped make, stays where it is; none: it is appended.
    std::vector<std::optional<std::uint64_t>> kept;
    bool sheets = true;  // zerizo_z.txt; false: zerizo_v.dat
};

std::string_view block_of(const ClassAddition& addition, bool sheets)
{
    return sheets ? addition.sheet : addition.block;
}

// The blocks that a stopped make may have left in a collection: first
// those of the additions, in roster order; then those of the other
// assignments the stopped make gave some of them (ClassAddition), each
// with its addition in `owner`.
struct LeftBlocks {
    std::vector<std::string_view> blocks;
    std::vector<std::size_t> owner;  // by block, the addition it is for
};

LeftBlocks left_blocks(const std::vector<ClassAddition>& additions, bool sheets)
{
    LeftBlocks left;
    for (std::size_t k = 0; k < additions.size(); ++k) {
        left.blocks.push_back(block_of(additions[k], sheets));
        left.owner.push_back(k);
    }
    // An assignment given to another student now has its block among them
    // already: found, it stays his.
    const std::unordered_set<std::string_view> ours(left.blocks.begin(), left.blocks.end());
    for (std::size_t k = 0; k < additions.size(); ++k) {
        const std::string& other = sheets ? additions[k].left_sheet : additions[k].left_block;
        if (!other.empty() && ours.count(other) == 0) {
            left.blocks.push_back(other);
            left.owner.push_back(k);
        }
    }
    return left;
}

// The blocks that a stopped make left in another order than the roster's,
// with nothing behind them, are taken back: the file is cut where they
// begin, and they are appended again in the roster's order, as an
// uninterrupted make of this roster appends them.
Problem take_back(Collection& c, const CollectionTail& tail, std::ostream& err)
{
    err << "course make: sbírka " << text_of(c.file.path)
        << " obsahuje bloky přerušeného běhu bez řádků v " << course_table_name
        << " v jiném pořadí, než je dává seznam (studentů: " << tail.found.size()
        << "); berou se zpět a přidají se v pořadí seznamu\n";
    return cut_back(c.file, tail.found.front().at);
}

// Keeps the blocks of the class that a stopped make left where they are,
// each for its student; a cut one is written whole in its place. The row
// of each records the length of the collection up to the next block that
// the stopped make left, or the whole file.
Problem keep_found(Collection& c, const CollectionTail& tail,
                       const std::vector<ClassAddition>& additions, const LeftBlocks& left,
                       std::ostream& err)
{
    const std::vector<TailBlock>& found = tail.found;
    const std::size_t last = found.size() - 1;
    const std::string name = text_of(c.file.path);
    if (!found[last].whole) {
        err << "course make: ve sbírce " << name << " je neúplný blok studenta „"
            << additions[left.owner[found[last].pending]].row.id
            << "“, jak jej zanechal přerušený běh; doplňuje se na svém místě\n";
        if (Problem problem =
                write_in_place(c.file, found[last].at, left.blocks[found[last].pending]))
            return problem;
    }
    if (found[0].whole)
        err << "course make: sbírka " << name << " už obsahuje bloky přerušeného běhu bez řádků v "
            << course_table_name << " (studentů: " << (found[last].whole ? found.size() : last)
            << "); zůstávají a znovu se nepřidají\n";
    // The block of another assignment stays as a lab's would; no row
    // speaks of it.
    for (std::size_t j = 0; j < found.size(); ++j)
        if (found[j].pending < additions.size())
            c.kept[found[j].pending] = j < last ? found[j + 1].at : c.file.end;
    return {};
}

// Opens the collection and finds what a stopped make left behind the
// length `settled`. From the start when no row records a length, or when
// the file is shorter than the length recorded (made anew, or cut by
// hand): what it holds is not what the rows speak of. Notes for a person
// go to `err`.
Problem open_and_mend(Collection& c, const fs::path& path,
                      const std::optional<std::uint64_t>& settled,
                      const std::vector<ClassAddition>& additions, std::ostream& err)
{
    if (Problem problem = open_collection(c.file, path))
        return problem;
    const std::uint64_t from = settled && *settled <= c.file.end ? *settled : 0;
    std::string behind;
    if (Problem problem = read_behind(c.file, from, behind))
        return problem;
    const LeftBlocks left = left_blocks(additions, c.sheets);
    c.kept.assign(additions.size(), std::nullopt);
    const CollectionTail tail = collection_tail(behind, from, left.blocks);
    if (tail.found.empty())
        return {};
    if (!tail.in_order() && tail.reaches_end)
        return take_back(c, tail, err);
    return keep_found(c, tail, additions, left, err);
}

// Puts the block of the `k`-th addition into the collection, unless a
// stopped make left it there, and gives in `end` how long the collection
// then is for the row of that student.
Problem put_block(Collection& c, std::size_t k, std::string_view block, std::uint64_t& end)
{
    if (c.kept[k]) {
        end = *c.kept[k];
        return {};
    }
    Problem problem = append(c.file, block);
    end = c.file.end;
    return problem;
}

// The growing files of the make: both collections and course.csv, with
// the rows whose blocks are in but maybe not yet on the disk.
struct ClassAppends {
    std::array<Collection, 2> collections;
    GrowingFile table;     // opened with the first rows
    fs::path table_path;
    std::uint64_t table_whole = 0;  // its bytes in front of a cut last row
    std::string rows;
};

// The rows that wait go into course.csv once the blocks they speak of are
// on the disk.
Problem commit(ClassAppends& files)
{
    if (files.rows.empty())
        return {};
    for (Collection& c : files.collections)
        if (Problem problem = sync(c.file))
            return problem;
    if (!files.table.file.is_open()) {
        if (Problem problem = open_table(files.table, files.table_path, files.table_whole))
            return problem;
    }
    Problem problem = append(files.table, files.rows);
    files.rows.clear();
    return problem;
}

// Opens both collections of `folder` and mends what a stopped make left in
// them, behind the lengths that `settled` records.
Problem open_collections(ClassAppends& files, const fs::path& folder, const Settled& settled,
                             const std::vector<ClassAddition>& additions, std::ostream& err)
{
    for (Collection& c : files.collections) {
        const fs::path path =
            folder / std::string(c.sheets ? file_name::sheet_log : file_name::solution_log);
        std::optional<std::uint64_t> from;
        if (settled.collections)
            from = c.sheets ? settled.collections->sheets : settled.collections->solutions;
        if (Problem problem = open_and_mend(c, path, from, additions, err))
            return problem;
    }
    return {};
}

// Stops the make with `problem`: the rows of the students whose blocks are
// in go into course.csv first, where the disk lets them.
int stopped(ClassAppends& files, const std::string& problem, std::ostream& err)
{
    static_cast<void>(commit(files));
    err << "course make: " << problem << "\n";
    return exit_code::failed;
}

}  // namespace

Problem write_student_files(const fs::path& folder, const StudentFiles& files)
{
    for (const StudentFile& file : files.files) {
        const fs::path path = folder / file.place;
        int error = 0;
        if (Problem problem = make_folders(path.parent_path(), error))
            return problem;
        if (Problem problem = write_file_whole(path, file.bytes))
            return problem;
    }
    return {};
}

int write_class_files(const fs::path& folder, ClassFiles files, const Settled& settled,
                      const std::vector<Problem>& problems, std::ostream& err)
{
    const fs::path table_path = folder / course_table_name;
    ClassAppends appends;
    appends.collections[1].sheets = false;
    appends.table_path = table_path;
    appends.table_whole = settled.table;
    std::size_t queued = 0;
    for (std::size_t i = 0, k = 0; i < problems.size(); ++i) {
        if (problems[i])
            return stopped(appends, *problems[i], err);
        if (k == files.additions.size() || files.additions[k].student != i)
            continue;
        if (k == 0) {
            if (Problem problem =
                    open_collections(appends, folder, settled, files.additions, err))
                return stopped(appends, *problem, err);
        }
        ClassAddition& addition = files.additions[k];
        std::array<std::uint64_t, 2> ends{};
        for (std::size_t c = 0; c < ends.size(); ++c) {
            Collection& collection = appends.collections[c];
            if (Problem problem =
                    put_block(collection, k, block_of(addition, collection.sheets), ends[c]))
                return stopped(appends, *problem, err);
        }
        addition.row.ends = CollectionEnds{ends[0], ends[1]};
        if (queued == 0)
            appends.rows = files.table_start;
        // A later row of an identifier takes the place of an earlier one.
        appends.rows += course_table_row(addition.row);
        ++k;
        if (++queued % rows_per_sync == 0) {
            if (Problem problem = commit(appends))
                return stopped(appends, *problem, err);
        }
    }
    if (Problem problem = commit(appends))
        return stopped(appends, *problem, err);
    for (GrowingFile* file :
         {&appends.collections[0].file, &appends.collections[1].file, &appends.table})
        if (Problem problem = close(*file))
            return stopped(appends, *problem, err);
    if (files.table) {
        for (const ClassAddition& addition : files.additions)
            (*files.table)[addition.student].ends = addition.row.ends;
        const std::string table = course_table_text(*files.table);
        if (Problem failed = write_file_whole(table_path, table)) {
            err << "course make: " << *failed << "\n";
            return exit_code::failed;
        }
    }
    return exit_code::done;
}

}  // namespace zerizo::course
