// The elementary functions of long double that the input draws and the
// field formulas use, on WebAssembly, where long double is the IEEE
// quadruple format (113-bit significand) in software.
//
// The C library of emscripten (musl) has expl and logl of that format only
// as exp and log of double: their results carry 53 good bits, not the 64 or
// more that the computations are evaluated with (generator/extended.h).
// Its sinl, cosl and atanl are quadruple-precise, but in the software
// arithmetic some four to six times slower than these. The definitions
// here take the place of the library's in the link, as a program's own
// definitions do; std::exp, std::log, std::sin, std::cos and std::atan of
// long double call them. sqrtl of the library stays.
//
// They work mostly in pairs of doubles (hi + lo, about 106 bits, in the
// hardware's arithmetic) and are accurate to 2^-80 or better (the
// logarithm absolutely, the others relative to the result): beyond the
// 2^-64 of the 80-bit format of x86, whose printed digits and stored
// doubles they give, short of the 2^-113 of the quadruple format itself.
#include <array>
#include <cmath>
#include <limits>

namespace {

using quad = long double;
static_assert(std::numeric_limits<quad>::digits == 113, "long double is the quadruple format here");

// ln 2 as the quadruple nearest to it and the rest, ln 2 - ln2_hi.
constexpr quad ln2_hi = 0.693147180559945309417232121458176575084L;
constexpr quad ln2_lo = -7.00813947454958516341266200877162567378e-36L;

// The exponential goes in steps of ln 2 / 256 from a table of 2^(j/256).
constexpr int table_size = 256;
constexpr quad step_hi = ln2_hi / table_size;  // exact: a power of two apart
constexpr quad step_lo = ln2_lo / table_size;
constexpr quad steps_per_unit = 369.329930467574632284140718336484387181L;  // 256 / ln 2

// e^x by its series, for the table (0 <= x < ln 2): 45 terms leave less
// than 2^-150, and each term adds a rounding of 2^-113 at most.
constexpr quad series_exp(quad x)
{
    quad term = 1;
    quad sum = 1;
    for (int n = 1; n < 45; ++n) {
        term = term * x / n;
        sum += term;
    }
    return sum;
}

constexpr std::array<quad, table_size> make_powers_of_two()
{
    std::array<quad, table_size> t{};
    for (std::size_t j = 0; j < t.size(); ++j) {
        const auto jq = static_cast<quad>(j);
        t[j] = series_exp(jq * step_hi + jq * step_lo);
    }
    return t;
}

// 2^(j/256) for j = 0 to 255, made by the compiler.
constexpr std::array<quad, table_size> powers_of_two = make_powers_of_two();

// The same table as pairs of doubles, hi + lo to 2^-106.
struct Pair {
    double hi;
    double lo;
};

constexpr std::array<Pair, table_size> make_pairs()
{
    std::array<Pair, table_size> t{};
    for (std::size_t j = 0; j < t.size(); ++j) {
        const auto hi = static_cast<double>(powers_of_two[j]);
        t[j] = {hi, static_cast<double>(powers_of_two[j] - hi)};
    }
    return t;
}

constexpr std::array<Pair, table_size> power_pairs = make_pairs();

// Arithmetic on pairs of doubles (the hardware's own arithmetic, many times
// faster on wasm than the quadruple format in software): the exact sum and
// product of two doubles as such a pair. Products are split into halves of
// 26 bits, as wasm has no fused multiply-add.
Pair exact_sum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

Pair ordered_sum(double a, double b)  // |a| >= |b|
{
    const double s = a + b;
    return {s, b - (s - a)};
}

Pair exact_product(double a, double b)
{
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double ca = splitter * a;
    const double a_hi = ca - (ca - a);
    const double a_lo = a - a_hi;
    const double cb = splitter * b;
    const double b_hi = cb - (cb - b);
    const double b_lo = b - b_hi;
    const double p = a * b;
    return {p, ((a_hi * b_hi - p) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo};
}

// ln 2 / 256 = L1 + L2 + L3: L1 of 29 bits and L2 of 32 bits, whose
// products with the step k (|k| < 2^21) are exact doubles.
constexpr double step_1 = 0x1.62e42ffp-9;
constexpr double step_2 = -0x1.718432a2p-43;
constexpr double step_3 = 0x1.3c7673007e5edp-77;

// e^r - 1 for |r| <= ln 2 / 256 from r^3/3! to r^8/8!, in double: below
// 3.3e-9, so that its rounding, its truncation and the r rounded to a
// double in it leave less than 2^-80 of the result.
double exp_tail(double r)
{
    return r * r * r *
           (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720 + r * (1.0 / 5040 + r / 40320)))));
}

