/*
 * Builds what the report shows from the grading's rows, record and history. reported_sheet cuts
 * one student's page down to the lines worth counting, and report_view joins such sheets with the
 * rows, problems and success rates. Columns are referred to by their place in result_columns(),
 * which the view carries along.
 */
#include "course/check/report_view.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace zerizo::course {

namespace {

ReportRow report_row(const GradeRow& row)
{
    ReportRow shown;
    shown.id = row.id;
    shown.name = row.name;
    shown.variant = row.variant;
    shown.judged = judged(row);
    shown.accepted = row.accepted;
    shown.results = row.results;
    shown.status = status_text(row.outcome);
    shown.submitted = row.submitted;
    shown.late = row.late;
    shown.lms_late = row.lms_late;
    return shown;
}

// The open problems of `view`'s rows and of nobody's record, each told
// against `history`, and then those of `history` resolved.
void enter_problems(ReportView& view, const std::vector<GradeRow>& rows,
                    const std::vector<Finding>& unassigned, const std::vector<Submission>& record,
                    const ProblemHistory& history)
{
    std::vector<std::string> current;
    for (ClassProblem& p : class_problems(rows, unassigned, record)) {
        // Asked before the line is moved into `current`, which then serves to find the resolved
        // problems once all open ones are known.
        const bool is_new = new_problem(history, p.line);
        current.push_back(std::move(p.line));
        view.open.push_back({p.row, std::move(p.problem), is_new});
    }
    view.resolved = resolved_problems(current, history);
}

}  // namespace

ReportedSheet reported_sheet(const StudentPage& page)
{
    ReportedSheet sheet{page.id, page.name, page.folder, {}, {}};
    const std::vector<std::string>& columns = result_columns();
    const std::vector<JudgedLine>& lines = page.feedback.sheet.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JudgedLine& line = lines[i];
        const auto column = std::find(columns.begin(), columns.end(), line.label);
        // Accepted lines are dropped unless they came from the printed inputs; wrong ones stay
        // either way.
        if (column == columns.end() || (line.accepted && !line.from_printed))
            continue;
        ReportedLine reported;
        reported.column = static_cast<std::uint8_t>(column - columns.begin());
        reported.accepted = line.accepted;
        reported.from_printed = line.from_printed;
        // Slips of all kept lines lie in one vector, and a line holds its start and count: with 3
        // slips there already and 2 added, it gets first_slip 3 and slip_count 2.
        reported.first_slip = static_cast<std::uint16_t>(sheet.slips.size());
        // Findings match lines by index, counted over all lines and not just the kept ones; a line
        // beyond their end gets a slip_count of 0.
        if (i < page.feedback.findings.size())
            for (const Slip slip : page.feedback.findings[i].slips)
                sheet.slips.push_back(slip);
        reported.slip_count = static_cast<std::uint8_t>(sheet.slips.size() - reported.first_slip);
        sheet.lines.push_back(reported);
    }
    // Gives back spare capacity, as the sheet does not grow after this.
    sheet.lines.shrink_to_fit();
    sheet.slips.shrink_to_fit();
    return sheet;
}

ReportView report_view(const std::vector<GradeRow>& rows, const std::vector<Finding>& unassigned,
                       const std::vector<Submission>& record, std::vector<ReportedSheet> sheets,
                       const ProblemHistory& history)
{
    ReportView view;
    view.rows.reserve(rows.size());
    for (const GradeRow& row : rows)
        view.rows.push_back(report_row(row));
    enter_problems(view, rows, unassigned, record, history);
    // The rates are a temporary that lives until the loop ends, so their labels can be moved out.
    for (ResultRate& rate : result_rates(rows))
        view.rates.push_back({std::move(rate.label), rate.accepted, rate.judged});
    view.columns = result_columns();
    view.sheets = std::move(sheets);
    return view;
}

}  // namespace zerizo::course
