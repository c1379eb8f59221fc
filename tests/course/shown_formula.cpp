/*
 * Evaluates a written formula by recursive descent and turns HTML into plain text. formula_value
 * runs a Reader over the text: sum calls product, product calls power, power calls primary, and
 * brackets lead from primary back to sum, so tighter operators are applied first. All of them
 * advance one shared byte position, and a syntax failure at any depth is thrown and becomes the
 * error text of the result.
 */
#include "tests/course/shown_formula.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zerizo::test {

namespace {

using Complex = std::complex<double>;
using std::numbers::pi;

// Reads one formula once: the position is not reset, and the viewed text must outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Complex whole()
    {
        const Complex v = sum();
        skip_blanks();
        // "2 3" stops after the 2 because no operator follows; without this check it would pass as
        // 2.
        if (at_ < text_.size())
            fail("text after the formula");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error(what + " at \"" + std::string(text_.substr(at_)) + "\"");
    }

    void skip_blanks()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }

    // Takes `token` when the text goes on with it (after blanks).
    bool take(std::string_view token)
    {
        skip_blanks();
        if (text_.substr(at_).rfind(token, 0) != 0)
            return false;
        at_ += token.size();
        return true;
    }

    bool next_is(std::string_view token)
    {
        skip_blanks();
        return text_.substr(at_).rfind(token, 0) == 0;
    }

    void expect(std::string_view token)
    {
        if (!take(token))
            fail("expected \"" + std::string(token) + "\"");
    }

    Complex sum()
    {
        // The sign covers the whole first product, so "−2²" is −4. The ASCII hyphen belongs to a
        // number instead: "-2²" is 4, and "5-3" is refused.
        Complex v = take("−") ? -product() : product();
        for (;;) {
            if (take("+"))
                v += product();
            else if (take("−"))
                v -= product();
            else
                return v;
        }
    }

    Complex product()
    {
        Complex v = power();
        for (;;) {
            if (take("·"))
                v *= power();
            else if (take("/"))
                v /= power();
            else
                return v;
        }
    }

    // A superscript exponent, "²", "⁶", "⁻⁷", when one follows.
    bool exponent(int& e)
    {
        static constexpr std::string_view digits[] = {"⁰", "¹", "²", "³", "⁴",
                                                      "⁵", "⁶", "⁷", "⁸", "⁹"};
        const bool negative = text_.substr(at_).rfind("⁻", 0) == 0;
        // Works on a copy of the position, so a lone "⁻" with no digit behind it stays unread.
        std::size_t at = at_ + (negative ? std::string_view("⁻").size() : 0);
        bool any = false;
        e = 0;
        for (bool more = true; more;) {
            more = false;
            for (int d = 0; d < 10; ++d)
                if (text_.substr(at).rfind(digits[d], 0) == 0) {
                    e = e * 10 + d;
                    // The digits differ in length in UTF-8: two bytes for "²", three for "⁶".
                    at += digits[d].size();
                    more = any = true;
                    break;
                }
        }
        if (!any)
            return false;
        at_ = at;
        if (negative)
            e = -e;
        return true;
    }

    // A primary with its exponent; "4π" and "4π²" are 4 times pi or pi
    // squared, as a person reads them.
    Complex power()
    {
        Complex v = primary();
        int e = 0;
        if (text_.substr(at_).rfind("π", 0) == 0) {
            at_ += std::string_view("π").size();
            // The exponent belongs to π alone: "4π²" gives 4 · 9.8696 = 39.478. The condition runs
            // first, so e is set before std::pow reads it.
            return v * (exponent(e) ? std::pow(pi, e) : pi);
        }
        if (exponent(e))
            v = std::pow(v, e);
        return v;
    }

    // tanh and coth of a + j b from the parts of 2a and 2b: the small
    // imaginary part of a large argument keeps its digits, which a quotient
    // of sinh and cosh loses.
    static Complex tanh(Complex z)
    {
        const double a = 2 * z.real();
        const double b = 2 * z.imag();
        return Complex(std::sinh(a), std::sin(b)) / (std::cosh(a) + std::cos(b));
    }
    static Complex coth(Complex z)
    {
        const double a = 2 * z.real();
        const double b = 2 * z.imag();
        // The denominator is 0 at z = 0, where coth has its pole.
        return Complex(std::sinh(a), -std::sin(b)) / (std::cosh(a) - std::cos(b));
    }

    // The angle of a value in 0 .. 2 pi.
    static double full_turn_angle(Complex v)
    {
        const double a = std::arg(v);
        return a < 0 ? a + 2 * pi : a;
    }

    // Longer names are tried before their beginnings: with cos ahead of cosh, "cosh(1)" would
    // leave "h(1)" behind. A function takes one primary, so a product needs brackets, and an
    // exponent behind it raises the result: "cosh(2)²" is the square of cosh 2.
    Complex primary()
    {
        skip_blanks();
        if (take("("))
            return bracketed();
        if (take("|")) {
            const Complex v = sum();
            expect("|");
            return std::abs(v);
        }
        // Unlike a function, the root takes the exponent under it: "√4²" is the root of 16.
        if (take("√"))
            return std::sqrt(primary_power());
        if (take("π"))
            return pi;
        if (take("½"))
            return 0.5;
        if (take("j"))
            return {0, 1};
        if (take("arg ")) {
            if (take("cosh"))
                return full_turn_angle(std::cosh(primary()));
            if (take("sinh"))
                return full_turn_angle(std::sinh(primary()));
            if (take("tanh"))
                return std::arg(tanh(primary()));
            if (take("coth"))
                return std::arg(coth(primary()));
            fail("arg of an unknown function");
        }
        if (take("cosh"))
            return std::cosh(primary());
        if (take("sinh"))
            return std::sinh(primary());
        if (take("tanh"))
            return tanh(primary());
        if (take("coth"))
            return coth(primary());
        if (take("cos"))
            return std::cos(primary());
        if (take("sin"))
            return std::sin(primary());
        if (take("ln"))
            return std::log(primary());
        // Whatever matched nothing above, the end of the text included, is read or refused here.
        return number();
    }

    // The argument of a root: a number with its exponent or a bracket.
    Complex primary_power()
    {
        const Complex v = primary();
        int e = 0;
        return exponent(e) ? std::pow(v, e) : v;
    }

    Complex bracketed()
    {
        const Complex v = sum();
        expect(")");
        return v;
    }

    Complex number()
    {
        skip_blanks();
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-')
            ++at_;
        // The cast matters because bytes of UTF-8 can be negative as char, which std::isdigit does
        // not accept.
        while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) ||
                                      text_[at_] == '.'))
            ++at_;
        if (at_ < text_.size() && text_[at_] == 'E') {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
                ++at_;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
                ++at_;
        }
        if (at_ == start)
            fail("expected a number");
        double v = 0;
        const std::from_chars_result r = std::from_chars(text_.data() + start, text_.data() + at_, v);
        // The scan is looser than from_chars: in "1.2.3" it takes five characters, from_chars
        // stops after "1.2", and the difference is the error.
        if (r.ptr != text_.data() + at_)
            fail("not a number");
        return v;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

FormulaValue formula_value(std::string_view text)
{
    try {
        return {Reader(text).whole(), {}};
    } catch (const std::runtime_error& e) {
        // The value stays 0 here. A division by zero does not throw, so it leaves the error empty.
        return {{}, e.what()};
    }
}

std::string text_of_html(std::string_view html)
{
    std::string out;
    for (std::size_t at = 0; at < html.size();) {
        if (html[at] == '<') {
            const std::size_t end = html.find('>', at);
            // Nothing takes the place of a tag, so the text on both sides joins; an unclosed tag
            // drops the rest.
            at = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        if (html[at] == '&') {
            static constexpr std::pair<std::string_view, char> references[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
            bool known = false;
            for (const auto& [reference, c] : references)
                if (html.substr(at).rfind(reference, 0) == 0) {
                    out += c;
                    // Stepping over the whole reference keeps the produced character from being
                    // read again as the start of another one.
                    at += reference.size();
                    known = true;
                    break;
                }
            if (known)
                continue;
        }
        // An unknown reference is copied as it stands, from its ampersand on.
        out += html[at++];
    }
    return out;
}

}  // namespace zerizo::test