// The step k, the nearest to x / (ln 2 / 256), from the product in double:
// off by one at most where it lies within 1e-9 of a half step, which
// leaves |r| below ln 2 / 256.
long step_of(double x)
{
    return std::lround(x * static_cast<double>(steps_per_unit));
}

// e^x for |x| <= 600 in pairs of doubles: x = xh + xl to 2^-106,
// r = x - k L to 2^-100, e^r - 1 = r + r^2/2 + tail, and
// 2^(j/256) (1 + (e^r - 1)), each sum and product of pairs exact to 2^-104;
// the scaling by 2^n stays inside the range of doubles.
quad exp_by_pairs(quad x)
{
    const auto xh = static_cast<double>(x);
    const auto xl = static_cast<double>(x - xh);
    const long k = step_of(xh);
    const auto kd = static_cast<double>(k);
    const double a = xh - kd * step_1;  // exact: a is small, and k L1 close to xh
    Pair r = exact_sum(a, -kd * step_2);
    r.lo += xl - kd * step_3;
    r = ordered_sum(r.hi, r.lo);
    Pair square = exact_product(r.hi, r.hi);
    square.lo += 2 * r.hi * r.lo;
    Pair p = exact_sum(r.hi, square.hi * 0.5);
    p.lo += r.lo + square.lo * 0.5 + exp_tail(r.hi);
    p = ordered_sum(p.hi, p.lo);
    const long j = k & (table_size - 1);
    const long n = (k - j) / table_size;
    const Pair& t = power_pairs[static_cast<std::size_t>(j)];
    Pair tp = exact_product(t.hi, p.hi);
    tp.lo += t.hi * p.lo + t.lo * p.hi;
    Pair u = exact_sum(t.hi, tp.hi);
    u.lo += t.lo + tp.lo;
    u = ordered_sum(u.hi, u.lo);
    const int scale = static_cast<int>(n);
    return static_cast<quad>(std::ldexp(u.hi, scale)) + static_cast<quad>(std::ldexp(u.lo, scale));
}

}  // namespace

// e^x = 2^n 2^(j/256) e^r, x = (256 n + j) ln 2 / 256 + r, |r| <= ln 2 / 256.
// Up to |x| = 600 (the assignments reach 60) in pairs of doubles; beyond it
// in the quadruple format: e^r - 1 = r + r^2/2 there and r^3/3! to r^8/8!
// in double, whose rounding, truncation and rounded r leave less than
// 2^-80 of the result. The reduction is exact to 2^-100.
extern "C" long double expl(long double x)
{
    if (std::isnan(x))
        return x;
    // Beyond these the result overflows to infinity or underflows to zero.
    if (x > 11357.0L)
        return std::numeric_limits<quad>::infinity();
    if (x < -11500.0L)
        return 0;
    if (std::fabs(x) <= 600)
        return exp_by_pairs(x);
    const long k = step_of(static_cast<double>(x));
    const auto kq = static_cast<quad>(k);
    const quad r = (x - kq * step_hi) - kq * step_lo;
    const quad e_r_minus_one =
        r + (r * r * 0.5L + static_cast<quad>(exp_tail(static_cast<double>(r))));
    const long j = k & (table_size - 1);
    const long n = (k - j) / table_size;
    const quad t = powers_of_two[static_cast<std::size_t>(j)];
    return std::ldexp(t + t * e_r_minus_one, static_cast<int>(n));
}

