// Correct work from the printed inputs: a student computes from the five
// inputs as the sheet prints them (four significant digits), and where a
// result is very sensitive to them (an angle near 0 mod 2π) that lands far
// outside the 5 % rule against the solution. The grade accepts it and says
// why; nothing else is loosened.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "checker/checker.h"
#include "course/base/parallel.h"
#include "course/check/class_grading.h"
#include "course/check/class_list.h"
#include "course/check/gradebook.h"
#include "course/sheet/printed_inputs.h"
#include "course/sheet/sheet_judgement.h"
#include "generator/field/variant_computation.h"
#include "generator/generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"
#include "generator/output/report_reading.h"
#include "tests/support/assignment_sample.h"

namespace zerizo::course {
namespace {

struct Student {
    Assignment solved;     // the generator's record
    std::string solution;  // zerizo_u.dat
    std::string sheet;     // zerizo_s.txt
    Assignment own;        // the student's record: from the printed inputs
};

// The inputs as the sheet prints them, read as a person types them into a
// calculator: the text behind the line's last "=".
std::array<double, 5> typed_inputs(const std::string& sheet)
{
    const std::optional<ReportFacts> facts = read_report(sheet);
    EXPECT_TRUE(facts && facts->inputs.size() == 5);
    std::array<double, 5> inputs{};
    for (std::size_t i = 0; i < 5 && facts; ++i) {
        const std::string& line = facts->inputs[i];
        inputs[i] = std::strtod(line.c_str() + line.rfind('=') + 1, nullptr);
    }
    return inputs;
}

Student student_of(std::uint16_t value)
{
    Student s;
    EXPECT_EQ(make_assignment(value, s.solved), std::nullopt) << value;
    s.solution = data_file_bytes(s.solved, OpenMode::create);
    s.sheet = text_report_bytes(s.solved, "");
    s.own.variant = s.solved.variant;
    const std::array<double, 5> typed = typed_inputs(s.sheet);
    const std::array<QuantityLine, 5> inputs = input_lines(s.own.variant);
    for (std::size_t i = 0; i < 5; ++i)
        s.own.*inputs[i].field = typed[i];
    compute_variant(s.own);
    return s;
}

Student student_of(const char* key)
{
    const std::optional<std::uint16_t> value = key_word_value(key);
    EXPECT_TRUE(value) << key;
    return student_of(value.value_or(0));
}

std::size_t result_index(Variant variant, std::string_view label)
{
    const std::span<const QuantityLine> lines = result_lines(variant);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].label == label)
            return i;
    ADD_FAILURE() << label;
    return 0;
}

// The sheet with every answer field filled in the sheet's notation, from
// `values` in the order of the result lines.
std::string filled(const Student& s, const std::vector<double>& values)
{
    Assignment written = s.solved;
    const std::span<const QuantityLine> lines = result_lines(s.solved.variant);
    for (std::size_t i = 0; i < lines.size(); ++i)
        written.*lines[i].field = values[i];
    const std::string results = data_file_bytes(written, OpenMode::create);
    return s.sheet.substr(0, s.sheet.find("++++")) + results.substr(results.find("++++"));
}

std::vector<double> values_of(const Assignment& a)
{
    std::vector<double> values;
    for (const QuantityLine& line : result_lines(a.variant))
        values.push_back(a.*line.field);
    return values;
}

checker::Real48 as_read(double value)
{
    return checker::value_of_line("=" + format_number(value));
}

