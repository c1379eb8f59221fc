// A class made by course make, run in-process as the program runs it,
// whose students each hand in their sheet filled with their solution's
// numbers, in a folder of their own; and the files of the class folder as
// the tests compare them.
#ifndef ZERIZO_TESTS_COURSE_HANDED_IN_CLASS_H
#define ZERIZO_TESTS_COURSE_HANDED_IN_CLASS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "course/base/course_lock.h"
#include "course/cli/run_course.h"
#include "tests/support/class_files.h"
#include "tests/support/files.h"

namespace zerizo::test {

// A run of course in this process: its exit code, and what it said on
// standard output and standard error.
struct InProcessRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline InProcessRun run_in_process(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = course::run_course(args, "course", out, err);
    return {code, out.str(), err.str()};
}

struct HandedInClass {
    TempDir root;
    std::vector<std::string> ids;        // in the order the returned tree lists them
    std::vector<std::string> solutions;  // by student, as course make wrote them
    std::vector<std::string> sheets;     // by student, the bytes handed in

    std::filesystem::path folder() const { return root / "kurz"; }
    std::filesystem::path returned() const { return root / "vraceno"; }
    std::filesystem::path sheet_path(std::size_t student) const
    {
        return returned() / ids[student] / "zerizo_s.txt";
    }
    // The kept copy of submission `number` in the record's folder.
    std::filesystem::path kept_path(std::size_t number) const
    {
        char name[24];
        std::snprintf(name, sizeof name, "%06zu", number);
        return folder() / "submissions" / "files" / name;
    }
};

// `count` students s0000, s0001, ..., whose key words course make chooses;
// each hands in his sheet with every result right.
inline void make_handed_in_class(HandedInClass& c, std::size_t count)
{
    std::string roster = "id,name\r\n";
    for (std::size_t i = 0; i < count; ++i) {
        char id[24];
        std::snprintf(id, sizeof id, "s%04zu", i);
        c.ids.emplace_back(id);
        roster += c.ids.back() + ",Student " + std::to_string(i) + "\r\n";
    }
    write_file(c.root / "roster.csv", roster);
    const InProcessRun made =
        run_in_process({"make", (c.root / "roster.csv").string(), c.folder().string()});
    ASSERT_EQ(made.code, 0) << made.err;
    for (const std::string& id : c.ids) {
        c.solutions.push_back(read_file(c.folder() / "solutions" / id / "zerizo_u.dat"));
        c.sheets.push_back(
            filled(read_file(c.folder() / "students" / id / "zerizo_s.txt"), c.solutions.back()));
        std::filesystem::create_directories(c.returned() / id);
        write_file(c.returned() / id / "zerizo_s.txt", c.sheets.back());
    }
}

// The sheet with its first result a value far from any result of the
// assignment: one result wrong, the others as they were.
inline std::string with_first_result_wrong(const std::string& sheet)
{
    const std::size_t block = sheet.find("\r\n", sheet.find(plus_line)) + 2;
    const std::size_t value = sheet.find('=', block) + 1;
    const std::size_t end = sheet.find("\r\n", value);
    return sheet.substr(0, value) + " 1.234E-0019" + sheet.substr(end);
}

// Every regular file under `folder` by its path there, but the lock.
inline std::map<std::string, std::string> files_of(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const std::filesystem::directory_entry& e :
         std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != course::lock_file_name)
            files[e.path().lexically_relative(folder).generic_string()] = read_file(e.path());
    return files;
}

}  // namespace zerizo::test

#endif