namespace {

// sin and cos of i/64 for i = 0 to 51 (51/64 > pi/4 + 1/128), as pairs of
// doubles, from the series in the quadruple format made by the compiler.
constexpr int angle_steps = 64;
constexpr std::size_t angle_entries = 52;

struct SineCosine {
    Pair sine;
    Pair cosine;
};

constexpr Pair pair_of(quad v)
{
    const auto hi = static_cast<double>(v);
    return {hi, static_cast<double>(v - hi)};
}

constexpr std::array<SineCosine, angle_entries> make_angles()
{
    std::array<SineCosine, angle_entries> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        const quad a = static_cast<quad>(i) / angle_steps;
        quad term = a;  // a^n / n!, n odd
        quad sine = a;
        quad cosine = 1;
        quad even = 1;  // a^n / n!, n even
        for (int n = 1; n < 30; ++n) {
            even = -even * a * a / ((2 * n - 1) * (2 * n));
            term = -term * a * a / ((2 * n) * (2 * n + 1));
            cosine += even;
            sine += term;
        }
        t[i] = {pair_of(sine), pair_of(cosine)};
    }
    return t;
}

constexpr std::array<SineCosine, angle_entries> angles = make_angles();

Pair pair_sum(const Pair& a, const Pair& b)
{
    Pair s = exact_sum(a.hi, b.hi);
    s.lo += a.lo + b.lo;
    return ordered_sum(s.hi, s.lo);
}

Pair pair_product(const Pair& a, const Pair& b)
{
    Pair p = exact_product(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return ordered_sum(p.hi, p.lo);
}

Pair negated(const Pair& a)
{
    return {-a.hi, -a.lo};
}

quad quad_of(const Pair& a)
{
    return static_cast<quad>(a.hi) + static_cast<quad>(a.lo);
}

// pi/2 = P1 + P2 + P3, P1 and P2 of 35 bits: k P1 and k P2 are exact
// doubles for |k| < 2^17.
constexpr double half_pi_1 = 0x1.921fb5444p+0;
constexpr double half_pi_2 = 0x1.68c234c4cp-39;
constexpr double half_pi_3 = 0x1.98a2e03707345p-77;
constexpr quad half_pi_hi = 1.570796326794896619231321691639751398740L;
constexpr quad half_pi_lo = 4.335905065061890512398522013021675984381e-35L;
constexpr quad two_over_pi = 0.6366197723675813430755350534900574481378L;

// x = k pi/2 + r, |r| <= pi/4 (and a little), r as a pair, k modulo 4 in
// `quadrant`. Up to |x| = 1e5 in doubles, exact to 2^-100; beyond in the
// quadruple format, exact to a unit in the last place of x.
Pair reduced_angle(quad x, int& quadrant)
{
    if (std::fabs(x) <= 1e5L) {
        const auto xh = static_cast<double>(x);
        const auto xl = static_cast<double>(x - xh);
        const long k = std::lround(xh * static_cast<double>(two_over_pi));
        quadrant = static_cast<int>(k & 3);
        const auto kd = static_cast<double>(k);
        const double a = xh - kd * half_pi_1;  // exact, as in exp_by_pairs
        Pair r = exact_sum(a, -kd * half_pi_2);
        r.lo += xl - kd * half_pi_3;
        return ordered_sum(r.hi, r.lo);
    }
    const quad k = std::nearbyint(x * two_over_pi);
    quadrant = static_cast<int>(std::fmod(std::fabs(k), 4.0L));
    if (k < 0)
        quadrant = (4 - quadrant) & 3;
    return pair_of((x - k * half_pi_hi) - k * half_pi_lo);
}

// sin r and cos r for |r| <= pi/4 + 1/128: r = i/64 + s, |s| <= 1/128,
// sin s = s - s^3/3! + s^5/5! - s^7/7! + s^9/9! and
// cos s = 1 - s^2/2! + s^4/4! - ... + s^10/10!, the first two terms of each
// in pairs, the rest in double (below 2.5e-13 and 1.6e-10, and the terms
// left out below 2^-100: they leave less than 2^-85), then the sums of the
// angles.
SineCosine sine_cosine_reduced(const Pair& r)
{
    const long i = std::lround(r.hi * angle_steps);
    const std::size_t index = static_cast<std::size_t>(i < 0 ? -i : i);
    // The difference is exact; the sum makes r.lo, a small part of r but a
    // large one of s, the small part of s again, as the tails in double ask.
    const Pair s = ordered_sum(r.hi - static_cast<double>(i) / angle_steps, r.lo);
    const Pair s2 = exact_product(s.hi, s.hi);
    const double z = s2.hi;
    Pair s3 = exact_product(s2.hi, s.hi);
    s3.lo += s2.lo * s.hi + 3 * z * s.lo;
    const double sixth = s3.hi / 6;
    const Pair back = exact_product(sixth, 6);
    const Pair cube_sixth{sixth, ((s3.hi - back.hi - back.lo) + s3.lo) / 6};
    Pair sine_s = pair_sum(s, negated(cube_sixth));
    sine_s = pair_sum(sine_s, {s.hi * z * z * (1.0 / 120 - z * (1.0 / 5040 - z / 362880)), 0});
    Pair half_square{s2.hi * 0.5, (s2.lo + 2 * s.hi * s.lo) * 0.5};
    Pair cosine_s = pair_sum({1, 0}, negated(half_square));
    cosine_s = pair_sum(cosine_s,
                        {z * z * (1.0 / 24 - z * (1.0 / 720 - z * (1.0 / 40320 - z / 3628800))), 0});
    SineCosine a = angles[index];
    if (i < 0)
        a.sine = negated(a.sine);
    // sin(a + s) = sin a cos s + cos a sin s, cos(a + s) = cos a cos s - sin a sin s
    return {pair_sum(pair_product(a.sine, cosine_s), pair_product(a.cosine, sine_s)),
            pair_sum(pair_product(a.cosine, cosine_s), negated(pair_product(a.sine, sine_s)))};
}

// sin of x given the sine and cosine of its reduced angle and its
// quadrant: each quarter turn moves sin to cos, -sin, -cos.
long double sine_in_quadrant(const SineCosine& sc, int quadrant)
{
    switch (quadrant & 3) {
    case 0:
        return quad_of(sc.sine);
    case 1:
        return quad_of(sc.cosine);
    case 2:
        return -quad_of(sc.sine);
    default:
        return -quad_of(sc.cosine);
    }
}

}  // namespace