TEST(PrintedInputs, InputsAndTheHalfUnitOfTheirLastDigit)
{
    const Student s = student_of("HNVQPGOD");
    const std::optional<PrintedInputs> p = recompute_from_printed(s.sheet);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->variant, s.solved.variant);
    const std::array<double, 5> typed = typed_inputs(s.sheet);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(p->inputs[i], typed[i]) << i;
        // Four significant digits: a half unit of the fourth.
        const double unit = std::pow(10.0, std::floor(std::log10(typed[i])) - 3);
        EXPECT_NEAR(p->half_units[i], unit / 2, unit * 1e-9) << i;
        // The unrounded input lies within it.
        const double unrounded = s.solved.*input_lines(s.solved.variant)[i].field;
        EXPECT_LE(std::abs(unrounded - typed[i]), p->half_units[i] * (1 + 1e-12)) << i;
    }
    const std::vector<double> own = values_of(s.own);
    ASSERT_EQ(p->results.size(), own.size());
    for (std::size_t r = 0; r < own.size(); ++r) {
        EXPECT_EQ(p->results[r].value, own[r]) << r;
        EXPECT_LE(p->results[r].low, own[r]) << r;
        EXPECT_GE(p->results[r].high, own[r]) << r;
    }
    // A text without five inputs gives nothing to recompute.
    EXPECT_FALSE(recompute_from_printed(s.sheet.substr(0, s.sheet.find("Vstupni hodnoty:"))));
}

// The near-zero angles of these key words: computed from the printed inputs
// they are 5 to 10 % off the solution.
TEST(PrintedInputs, ExactWorkFromThePrintedInputsIsAccepted)
{
    const struct {
        const char* key;
        std::vector<std::string> off;  // the results off the solution
    } cases[] = {
        {"HNVQPGOD", {"fi(Jmin)"}},
        {"AIJKAHI", {"fi(J0)"}},
        {"GQHRODXM", {"fi(Jmin)", "psi"}},
    };
    for (const auto& c : cases) {
        const Student s = student_of(c.key);
        const std::vector<double> own = values_of(s.own);
        const std::string sheet = filled(s, own);
        const SheetJudgement j = judge_sheet(s.solution, sheet);
        ASSERT_TRUE(j.readable) << c.key;
        EXPECT_EQ(j.accepted, j.results.size()) << c.key;
        std::vector<std::string> flagged, protocol_marks;
        for (std::size_t i = 0; i < j.results.size(); ++i) {
            const ResultVerdict& v = j.results[i];
            EXPECT_TRUE(v.accepted) << c.key << " " << v.label;
            if (v.from_printed)
                flagged.push_back(v.label);
            // Exactly the lines that the checker's rule marks against the
            // solution, and the protocol with it, carry the flag.
            EXPECT_EQ(v.from_printed, !checker::is_accepted(v.answer, v.reference))
                << c.key << " " << v.label;
            EXPECT_EQ(v.as_in_protocol, !v.from_printed) << c.key << " " << v.label;
        }
        EXPECT_EQ(flagged, c.off) << c.key;
        EXPECT_EQ(j.protocol.protocol, checker::check_texts(s.solution, sheet).protocol) << c.key;
    }
    // The case as it was seen: -0.02154 from the printed inputs, -0.02012
    // in the solution.
    const Student h = student_of("HNVQPGOD");
    EXPECT_EQ(format_number(h.own.fi_Jmin), "-2.154E-0002");
    EXPECT_EQ(format_number(h.solved.fi_Jmin), "-2.012E-0002");
}

