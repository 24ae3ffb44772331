#include "foundation/Angle.h"

#include "foundation/ConfigControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kOneDegree = kPi / 180.0;

void ExpectConsistent(const Angle& a)
{
    EXPECT_NEAR(a.Radians() * 180.0 / kPi, a.Degrees(), 1e-9);
    EXPECT_DOUBLE_EQ(std::sin(a.Radians()), a.Sine());
    EXPECT_DOUBLE_EQ(std::cos(a.Radians()), a.Cosine());
}

} // namespace

TEST(Angle, ConstructionAndCachedValues)
{
    Angle a;
    EXPECT_EQ(0.0, a.Radians());
    EXPECT_EQ(1.0, a.Cosine());
    EXPECT_EQ(0.0, a.Tangent());
    EXPECT_EQ(0, a.Turns());

    EXPECT_EQ(kPi / 3, a.SetRadians(kPi / 3));
    ExpectConsistent(a);
    EXPECT_NEAR(60.0, a.Degrees(), 1e-12);
    EXPECT_NEAR(std::sqrt(3.0), a.Tangent(), 1e-9);

    // Finite at a right angle.
    a.SetRadians(kPi / 2);
    EXPECT_TRUE(std::isfinite(a.Tangent()));
    EXPECT_GT(a.Tangent(), 1e9);
}

TEST(Angle, NormaliseTo2Pi)
{
    struct Case { double radians, expected; int turns; };
    const Case cases[] = {
        {0.0, 2 * kPi, 0},
        {7.0, 7.0 - 2 * kPi, 1},
        {-1.0, 2 * kPi - 1.0, 0},
        {-7.0, -7.0 + 4 * kPi, -1},
        {20.0, 20.0 - 6 * kPi, 3},
        {2 * kPi, 0.0, 1},
    };
    for (const Case& c : cases) {
        Angle a;
        a.SetRadians(c.radians);
        a.NormaliseTo2Pi();
        EXPECT_NEAR(c.expected, a.Radians(), 1e-12) << c.radians;
        EXPECT_EQ(c.turns, a.Turns()) << c.radians;
        ExpectConsistent(a);
    }
    // More whole turns than an int holds: the count saturates, the angle still lands in range.
    Angle big;
    big.SetRadians(1e12);
    big.NormaliseTo2Pi();
    EXPECT_EQ(INT_MAX, big.Turns());
    EXPECT_GE(big.Radians(), 0.0);
    EXPECT_LE(big.Radians(), 2 * kPi);
}

TEST(Angle, DegreeFoldsAndInverseFunctions)
{
    Angle a;
    a.SetRadians(190 * kOneDegree);
    a.NormaliseDegrees180();
    EXPECT_NEAR(-170.0, a.Degrees(), 1e-9);
    a.SetRadians(100 * kOneDegree);
    a.NormaliseDegrees90();
    EXPECT_NEAR(10.0, a.Degrees(), 1e-9);

    a.SetRadians(2.5);
    a.SetFromSine();
    EXPECT_NEAR(kPi - 2.5, a.Radians(), 1e-12);
    a.SetRadians(-2.0);
    a.SetFromCosine();
    EXPECT_NEAR(-2.0, a.Radians(), 1e-12);
    a.SetRadians(2.0);
    a.SetFromCosine();
    EXPECT_NEAR(2.0, a.Radians(), 1e-12);
    ExpectConsistent(a);
}

TEST(Angle, ArithmeticAndSteps)
{
    Angle a;
    a.SetRadians(1.0);
    // Prefix returns the value before the step, postfix the value after it.
    EXPECT_EQ(1.0, ++a);
    EXPECT_NEAR(1.0 + kOneDegree, a.Radians(), 1e-15);
    EXPECT_NEAR(1.0 + 2 * kOneDegree, a++, 1e-15);
    EXPECT_NEAR(1.0 + 2 * kOneDegree, --a, 1e-15);
    EXPECT_NEAR(1.0, a--, 1e-15);
    ExpectConsistent(a);

    Angle b;
    b.SetRadians(0.25);
    a += 0.5;
    EXPECT_NEAR(1.5, a.Radians(), 1e-12);
    a -= b;
    EXPECT_NEAR(1.25, a.Radians(), 1e-12);
    a += b;
    a -= 0.5;
    EXPECT_NEAR(1.0, a.Radians(), 1e-12);
    EXPECT_NEAR(1.25, a + b, 1e-12);
    EXPECT_NEAR(0.75, a - b, 1e-12);
    EXPECT_NEAR(3.0, a + 2.0, 1e-12);
    EXPECT_NEAR(-1.0, a - 2.0, 1e-12);
    EXPECT_NEAR(1.0, a.Radians(), 1e-12); // plus and minus leave it alone
    a *= 3.0;
    EXPECT_NEAR(3.0, a.Radians(), 1e-12);
    ExpectConsistent(a);
}

TEST(Angle, AssignmentCopiesValuesNotTurns)
{
    Angle a;
    a.SetRadians(9.0);
    a.NormaliseTo2Pi();
    Angle b;
    b.SetRadians(0.3);
    EXPECT_EQ(0.3, a = b);
    EXPECT_EQ(0.3, a.Radians());
    EXPECT_EQ(b.Sine(), a.Sine());
    EXPECT_EQ(b.Tangent(), a.Tangent());
    EXPECT_EQ(1, a.Turns());
}

TEST(Angle, ReportsRevisionsOnce)
{
    const std::string path = "angle_revisions_test.txt";
    ASSERT_EQ(1, OpenConfigReport(path.c_str()));
    Angle one;
    Angle two;
    CloseConfigReport();
    std::ifstream in(path);
    std::string line;
    int header = 0;
    while (std::getline(in, line))
        if (line.find("Angle.h") != std::string::npos)
            ++header;
    in.close();
    std::remove(path.c_str());
    // An earlier construction in the same process may already have reported.
    EXPECT_LE(header, 1);
}