// sin and cos of long double through pairs of doubles, to 2^-85 of the
// larger of the result and the reduced argument's rounding: the library's
// quadruple-precise ones are some four times slower on wasm.
extern "C" long double sinl(long double x)
{
    if (!std::isfinite(x))
        return x - x;  // NaN
    int quadrant = 0;
    const SineCosine sc = sine_cosine_reduced(reduced_angle(x, quadrant));
    return sine_in_quadrant(sc, quadrant);
}

// cos x = sin(x + π/2): the same reduced angle, one quadrant on.
extern "C" long double cosl(long double x)
{
    if (!std::isfinite(x))
        return x - x;  // NaN
    int quadrant = 0;
    const SineCosine sc = sine_cosine_reduced(reduced_angle(x, quadrant));
    return sine_in_quadrant(sc, quadrant + 1);
}

namespace {

// Square root and arctangent for the compiler's table below: Newton's steps
// from above, and the series after four halvings of the angle,
// atan x = 2 atan(x / (1 + sqrt(1 + x^2))), which leave |x| <= tan(pi/64).
constexpr quad table_sqrt(quad v)
{
    quad y = v > 1 ? v : 1;
    for (int n = 0; n < 200; ++n) {
        const quad next = (y + v / y) / 2;
        if (next >= y)
            break;
        y = next;
    }
    return y;
}

constexpr quad table_atan(quad x)  // 0 <= x <= 1
{
    for (int n = 0; n < 4; ++n)
        x = x / (1 + table_sqrt(1 + x * x));
    const quad z = x * x;
    quad power = x;
    quad sum = x;
    for (int n = 1; n < 40; ++n) {
        power = -power * z;
        sum += power / (2 * n + 1);
    }
    return sum * 16;
}

// atan(i/64) for i = 0 to 64, as pairs.
constexpr std::array<Pair, 65> make_arctangents()
{
    std::array<Pair, 65> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = pair_of(table_atan(static_cast<quad>(i) / angle_steps));
    return t;
}

constexpr std::array<Pair, 65> arctangents = make_arctangents();

// a / b to 2^-104: the quotient of the high parts, corrected by the rest.
Pair pair_quotient(const Pair& a, const Pair& b)
{
    const double q1 = a.hi / b.hi;
    const Pair rest = pair_sum(a, negated(pair_product({q1, 0}, b)));
    return ordered_sum(q1, rest.hi / b.hi);
}

}  // namespace