TEST(PrintedInputs, NothingElseIsLoosened)
{
    const Student s = student_of("GQHRODXM");
    const std::size_t at = result_index(s.solved.variant, "fi(Jmin)");
    const std::optional<PrintedInputs> p = recompute_from_printed(s.solution);
    ASSERT_TRUE(p);
    const PrintedResult& reach = p->results[at];
    ASSERT_LT(reach.low, reach.high);
    const double width = reach.high - reach.low;
    const struct {
        const char* what;
        double answer;
        bool accepted;
        bool from_printed;
    } cases[] = {
        {"the solution's value", s.solved.fi_Jmin, true, false},
        {"from the printed inputs", s.own.fi_Jmin, true, true},
        // -0.00916 against -0.01157 in the solution and -0.01096 from the
        // printed inputs: the rounding alone reaches it.
        {"inside the reach of the rounding", reach.high - width / 10, true, true},
        {"below the reach", reach.low - width, false, false},
        {"above the reach", reach.high + width, false, false},
        {"the wrong sign", -s.own.fi_Jmin, false, false},
        {"a full turn off", s.own.fi_Jmin + 2 * std::numbers::pi, false, false},
        {"ten times", 10 * s.own.fi_Jmin, false, false},
    };
    for (const auto& c : cases) {
        std::vector<double> values = values_of(s.solved);
        values[at] = c.answer;
        const SheetJudgement j = judge_sheet(s.solution, filled(s, values));
        ASSERT_EQ(j.results.size(), values.size()) << c.what;
        const ResultVerdict& v = j.results[at];
        EXPECT_EQ(v.accepted, c.accepted) << c.what << " " << c.answer;
        EXPECT_EQ(v.from_printed, c.from_printed) << c.what << " " << c.answer;
        EXPECT_EQ(j.accepted, values.size() - (c.accepted ? 0 : 1)) << c.what;
    }
    // A blank field reads as 0, which the reach of an angle that lies
    // within thousandths of a radian of 0 holds (psi of this assignment):
    // it stays wrong.
    const Student near_zero = student_of(3384);
    const std::size_t psi = result_index(near_zero.solved.variant, "psi");
    const std::optional<PrintedInputs> q = recompute_from_printed(near_zero.solution);
    ASSERT_TRUE(q);
    ASSERT_LT(q->results[psi].low, 0);
    ASSERT_GT(q->results[psi].high, 0);
    std::string blank = filled(near_zero, values_of(near_zero.own));
    const std::size_t line = blank.find(" psi=", blank.find("++++"));
    ASSERT_NE(line, std::string::npos);
    const std::size_t field = line + 5;
    blank.replace(field, blank.find(" rad", field) - field, "           ");
    const SheetJudgement b = judge_sheet(near_zero.solution, blank);
    ASSERT_EQ(b.results.size(), q->results.size());
    EXPECT_EQ(b.results[psi].answer.to_double(), 0);
    EXPECT_FALSE(b.results[psi].accepted) << b.results[psi].answer_line;
    EXPECT_FALSE(b.results[psi].from_printed);
    EXPECT_EQ(b.accepted, b.results.size() - 1);

    // A magnitude has no reach beyond the 5 % rule of its recomputed value.
    const std::size_t jmin = result_index(s.solved.variant, "Jmin");
    const PrintedResult& magnitude = p->results[jmin];
    EXPECT_FALSE(magnitude.angle);
    EXPECT_TRUE(printed_inputs_give(as_read(magnitude.value * 1.04), magnitude));
    EXPECT_FALSE(printed_inputs_give(as_read(magnitude.value * 1.06), magnitude));
}

TEST(PrintedInputs, TheGradebookSaysWhyItDiffersFromTheProtocol)
{
    GradeRow row;
    row.id = "s1";
    row.variant = 2;
    row.outcome.status = StudentStatus::judged;
    row.accepted = 18;
    row.results = 18;
    row.from_printed = {"fi(Jmin)", "psi"};
    const std::string alone = gradebook_bytes({row}, {}, {}, false);
    EXPECT_NE(alone.find("správně z vytištěných hodnot): fi(Jmin), psi"), std::string::npos)
        << alone;
    EXPECT_EQ(alone.find("podle popisků"), std::string::npos) << alone;
    row.unlike_protocol = {"Jmin"};
    const std::string both = gradebook_bytes({row}, {}, {}, false);
    EXPECT_NE(both.find("hodnotí jinak: Jmin; známka páruje výsledky podle popisků; protokol "
                        "značí, známka uznává (správně z vytištěných hodnot): fi(Jmin), psi"),
              std::string::npos)
        << both;
}

