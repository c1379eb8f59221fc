// The exponential, the logarithm, the sine, the cosine and the arctangent
// of long double, which the input draws and the field formulas evaluate in
// extended precision: accurate far beyond a double on every build (on
// WebAssembly they are the build's own, generator/extended_math_wasm.cpp:
// the C library's exponential and logarithm give only the digits of a
// double there, and its others are slow).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zerizo {
namespace {

// A relative error far below that of a double (2^-53): 2^-78 where long
// double has 113 bits, 2^-56 where it has 64 (the sine of x87, which
// mingw-w64 uses, reduces its argument by a pi of 66 bits, and near 6 pi
// that costs it some bits).
long double tolerance()
{
    const int digits = std::numeric_limits<long double>::digits;
    return std::ldexp(1.0L, digits >= 100 ? -78 : 8 - digits);
}

struct Value {
    long double x;
    long double exact;  // 40 digits
};

TEST(ExtendedFunctions, ExponentialOverTheArgumentsOfTheAssignments)
{
    const Value values[] = {
        {1, 2.718281828459045235360287471352662497757e+0L},
        {-1, 3.678794411714423215955237701614608674458e-1L},
        {60, 1.142007389815684283662957183144765630198e+26L},
        {-60, 8.756510762696520338488732800739166036557e-27L},
        {2.5L, 1.218249396070347343807017595116796618318e+1L},
        {0.001L, 1.001000500166708341668055753993058311563e+0L},
        {-0.37L, 6.907343306373546595549399642394514528550e-1L},
        {18.84375L, 1.526640021359393044855002235519738542611e+8L},
    };
    for (const Value& v : values) {
        const long double got = std::exp(v.x);
        EXPECT_LE(std::fabs(got - v.exact) / v.exact, tolerance())
            << "exp " << static_cast<double>(v.x);
    }
    EXPECT_EQ(std::exp(0.0L), 1.0L);
}

TEST(ExtendedFunctions, LogarithmOfTheBoundsOfTheDraws)
{
    const Value values[] = {
        {550, 6.309918278226516602680694365875681146948e+0L},
        {900, 6.802394763324310750826473383213779824497e+0L},
        {2e7L, 1.681124283151826509754317230424872602128e+1L},
        {4e7L, 1.750439001207821040696040442570690258936e+1L},
        {0.01L, -4.605170185988091368035982909368728415202e+0L},
        {0.05L, -2.995732273553990993435223576142540775677e+0L},
        {5, 1.609437912434100374600759333226187639526e+0L},
        {20, 2.995732273553990993435223576142540775677e+0L},
        {500, 6.214608098422191742636742242594916054728e+0L},
        {2, 6.931471805599453094172321214581765680755e-1L},
        {1.5L, 4.054651081081643819780131154643491365720e-1L},
    };
    for (const Value& v : values) {
        const long double got = std::log(v.x);
        EXPECT_LE(std::fabs(got - v.exact) / std::fabs(v.exact), tolerance())
            << "log " << static_cast<double>(v.x);
    }
    EXPECT_EQ(std::log(1.0L), 0.0L);
}

struct Angle {
    long double x;
    long double sine;
    long double cosine;
};

TEST(ExtendedFunctions, SineAndCosineInEveryQuadrant)
{
    // ALFA*h of the assignments lies between 2 and 19, sqrt10 times it up
    // to 60; 18.84375 is near 6 pi, where the sine is small. Arguments where
    // the result is sensitive to the last bit are binary fractions, exact
    // in every format.
    const Angle angles[] = {
        {1, 8.414709848078965066525023216302989996226e-1L, 5.403023058681397174009366074429766037323e-1L},
        {2, 9.092974268256816953960198659117448427023e-1L, -4.161468365471423869975682295007621897660e-1L},
        {4, -7.568024953079282513726390945118290941359e-1L, -6.536436208636119146391681830977503814241e-1L},
        {5, -9.589242746631384688931544061559939733525e-1L, 2.836621854632262644666391715135573083344e-1L},
        {18.84375L, -5.805888920445736304482123257641227917497e-3L, 9.999831456848877537698826398937315325375e-1L},
        {59.5L, 1.891146203508915093330681167843471859797e-1L, -9.819550195245901236664390887695114648118e-1L},
        {-3, -1.411200080598672221007448028081102798469e-1L, -9.899924966004454572715727947312613023937e-1L},
        {0.001L, 9.999998333333416666664682539710097001513e-4L, 9.999995000000416666652777778025793648038e-1L},
        {0.7853L, 7.070373657757999252901135146592157751299e-1L, 7.071761897835769926463857033257794722452e-1L},
    };
    for (const Angle& a : angles) {
        EXPECT_LE(std::fabs(std::sin(a.x) - a.sine) / std::fabs(a.sine), tolerance())
            << "sin " << static_cast<double>(a.x);
        EXPECT_LE(std::fabs(std::cos(a.x) - a.cosine) / std::fabs(a.cosine), tolerance())
            << "cos " << static_cast<double>(a.x);
    }
    EXPECT_EQ(std::sin(0.0L), 0.0L);
    EXPECT_EQ(std::cos(0.0L), 1.0L);
}

TEST(ExtendedFunctions, ArctangentOnBothSidesOfOne)
{
    const Value values[] = {
        {0.5L, 4.636476090008061162142562314612144020285e-1L},
        {1, 7.853981633974483096156608458198757210493e-1L},
        {3, 1.249045772398254425829917077281090123078e+0L},
        {-0.2L, -1.973955598498807583700497651947902934476e-1L},
        {1e-5L, 9.999999999666666666686666666665238095238e-6L},
        {0.999L, 7.848979133141150013031697743878289438352e-1L},
        {100, 1.560796660108231381024981575430471893537e+0L},
        {0.7071L, 6.154751878649041114413614610760466504148e-1L},
        {17.3L, 1.513057108269792648257464376213854778071e+0L},
    };
    for (const Value& v : values) {
        EXPECT_LE(std::fabs(std::atan(v.x) - v.exact) / std::fabs(v.exact), tolerance())
            << "atan " << static_cast<double>(v.x);
    }
    EXPECT_EQ(std::atan(0.0L), 0.0L);
}

}  // namespace
}  // namespace zerizo