// atan x through pairs of doubles: for |x| > 1 as pi/2 - atan(1/|x|); then
// v = c + (v - c) with c = i/64 the nearest, atan v = atan c + atan t,
// t = (v - c) / (1 + v c), |t| <= 1/128, and
// atan t = t - t^3/3 + (t^5/5 - ... + t^13/13), the tail in double (below
// 5.9e-12; the terms left out are below 2^-100). Accurate to 2^-85; the
// library's quadruple-precise one is some six times slower on wasm.
extern "C" long double atanl(long double x)
{
    if (std::isnan(x))
        return x;
    const quad ax = std::fabs(x);
    if (ax < 1e-300L)
        return x;  // atan x = x - x^3/3: x^3 is beyond the last place
    if (ax > 1e300L)
        return x < 0 ? -half_pi_hi : half_pi_hi;
    const bool inverted = ax > 1;
    Pair v = pair_of(ax);
    if (inverted)
        v = pair_quotient({1, 0}, v);
    const long i = std::lround(v.hi * angle_steps);
    const double c = static_cast<double>(i) / angle_steps;
    const Pair difference = ordered_sum(v.hi - c, v.lo);  // the difference is exact
    const Pair denominator = pair_sum({1, 0}, pair_product(v, {c, 0}));
    const Pair t = pair_quotient(difference, denominator);
    const Pair t2 = exact_product(t.hi, t.hi);
    const double z = t2.hi;
    Pair t3 = exact_product(t2.hi, t.hi);
    t3.lo += t2.lo * t.hi + 3 * z * t.lo;
    const double third = t3.hi / 3;
    const Pair back = exact_product(third, 3);
    const Pair cube_third{third, ((t3.hi - back.hi - back.lo) + t3.lo) / 3};
    const double tail =
        t.hi * z * z * (1.0 / 5 - z * (1.0 / 7 - z * (1.0 / 9 - z * (1.0 / 11 - z / 13))));
    Pair result = pair_sum(arctangents[static_cast<std::size_t>(i)], t);
    result = pair_sum(result, negated(cube_third));
    result = pair_sum(result, {tail, 0});
    if (inverted)
        result = pair_sum(pair_of(half_pi_hi + half_pi_lo), negated(result));
    const quad a = quad_of(result);
    return x < 0 ? -a : a;
}

// ln x from the double logarithm y0 of its significand and exponent, to
// 2^-52, made exact by one step of Newton's: with u = x e^-y0 = 1 + d,
// ln x = y0 + d - d^2/2 + d^3/3 - ..., where d^3/3 is below 2^-150. The
// error of the exponential, 2^-80 of u, is the error of the result, in
// absolute terms; ln 1 is exactly 0.
extern "C" long double logl(long double x)
{
    if (std::isnan(x) || x == std::numeric_limits<quad>::infinity())
        return x;
    if (x < 0)
        return std::numeric_limits<quad>::quiet_NaN();
    if (x == 0)
        return -std::numeric_limits<quad>::infinity();
    // x = 2^k m with sqrt(1/2) <= m < sqrt(2): 1 is 2^0 1, and its
    // logarithm y0 = 0 exactly, which the step keeps.
    int k = 0;
    quad m = std::frexp(x, &k);
    if (m < 0.707106781186547524400844362104849039L) {
        m *= 2;
        --k;
    }
    const quad y0 = static_cast<quad>(k) * ln2_hi + static_cast<quad>(std::log(static_cast<double>(m)));
    const quad d = x * expl(-y0) - 1;
    return y0 + (d - d * d * 0.5L);
}
