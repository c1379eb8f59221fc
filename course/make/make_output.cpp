#include "course/make/make_output.h"

#include <array>
#include <string_view>
#include <system_error>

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

// A collection of the class, open for the make, and what stood behind its
// settled part when it was opened.
struct Collection {
    GrowingFile file;
    CollectionTail tail;
    bool sheets = true;  // zerizo_z.txt; false: zerizo_v.dat
};

std::string_view block_of(const ClassAddition& addition, bool sheets)
{
    return sheets ? addition.sheet : addition.block;
}

// Opens the collection and finds what a stopped make left behind the
// length `settled`; a cut block of the class is written whole in its
// place. From the start when no row records a length, or when the file is
// shorter than the length recorded (made anew, or cut by hand): what it
// holds is not what the rows speak of. Notes for a person go to `err`.
std::string open_and_mend(Collection& c, const fs::path& path,
                          const std::optional<std::uint64_t>& settled,
                          const std::vector<ClassAddition>& additions, std::ostream& err)
{
    if (std::string problem = open_collection(c.file, path); !problem.empty())
        return problem;
    const std::uint64_t from = settled && *settled <= c.file.end ? *settled : 0;
    std::string behind;
    if (std::string problem = read_behind(c.file, from, behind); !problem.empty())
        return problem;
    std::vector<std::string_view> pending;
    pending.reserve(additions.size());
    for (const ClassAddition& addition : additions)
        pending.push_back(block_of(addition, c.sheets));
    c.tail = collection_tail(behind, from, pending);
    const std::vector<TailBlock>& found = c.tail.found;
    if (found.empty())
        return {};
    const std::size_t last = found.size() - 1;
    const std::string name = text_of(path);
    if (!found[last].whole) {
        err << "course make: ve sbírce " << name << " je neúplný blok studenta „"
            << additions[last].row.id
            << "“, jak jej zanechal přerušený běh; doplňuje se na svém místě\n";
        if (std::string problem = write_in_place(c.file, found[last].at, pending[last]);
            !problem.empty())
            return problem;
    }
    if (found[0].whole)
        err << "course make: sbírka " << name << " už obsahuje bloky přerušeného běhu bez řádků v "
            << course_table_name << " (studentů: " << (found[last].whole ? found.size() : last)
            << "); zůstávají a znovu se nepřidají\n";
    return {};
}

// Puts the block of the `k`-th addition into the collection, unless it is
// there already, and gives in `end` how long the collection then is for
// the row of that student: up to the next block of the class that a
// stopped make left, or the whole file.
std::string put_block(Collection& c, std::size_t k, std::string_view block, std::uint64_t& end)
{
    const std::vector<TailBlock>& found = c.tail.found;
    if (k < found.size()) {
        end = k + 1 < found.size() ? found[k + 1].at : c.file.end;
        return {};
    }
    std::string problem = append(c.file, block);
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
std::string commit(ClassAppends& files)
{
    if (files.rows.empty())
        return {};
    for (Collection& c : files.collections)
        if (std::string problem = sync(c.file); !problem.empty())
            return problem;
    if (!files.table.file.is_open()) {
        if (std::string problem = open_table(files.table, files.table_path, files.table_whole);
            !problem.empty())
            return problem;
    }
    std::string problem = append(files.table, files.rows);
    files.rows.clear();
    return problem;
}

// Opens both collections of `folder` and mends what a stopped make left in
// them, behind the lengths that `settled` records.
std::string open_collections(ClassAppends& files, const fs::path& folder, const Settled& settled,
                             const std::vector<ClassAddition>& additions, std::ostream& err)
{
    for (Collection& c : files.collections) {
        const fs::path path =
            folder / std::string(c.sheets ? file_name::sheet_log : file_name::solution_log);
        std::optional<std::uint64_t> from;
        if (settled.collections)
            from = c.sheets ? settled.collections->sheets : settled.collections->solutions;
        if (std::string problem = open_and_mend(c, path, from, additions, err); !problem.empty())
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

std::string write_student_files(const fs::path& folder, const StudentFiles& files)
{
    for (const StudentFile& file : files.files) {
        const fs::path path = folder / file.place;
        int error = 0;
        if (std::string problem = make_folders(path.parent_path(), error); !problem.empty())
            return problem;
        if (std::string problem = write_file_whole(path, file.bytes); !problem.empty())
            return problem;
    }
    return {};
}

int write_class_files(const fs::path& folder, ClassFiles files, const Settled& settled,
                      const std::vector<std::string>& problems, std::ostream& err)
{
    const fs::path table_path = folder / course_table_name;
    ClassAppends appends;
    appends.collections[1].sheets = false;
    appends.table_path = table_path;
    appends.table_whole = settled.table;
    std::size_t queued = 0;
    for (std::size_t i = 0, k = 0; i < problems.size(); ++i) {
        if (!problems[i].empty())
            return stopped(appends, problems[i], err);
        if (k == files.additions.size() || files.additions[k].student != i)
            continue;
        if (k == 0) {
            if (std::string problem =
                    open_collections(appends, folder, settled, files.additions, err);
                !problem.empty())
                return stopped(appends, problem, err);
        }
        ClassAddition& addition = files.additions[k];
        std::array<std::uint64_t, 2> ends{};
        for (std::size_t c = 0; c < ends.size(); ++c) {
            Collection& collection = appends.collections[c];
            if (std::string problem =
                    put_block(collection, k, block_of(addition, collection.sheets), ends[c]);
                !problem.empty())
                return stopped(appends, problem, err);
        }
        addition.row.ends = CollectionEnds{ends[0], ends[1]};
        if (queued == 0)
            appends.rows = files.table_start;
        // A later row of an identifier takes the place of an earlier one.
        appends.rows += course_table_row(addition.row);
        ++k;
        if (++queued % rows_per_sync == 0) {
            if (std::string problem = commit(appends); !problem.empty())
                return stopped(appends, problem, err);
        }
    }
    if (std::string problem = commit(appends); !problem.empty())
        return stopped(appends, problem, err);
    for (GrowingFile* file :
         {&appends.collections[0].file, &appends.collections[1].file, &appends.table})
        if (std::string problem = close(*file); !problem.empty())
            return stopped(appends, problem, err);
    if (files.table) {
        for (const ClassAddition& addition : files.additions)
            (*files.table)[addition.student].ends = addition.row.ends;
        const std::string table = course_table_text(*files.table);
        if (const std::string failed = write_file_whole(table_path, table); !failed.empty()) {
            err << "course make: " << failed << "\n";
            return exit_code::failed;
        }
    }
    return exit_code::done;
}

}  // namespace zerizo::course
