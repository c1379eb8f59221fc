// A small model of the learning system's (Moodle's) side of an assignment,
// for the tests of a whole term: the participants with their grades, the
// offline grading worksheet it exports, and the rules by which it takes
// back a filled worksheet and a ZIP of feedback files.
//
// Its rules, as the learning system applies them on an upload:
//  - a worksheet must have exactly the columns it exported, every row as
//    many cells as the header;
//  - a row's grade must be a number from 0 to the maximum grade, or empty
//    (then the grade stays as it is);
//  - a row is skipped as stale when the grade in the system was modified
//    more than 60 s after the row's "Last modified (grade)" ("-": never);
//  - a feedback file is taken when its path, split at the first four "_",
//    gives a participant number of the assignment and the plugin
//    "assignsubmission" "file"; a participant without a grade gets an
//    empty grade, modified at the time of the import.
// Time is the model's own clock in minutes, moved on by the test; the
// worksheet writes it as the system does ("Monday, 4 January 2027, 10:05 AM").
#ifndef ZERIZO_TESTS_SUPPORT_LEARNING_SYSTEM_MODEL_H
#define ZERIZO_TESTS_SUPPORT_LEARNING_SYSTEM_MODEL_H

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zerizo::test {

// The cells of a CSV text (comma, quotes doubled, LF or CR LF), a vector a
// record.
inline std::vector<std::vector<std::string>> csv_records(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string cell;
    bool quoted = false;
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell.push_back('"'), ++i;
            else if (c == '"')
                quoted = false;
            else
                cell.push_back(c);
        } else if (c == '"') {
            quoted = true, any = true;
        } else if (c == ',') {
            record.push_back(cell), cell.clear(), any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (any || !cell.empty())
                record.push_back(cell);
            if (!record.empty())
                records.push_back(record);
            record.clear(), cell.clear(), any = false;
        } else {
            cell.push_back(c), any = true;
        }
    }
    if (any || !cell.empty())
        record.push_back(cell);
    if (!record.empty())
        records.push_back(record);
    return records;
}

class LearningSystemModel {
public:
    struct Participant {
        std::string number;
        std::string full_name;
        std::string email;
        std::string group;
        std::optional<double> grade;
        std::string comment;
        std::optional<int> grade_modified;  // minutes; no value: no grade row yet
    };

    struct Upload {
        bool refused = false;
        std::string why;
        int updated = 0;
        int skipped = 0;
    };

    // Under anonymous marking the worksheet has no names and no e-mails.
    explicit LearningSystemModel(std::vector<Participant> participants, double maximum = 100,
                                 bool anonymous = false)
        : participants_(std::move(participants)), maximum_(maximum), anonymous_(anonymous)
    {
    }

    void wait(int minutes) { now_ += minutes; }
    int now() const { return now_; }

    // The teacher sets a grade and a comment in the system himself.
    void teacher_sets(const std::string& number, double grade, const std::string& comment)
    {
        Participant& p = at(number);
        p.grade = grade;
        p.comment = comment;
        p.grade_modified = now_;
    }

    // A participant leaves the course: gone from every later export.
    void drop(const std::string& number)
    {
        std::erase_if(participants_, [&](const Participant& p) { return p.number == number; });
    }

    const Participant& participant(const std::string& number) { return at(number); }

    // The worksheet of one group ("" for all).
    std::string worksheet(const std::string& group = "") const
    {
        std::string csv = header_line() + "\n";
        for (const Participant& p : participants_) {
            if (!group.empty() && p.group != group)
                continue;
            csv += "\"Participant " + p.number + "\"," +
                   (anonymous_ ? std::string() : "\"" + p.full_name + "\"," + p.email + ",") +
                   "\"Submitted for grading\"," + (p.grade ? number_text(*p.grade) : "") + "," +
                   number_text(maximum_) + ",Yes,\"" + time_text(0) + "\"," +
                   (p.grade_modified ? "\"" + time_text(*p.grade_modified) + "\"" : "-") +
                   "," + quoted(p.comment) + "\n";
        }
        return csv;
    }