// A class of one: the grade accepts the printed-inputs line, the protocol
// marks it, and the gradebook's row says so.
TEST(PrintedInputs, TheClassGradeAcceptsWhatTheProtocolMarks)
{
    const Student s = student_of("HNVQPGOD");
    const std::string sheet = filled(s, values_of(s.own));
    ClassList list;
    ClassStudent student;
    student.id = "novak";
    student.folder = "novak";
    student.key = "HNVQPGOD";
    student.variant = variant_number(s.solved.variant);
    student.solution = s.solution;
    list.students.push_back(student);
    index_inputs(list);
    Submission handed_in;
    handed_in.number = 1;
    handed_in.run = 1;
    handed_in.time = "2026-12-01 10:00:00";
    handed_in.digest = content_digest(sheet);
    handed_in.read_as = ReadAs::sheet;
    handed_in.submitter = "novak";
    handed_in.submitter_by = SubmitterBy::named_folder;
    handed_in.sheet_of = "novak";
    const SheetBytes bytes = [&](const Submission& s) { return s.number == 1 ? sheet : ""; };
    GradedClass graded = grade_class({handed_in}, bytes, list, CountingRule::latest);
    ASSERT_EQ(graded.rows.size(), 1U);
    ASSERT_EQ(graded.judged.size(), 1U);
    GradeRow& row = graded.rows[0];
    const StudentJudgement judgement = judge_student(student, bytes(handed_in));
    enter_judgement(row, judgement.judgement);
    ASSERT_TRUE(judged(row));
    EXPECT_EQ(row.accepted, row.results);
    EXPECT_TRUE(row.marks.at("fi(Jmin)"));
    EXPECT_EQ(row.from_printed, std::vector<std::string>{"fi(Jmin)"});
    EXPECT_TRUE(row.unlike_protocol.empty());
    const std::vector<checker::Verdict>& protocol = judgement.judgement.protocol.verdicts;
    const std::size_t at = result_index(s.solved.variant, "fi(Jmin)");
    ASSERT_GT(protocol.size(), at);
    EXPECT_FALSE(protocol[at].accepted);
    const std::string book = gradebook_bytes(graded.rows, graded.unassigned, {handed_in}, false);
    EXPECT_NE(book.find("(správně z vytištěných hodnot): fi(Jmin)"), std::string::npos) << book;
}

