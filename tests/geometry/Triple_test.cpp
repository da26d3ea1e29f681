/*
 * Pins down the vector arithmetic, its edge cases (zero length, division by zero, a bad index),
 * the matrix layout the transforms expect and the printed form. The expected values are small
 * enough to work out by hand.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "geometry/Triple.h"
#include "support/Checks.h"

namespace {

TEST(Triple, DefaultIsZeroAndNormalizingZeroKeepsZero)
{
    const Triple zero;
    EXPECT_THAT(zero, TripleFloatEq(Triple(0, 0, 0)));
    // Dividing by the zero length would give NaN in all three components.
    EXPECT_THAT(zero.normalize(), TripleFloatEq(Triple(0, 0, 0)));
}

TEST(Triple, NormalizeReturnsUnitCopyAndLeavesObject)
{
    const Triple v(3, 0, 4);
    // The length is sqrt(9 + 0 + 16) = 5, so 3 / 5 = 0.6 and 4 / 5 = 0.8.
    EXPECT_THAT(v.normalize(), TripleFloatEq(Triple(0.6f, 0, 0.8f)));
    EXPECT_THAT(v, TripleFloatEq(Triple(3, 0, 4)));
}

TEST(Triple, TinyNonZeroVectorIsStillDivided)
{
    // Fails if normalize() takes short vectors for zero instead of testing for length zero itself.
    const Triple tiny(1e-10f, 0, 0);
    EXPECT_THAT(tiny.normalize(), TripleFloatEq(Triple(1, 0, 0)));
}

TEST(Triple, Arithmetic)
{
    const Triple a(1, 2, 3);
    const Triple b(4, -5, 6);
    EXPECT_THAT(a + b, TripleFloatEq(Triple(5, -3, 9)));
    EXPECT_THAT(a - b, TripleFloatEq(Triple(-3, 7, -3)));
    EXPECT_THAT(a * 2.0f, TripleFloatEq(Triple(2, 4, 6)));
    EXPECT_THAT(a / 2.0f, TripleFloatEq(Triple(0.5f, 1, 1.5f)));
    EXPECT_FLOAT_EQ(a.dot(b), 4 - 10 + 18);
    EXPECT_FLOAT_EQ(Triple(0, 0, 0).distance(Triple(1, 2, 2)), 3);
    EXPECT_FLOAT_EQ(a.distance(a), 0);
}

TEST(Triple, DivisionByZeroFollowsIeee)
{
    // 1 / 0 and -1 / 0 give infinities of either sign, 0 / 0 gives NaN; no component is guarded.
    const Triple r = Triple(1, -1, 0) / 0.0f;
    EXPECT_TRUE(std::isinf(r.getX()) && r.getX() > 0);
    EXPECT_TRUE(std::isinf(r.getY()) && r.getY() < 0);
    EXPECT_TRUE(std::isnan(r.getZ()));
}

TEST(Triple, CrossIsRightHanded)
{
    EXPECT_THAT(Triple(1, 0, 0).cross(Triple(0, 1, 0)), TripleFloatEq(Triple(0, 0, 1)));
    EXPECT_THAT(Triple(0, 1, 0).cross(Triple(1, 0, 0)), TripleFloatEq(Triple(0, 0, -1)));
}

TEST(Triple, SelfAssignmentKeepsValue)
{
    Triple v(1, 2, 3);
    Triple& alias = v;
    v = alias;
    EXPECT_THAT(v, TripleFloatEq(Triple(1, 2, 3)));
}

TEST(Triple, IndexWritesOneComponent)
{
    Triple v(1, 2, 3);
    v[1] = 9;
    EXPECT_THAT(v, TripleFloatEq(Triple(1, 9, 3)));
    EXPECT_FLOAT_EQ(v[0], 1);
    EXPECT_FLOAT_EQ(v[2], 3);
}

TEST(TripleDeathTest, IndexOutOfRangeFailsTheAssertion)
{
    Triple v;
    // The pattern is the text of the assertion, so rewording the condition in Triple breaks this
    // test.
    EXPECT_DEATH(v[3], "index < 3 && index > -1");
    EXPECT_DEATH(v[-1], "index < 3 && index > -1");
}

TEST(Triple, TransformWithIdentityAndTranslation)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The translation stands in elements 12 to 14, the fourth column: (1, -2, 3.5) + (5, 6, 7) =
    // (6, 4, 10.5) for a point, while a vector ignores it.
    const float shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    const Triple p(1, -2, 3.5f);
    EXPECT_THAT(p.transformPoint(identity), TripleFloatEq(Triple(1, -2, 3.5f)));
    EXPECT_THAT(p.transformPoint(shifted), TripleFloatEq(Triple(6, 4, 10.5f)));
    EXPECT_THAT(p.transformVector(shifted), TripleFloatEq(Triple(1, -2, 3.5f)));
}

TEST(Triple, TransformReadsColumnMajorAndIgnoresBottomRow)
{
    // Column k holds the image of axis k; the bottom row (3, 7, 11, 15) is never read.
    const float m[16] = {0, 1, 0, 99, -1, 0, 0, 99, 0, 0, 1, 99, 0, 0, 0, 99};
    // 1 * (0, 1, 0) + 2 * (-1, 0, 0) + 3 * (0, 0, 1) = (-2, 1, 3); reading rows instead would give
    // (2, -1, 3).
    EXPECT_THAT(Triple(1, 2, 3).transformVector(m), TripleFloatEq(Triple(-2, 1, 3)));
}

TEST(Triple, PrintsLabelledComponentsWithoutLineEnd)
{
    std::ostringstream out;
    out << Triple(1, 2.5f, -3);
    EXPECT_EQ(out.str(), "x: 1 y: 2.5 z: -3");
}

} // namespace