    Upload upload_worksheet(const std::string& bytes)
    {
        Upload upload;
        std::vector<std::vector<std::string>> records = csv_records(without_mark(bytes));
        if (records.empty() || records.front() != csv_records(header_line()).front()) {
            upload.refused = true;
            upload.why = "the columns are not the exported ones";
            return upload;
        }
        const std::size_t columns = records.front().size();
        const std::size_t shift = anonymous_ ? 2 : 0;  // no name, no e-mail
        for (std::size_t r = 1; r < records.size(); ++r)
            if (records[r].size() != columns) {
                upload.refused = true;
                upload.why = "row " + std::to_string(r) + " has " +
                             std::to_string(records[r].size()) + " cells";
                return upload;
            }
        for (std::size_t r = 1; r < records.size(); ++r) {
            const std::vector<std::string>& row = records[r];
            const std::string number = row[0].substr(row[0].rfind(' ') + 1);
            Participant* p = find(number);
            if (p == nullptr) {
                ++upload.skipped;
                continue;
            }
            const std::optional<int> seen = minutes_of(row[8 - shift]);
            if (p->grade_modified && (!seen || (*p->grade_modified - *seen) * 60 > 60)) {
                ++upload.skipped;
                continue;
            }
            std::string grade = row[4 - shift];
            for (char& c : grade)
                if (c == ',')
                    c = '.';
            if (!grade.empty()) {
                char* end = nullptr;
                const double value = std::strtod(grade.c_str(), &end);
                if (*end != '\0' || value < 0 || value > maximum_) {
                    upload.refused = true;
                    upload.why = "grade " + row[4 - shift] + " of participant " + number;
                    return upload;
                }
                p->grade = value;
            }
            p->comment = row[9 - shift];
            p->grade_modified = now_;
            ++upload.updated;
        }
        return upload;
    }

    // The entries of a ZIP of feedback files: names and bytes.
    Upload upload_feedback(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        Upload upload;
        for (const auto& [name, bytes] : entries) {
            if (name.ends_with("/"))
                continue;
            std::vector<std::string> parts;
            std::size_t from = 0;
            while (parts.size() < 4) {
                const std::size_t under = name.find('_', from);
                if (under == std::string::npos)
                    break;
                parts.push_back(name.substr(from, under - from));
                from = under + 1;
            }
            Participant* p = parts.size() == 4 ? find(parts[1]) : nullptr;
            if (p == nullptr || parts[2] != "assignsubmission" || parts[3] != "file") {
                ++upload.skipped;
                continue;
            }
            if (!p->grade_modified)
                p->grade_modified = now_;
            feedback_[p->number][name.substr(from)] = bytes;
            ++upload.updated;
        }
        return upload;
    }

    const std::map<std::string, std::string>& feedback_of(const std::string& number)
    {
        return feedback_[number];
    }

private:
    std::string header_line() const
    {
        return std::string("Identifier,") +
               (anonymous_ ? "" : "\"Full name\",\"Email address\",") +
               "Status,Grade,\"Maximum Grade\","
               "\"Grade can be changed\",\"Last modified (submission)\",\"Last modified (grade)\","
               "\"Feedback comments\"";
    }

    static std::string number_text(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }

    static std::string quoted(const std::string& text)
    {
        std::string cell = "\"";
        for (const char c : text)
            cell += c == '"' ? std::string("\"\"") : std::string(1, c);
        return cell + "\"";
    }

    // Minutes from 10:00 of the term's day.
    static std::string time_text(int minutes)
    {
        const int hour = 10 + minutes / 60;
        char text[64];
        std::snprintf(text, sizeof text, "Monday, 4 January 2027, %d:%02d %s",
                      hour > 12 ? hour - 12 : hour, minutes % 60, hour >= 12 ? "PM" : "AM");
        return text;
    }

    static std::optional<int> minutes_of(const std::string& cell)
    {
        int hour = 0, minute = 0;
        char half[3] = {};
        if (std::sscanf(cell.c_str(), "Monday, 4 January 2027, %d:%d %2s", &hour, &minute, half) != 3)
            return std::nullopt;
        if (std::string(half) == "PM" && hour != 12)
            hour += 12;
        return (hour - 10) * 60 + minute;
    }

    static std::string without_mark(const std::string& bytes)
    {
        return bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    }

    Participant* find(const std::string& number)
    {
        for (Participant& p : participants_)
            if (p.number == number)
                return &p;
        return nullptr;
    }

    Participant& at(const std::string& number) { return *find(number); }

    std::vector<Participant> participants_;
    double maximum_;
    bool anonymous_;
    int now_ = 60;
    std::map<std::string, std::map<std::string, std::string>> feedback_;
};

}  // namespace zerizo::test

#endif
