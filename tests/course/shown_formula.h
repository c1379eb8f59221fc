// A reader of the formulas that the worked solution shows with its numbers
// put in, as a person reads them: "√(π · 6.000E+0002 · 4π · 10⁻⁷ · ...)",
// "arg cosh((1+j) · 6.294425E+0000)", "½ · 1.234E-0004 · (5.000E+0001)²".
// It knows nothing of the page's own arithmetic: it evaluates the text in
// std::complex<double> by the usual precedence (function application
// before powers before products before sums; "4π" is 4 · π).
//
// arg cosh and arg sinh are taken in 0 .. 2 pi, arg tanh and arg coth as
// the principal angle, the conventions the page states; every other
// function is the usual complex one.
#ifndef ZERIZO_TESTS_COURSE_SHOWN_FORMULA_H
#define ZERIZO_TESTS_COURSE_SHOWN_FORMULA_H

#include <complex>
#include <string>
#include <string_view>

namespace zerizo::test {

struct FormulaValue {
    std::complex<double> value;
    std::string error;  // empty when the text was read to its end
};

// The value of `text` (UTF-8, markup already removed).
FormulaValue formula_value(std::string_view text);

// The text of an HTML fragment: tags left out, the five character
// references of XML read back.
std::string text_of_html(std::string_view html);

}  // namespace zerizo::test

#endif
