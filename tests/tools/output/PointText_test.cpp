/*
 * Checks that a point written as "x,y,z" uses short decimals yet reads back as the very same
 * floats, and that text which is not exactly three finite floats is refused.
 */
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "output/PointText.h"

namespace {

bool sameBits(float a, float b)
{
    // Comparing with == would let -0 pass for 0; comparing the bytes also catches a lost sign.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PointText, WritesTheFewestDigits)
{
    EXPECT_EQ(PointText::format(Triple(1.0f, 0.07f, 1.0f)), "1,0.07,1");
    EXPECT_EQ(PointText::format(Triple(-0.5f, 1e-8f, 23.5f)), "-0.5,1e-08,23.5");
}

TEST(PointText, ReadsBackEveryFloatToTheBit)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 10000; ++i) {
        float coordinates[3];
        for (float& c : coordinates) {
            // Random bit patterns can reach any exponent, tiny numbers included; infinities and
            // NaN are drawn again because parse refuses them.
            do {
                const std::uint32_t word = bits(random);
                std::memcpy(&c, &word, sizeof c);
            } while (!std::isfinite(c));
        }
        const Triple point(coordinates[0], coordinates[1], coordinates[2]);
        const std::optional<Triple> back = PointText::parse(PointText::format(point));
        ASSERT_TRUE(back) << PointText::format(point);
        EXPECT_TRUE(sameBits(back->getX(), point.getX()) && sameBits(back->getY(), point.getY()) &&
                    sameBits(back->getZ(), point.getZ()))
            << PointText::format(point);
    }
}

class PointTextRejected : public testing::TestWithParam<const char*> {};

TEST_P(PointTextRejected, IsNoPoint)
{
    EXPECT_FALSE(PointText::parse(GetParam()));
}

// 1e39 is well formed but beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Texts, PointTextRejected,
                         testing::Values("", ",,", "1,2", "1,2,3,", "1,2,3,4", "a,b,c", "1,2,3x", "nan,0,0", "0,inf,0",
                                         "1e39,0,0", "1;2;3"));

} // namespace