// Every assignment the generator can make: a sheet filled exactly from the
// printed inputs is accepted in full, the reach of the rounding holds every
// value the unrounded inputs can give, and an atan2 angle of variant 3 a
// full turn off stays wrong.
TEST(PrintedInputs, EveryAssignment)
{
    constexpr std::size_t stride = test::walk_stride;
    constexpr std::size_t count = 32768 / stride;
    struct Outcome {
        bool variant_3 = false;
        std::size_t off_solution = 0;     // lines the checker's rule marks against the solution
        std::size_t failed = 0;           // lines the grade does not accept
        std::size_t exact_failed = 0;     // the same with every digit of the double
        std::size_t outside_reach = 0;    // values of inputs inside the box outside the reach
        double widest_angle_reach = 0;    // rad
        std::size_t reach_across_zero = 0;  // angles whose reach passes 0 mod 2π
        bool atan2_off = false;           // fi(I) of atan2 is marked by the rule
        bool atan2_full_turn = false;     // ... and is a full turn off
        bool atan2_full_turn_accepted = false;
    };
    std::vector<Outcome> outcomes(count);
    for_each_index(count, [&](std::size_t index) {
        Outcome& o = outcomes[index];
        const std::size_t k = index * stride;
        Assignment solved;
        if (make_assignment(static_cast<std::uint16_t>(k), solved))
            return;
        Student s;
        s.solved = solved;
        s.solution = data_file_bytes(solved, OpenMode::create);
        s.sheet = text_report_bytes(solved, "");
        s.own.variant = solved.variant;
        const std::array<double, 5> typed = typed_inputs(s.sheet);
        const std::array<QuantityLine, 5> inputs = input_lines(solved.variant);
        for (std::size_t i = 0; i < 5; ++i)
            s.own.*inputs[i].field = typed[i];
        compute_variant(s.own);
        const std::vector<double> own = values_of(s.own);
        const SheetJudgement j = judge_sheet(s.solution, filled(s, own));
        for (const ResultVerdict& v : j.results) {
            o.off_solution += checker::is_accepted(v.answer, v.reference) ? 0 : 1;
            o.failed += v.accepted ? 0 : 1;
        }
        o.failed += own.size() - j.results.size();
        // Two points inside the box of inputs, from the key-word value.
        const std::optional<PrintedInputs> p = recompute_from_printed(s.solution);
        if (!p) {
            o.outside_reach = 1;
            return;
        }
        for (std::size_t r = 0; r < own.size() && r < j.results.size(); ++r) {
            char text[40];
            std::snprintf(text, sizeof text, "=%.16E", own[r]);
            const checker::Real48 exact = checker::value_of_line(text);
            o.exact_failed += checker::is_accepted(exact, j.results[r].reference) ||
                                      printed_inputs_give(exact, p->results[r])
                                  ? 0
                                  : 1;
        }
        for (const PrintedResult& r : p->results)
            if (r.angle) {
                o.widest_angle_reach = std::max(o.widest_angle_reach, r.high - r.low);
                const double turns_low = std::floor(r.low / (2 * std::numbers::pi));
                const double turns_high = std::floor(r.high / (2 * std::numbers::pi));
                o.reach_across_zero += turns_low != turns_high ? 1 : 0;
            }
        for (std::size_t point = 0; point < 2; ++point) {
            Assignment inside;
            inside.variant = solved.variant;
            for (std::size_t i = 0; i < 5; ++i) {
                const double t = std::sin(static_cast<double>(k * 7 + point * 3 + i) * 12.9898);
                inside.*inputs[i].field = p->inputs[i] + t * p->half_units[i];
            }
            compute_variant(inside);
            const std::vector<double> values = values_of(inside);
            for (std::size_t r = 0; r < values.size(); ++r) {
                double x = values[r];
                if (p->results[r].angle)
                    x = p->results[r].value +
                        std::remainder(x - p->results[r].value, 2 * std::numbers::pi);
                o.outside_reach += x < p->results[r].low || x > p->results[r].high ? 1 : 0;
            }
        }
        if (solved.variant == Variant::smallest_density) {
            o.variant_3 = true;
            const std::size_t at = result_index(solved.variant, "fi(I)");
            const double atan2_angle = std::remainder(own[at], 2 * std::numbers::pi);
            o.atan2_off = !checker::is_accepted(as_read(atan2_angle), as_read(solved.fi_I));
            o.atan2_full_turn = atan2_angle != own[at];
            if (o.atan2_full_turn) {
                std::vector<double> values = own;
                values[at] = atan2_angle;
                o.atan2_full_turn_accepted =
                    judge_sheet(s.solution, filled(s, values)).results[at].accepted;
            }
        }
    });
    std::size_t with_off_lines = 0, off_lines = 0, failed = 0, exact_failed = 0, outside = 0;
    std::size_t across_zero = 0;
    double widest = 0;
    std::size_t variant_3 = 0, atan2_off = 0, full_turns = 0, full_turns_accepted = 0;
    for (const Outcome& o : outcomes) {
        with_off_lines += o.off_solution > 0 ? 1 : 0;
        off_lines += o.off_solution;
        failed += o.failed;
        exact_failed += o.exact_failed;
        outside += o.outside_reach;
        widest = std::max(widest, o.widest_angle_reach);
        across_zero += o.reach_across_zero;
        variant_3 += o.variant_3 ? 1 : 0;
        atan2_off += o.atan2_off ? 1 : 0;
        full_turns += o.atan2_full_turn ? 1 : 0;
        full_turns_accepted += o.atan2_full_turn_accepted ? 1 : 0;
    }
    std::printf("assignments with lines off the solution from the printed inputs: %zu "
                "(%zu lines), failed by the grade: %zu lines\n"
                "variant 3: %zu assignments, fi(I) of atan2 off the solution in %zu, "
                "a full turn off in %zu\n",
                with_off_lines, off_lines, failed, variant_3, atan2_off, full_turns);
    // The fault that the grade mends is there: the rule against the solution
    // alone fails correct work (in 116 of all assignments, so the sample of
    // an emulator may hold none; every 8th of them holds some).
    if (test::assignment_stride == 1) {
        EXPECT_GT(with_off_lines, 0U);
    }
    EXPECT_EQ(failed, 0U);
    EXPECT_EQ(exact_failed, 0U);
    EXPECT_EQ(outside, 0U);
    // The rounding moves an angle by thousandths of a radian, also where
    // its reach passes 0 mod 2π (and a corner's angle jumps by a full turn).
    if (test::assignment_stride == 1) {
        EXPECT_GT(across_zero, 0U);
    }
    EXPECT_LT(widest, 0.01);
    EXPECT_GT(full_turns, 0U);
    EXPECT_EQ(full_turns_accepted, 0U);
}

}  // namespace
}  // namespace zerizo::course
