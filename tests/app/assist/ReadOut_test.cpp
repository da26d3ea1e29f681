#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/assist/ReadOut.h"

namespace {

struct Shown {
    int angle;
    double power;
    const char* aim;
    const char* powerText;
};

void PrintTo(const Shown& c, std::ostream* out)
{
    *out << "angle " << c.angle << ", power " << c.power;
}

class ReadOutLines : public testing::TestWithParam<Shown> {};

// The club's angle may lie from -359 to 359 after the keys, or anywhere after
// a right drag; it shows as a direction. The power shows with two decimals.
TEST_P(ReadOutLines, ShowAimAndPower)
{
    const Shown& shown = GetParam();
    EXPECT_EQ(ReadOut::describe(3, shown.angle, shown.power),
              (std::vector<std::string>{"Strokes 3", shown.aim, shown.powerText}));
}

INSTANTIATE_TEST_SUITE_P(
    Club, ReadOutLines,
    testing::Values(Shown{270, 0.2, "Aim 270 deg", "Power 0.20"}, Shown{-10, 1.6, "Aim 350 deg", "Power 1.60"},
                    Shown{-360, 0.25, "Aim 0 deg", "Power 0.25"}, Shown{725, 12.345, "Aim 5 deg", "Power 12.35"},
                    Shown{0, -0.1, "Aim 0 deg", "Power -0.10"}, Shown{90, -0.004, "Aim 90 deg", "Power 0.00"},
                    // Four presses of "8" from 0.2 leave a power a hair from zero.
                    Shown{270, 0.2 - 0.05 - 0.05 - 0.05 - 0.05, "Aim 270 deg", "Power 0.00"},
                    Shown{-1000, -2.5, "Aim 80 deg", "Power -2.50"}));

TEST(ReadOut, HoledLine)
{
    EXPECT_EQ(ReadOut::holed(4), "HOLED in 4");
}

} // namespace
