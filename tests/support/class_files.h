// The files of a class as the tests read them: a sheet filled with its
// solution's numbers, the rows of a gradebook. Plain text work, without a
// process, so that the unit tests of every build can use it.
#ifndef ZERIZO_TESTS_SUPPORT_CLASS_FILES_H
#define ZERIZO_TESTS_SUPPORT_CLASS_FILES_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tests/support/crlf.h"
#include "tests/support/program_files.h"

namespace zerizo::test {

// The sheet with every answer field filled with the solution's number.
inline std::string filled(const std::string& sheet, const std::string& solution)
{
    std::vector<std::string> s = split_crlf(sheet);
    const std::vector<std::string> u = split_crlf(solution);
    std::size_t si = 0;
    while (!is_marker(s[si]))
        ++si;
    std::size_t ui = 0;
    while (!is_marker(u[ui]))
        ++ui;
    for (++si, ++ui; !is_marker(s[si]); ++si, ++ui)
        s[si] = u[ui];
    return joined_crlf(s);
}

// The rows of a gradebook by their first cell, each as its cells by the
// header's names. Quotes are taken off; a row of nobody's problem (an empty
// first cell) is kept under "".
inline std::map<std::string, std::map<std::string, std::string>> gradebook_rows(
    const std::string& bytes, char separator = ',')
{
    std::map<std::string, std::map<std::string, std::string>> rows;
    std::vector<std::vector<std::string>> cells;
    for (const std::string& line : split_crlf(bytes)) {
        std::vector<std::string> row;
        std::string cell;
        bool quoted = false;
        for (const char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == separator && !quoted) {
                row.push_back(cell);
                cell.clear();
            } else
                cell.push_back(c);
        }
        row.push_back(cell);
        cells.push_back(row);
    }
    for (std::size_t r = 1; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[0].size() && c < cells[r].size(); ++c)
            rows[cells[r][0]][cells[0][c]] = cells[r][c];
    return rows;
}

}  // namespace zerizo::test

#endif
