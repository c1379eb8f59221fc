#include "course/pages/drawing_arithmetic.h"

#include <cmath>

namespace zerizo::course::drawing {

namespace {

// ln 2 and pi/2 in two parts each: the high part has trailing zero bits, so
// that k times it is exact for the k of the plots (|k| < 2^20).
constexpr double ln2_high = 6.93147180369123816490e-01;
constexpr double ln2_low = 1.90821492927058770002e-10;
constexpr double half_pi_high = 1.57079632673412561417e+00;
constexpr double half_pi_low = 6.07710050650619224932e-11;
constexpr double ln10 = 2.30258509299404568402;
constexpr double sqrt3 = 1.73205080756887729353;

// sin r and cos r for |r| <= pi/4 by their Taylor series (the terms beyond
// r^17 stay below 2^-60).
double sin_reduced(double r)
{
    const double r2 = r * r;
    double term = r;
    double sum = r;
    for (int n = 2; n <= 16; n += 2) {
        term = -term * r2 / (n * (n + 1));
        sum += term;
    }
    return sum;
}

double cos_reduced(double r)
{
    const double r2 = r * r;
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= 15; n += 2) {
        term = -term * r2 / (n * (n + 1));
        sum += term;
    }
    return sum;
}

// The quarter turns q and the rest r of x = q pi/2 + r, |r| <= pi/4.
struct Quarter {
    long long q;
    double r;
};

Quarter reduced(double x)
{
    const long long q = nearest_whole(x / (pi / 2));
    const auto qd = static_cast<double>(q);
    return {q, (x - qd * half_pi_high) - qd * half_pi_low};
}

// atan t for 0 <= t <= 1: above tan(pi/12) by the sum formula with
// tan(pi/6) = 1/sqrt3, below by its series.
double atan_unit(double t)
{
    double base = 0;
    if (t > 0.26794919243112270) {
        t = (t * sqrt3 - 1) / (t + sqrt3);
        base = pi / 6;
    }
    const double t2 = t * t;
    double power = t;
    double sum = t;
    for (int n = 3; n <= 35; n += 2) {
        power = -power * t2;
        sum += power / n;
    }
    return base + sum;
}

}  // namespace

long long nearest_whole(double v)
{
    // The conversion truncates; the rest v - whole is exact.
    auto whole = static_cast<long long>(v);
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole;
}

double exp(double x)
{
    const long long k = nearest_whole(x / ln2_high);
    const auto kd = static_cast<double>(k);
    const double r = (x - kd * ln2_high) - kd * ln2_low;  // |r| <= 0.35
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= 16; ++n) {
        term = term * r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double log(double x)
{
    int e = 0;
    double m = std::frexp(x, &e);  // 0.5 <= m < 1, exact
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    const double s = (m - 1) / (m + 1);  // |s| <= 0.172
    const double s2 = s * s;
    double power = s;
    double sum = s;
    for (int n = 3; n <= 27; n += 2) {
        power *= s2;
        sum += power / n;
    }
    const auto ed = static_cast<double>(e);
    return (ed * ln2_high + 2 * sum) + ed * ln2_low;
}

double log10(double x)
{
    return log(x) / ln10;
}

double power_of_ten(double x)
{
    return exp(x * ln10);
}

double sin(double x)
{
    const Quarter a = reduced(x);
    switch (((a.q % 4) + 4) % 4) {
    case 0:
        return sin_reduced(a.r);
    case 1:
        return cos_reduced(a.r);
    case 2:
        return -sin_reduced(a.r);
    default:
        return -cos_reduced(a.r);
    }
}

double cos(double x)
{
    const Quarter a = reduced(x);
    switch (((a.q % 4) + 4) % 4) {
    case 0:
        return cos_reduced(a.r);
    case 1:
        return -sin_reduced(a.r);
    case 2:
        return -cos_reduced(a.r);
    default:
        return sin_reduced(a.r);
    }
}

double atan2(double y, double x)
{
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    if (ax == 0 && ay == 0)
        return 0;
    double a = ay <= ax ? atan_unit(ay / ax) : pi / 2 - atan_unit(ax / ay);
    if (x < 0)
        a = pi - a;
    return std::signbit(y) ? -a : a;
}

long long tenths(double v)
{
    return nearest_whole(v * 10);
}

std::string tenths_text(long long count)
{
    const unsigned long long size = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                              : static_cast<unsigned long long>(count);
    std::string out = count < 0 ? "-" : "";
    out += std::to_string(size / 10);
    out += '.';
    out += static_cast<char>('0' + size % 10);
    return out;
}

std::string coordinate(double v)
{
    return tenths_text(tenths(v));
}

}  // namespace zerizo::course::drawing
