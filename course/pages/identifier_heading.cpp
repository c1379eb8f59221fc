#include "course/pages/identifier_heading.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace zerizo::course {

namespace {

// Something before and after a single "@", and a dot in the part after
// it, with no blank: the shape of an address, enough to tell it from a
// login or a number.
bool is_email(std::string_view id)
{
    const std::size_t at = id.find('@');
    if (at == 0 || at == std::string_view::npos || id.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = id.substr(at + 1);
    const std::size_t dot = domain.find('.');
    return dot != 0 && dot != std::string_view::npos && dot + 1 < domain.size() &&
           id.find_first_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string identifier_heading(const std::vector<ReportRow>& rows,
                               const std::vector<std::string>& usernames)
{
    const std::set<std::string> logins(usernames.begin(), usernames.end());
    std::vector<std::string_view> ids;
    for (const ReportRow& row : rows)
        if (!row.id.empty())
            ids.push_back(row.id);
    if (ids.empty())
        return "Identifikátor";
    if (std::all_of(ids.begin(), ids.end(), is_email))
        return "E-mail";
    if (std::all_of(ids.begin(), ids.end(),
                    [&](std::string_view id) { return logins.count(std::string(id)) != 0; }))
        return "Login";
    return "Identifikátor";
}

}  // namespace zerizo::course
