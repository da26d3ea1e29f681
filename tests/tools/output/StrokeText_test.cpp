/*
 * Checks the "angle:power" text of a stroke: parsing it onto the ladder of powers that the keys
 * reach, writing it back, telling how to make the stroke by hand, and refusing malformed or
 * out-of-range text with an exception that quotes it.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "output/StrokeText.h"
#include "play/StrokeSimulator.h"

namespace {

struct Written {
    const char* text;
    int angle;
    int presses;
    const char* formatted;
    const char* howToMake;
};

void PrintTo(const Written& c, std::ostream* out)
{
    *out << "\"" << c.text << "\"";
}

class StrokeTextWritten : public testing::TestWithParam<Written> {};

TEST_P(StrokeTextWritten, ReadsAsTheLadderStrokeAndTellsHowToMakeIt)
{
    const Written& w = GetParam();
    const Stroke stroke = StrokeText::parse(w.text);
    EXPECT_EQ(stroke.angle, w.angle);
    EXPECT_EQ(stroke.powerPresses, w.presses);
    EXPECT_EQ(StrokeText::format(stroke), w.formatted);
    EXPECT_EQ(StrokeText::howToMake(stroke), w.howToMake);
}

// Power is 0.20 plus 0.05 for each press: 1.60 takes 28, and 2.57 lies 47.4 steps up, so it snaps
// to 47 and 2.55. The drag starts from 270 and takes one pixel more than the degrees turned, so
// 255 needs 16.
INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeTextWritten,
    testing::Values(Written{"270:0.2", 270, 0, "270:0.20", "strike as the club comes"},
                    Written{"255:1.6", 255, 28, "255:1.60", "right-drag 16 pixels down, then 28 × '2'"},
                    Written{"271:0.15", 271, -1, "271:0.15", "right-drag 2 pixels up, then 1 × '8'"},
                    // Off the ladder: the nearest value the keys reach.
                    Written{"0:2.57", 0, 47, "0:2.55", "right-drag 271 pixels down, then 47 × '2'"},
                    Written{"-90:6", -90, 116, "-90:6.00", "right-drag 361 pixels down, then 116 × '2'"}));

class StrokeTextRejected : public testing::TestWithParam<const char*> {};

TEST_P(StrokeTextRejected, NamingTheText)
{
    try {
        StrokeText::parse(GetParam());
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(std::string("\"") + GetParam() + "\""), std::string::npos);
    }
}

// An angle of -90 is accepted above, but 361 either way is past a full turn.
INSTANTIATE_TEST_SUITE_P(Texts, StrokeTextRejected,
                         testing::Values("", "270", "270:", ":1", "270;1", "270:1x", "27.5:1", "270:nan", "270:inf",
                                         "361:1", "-361:1", "270:101", "270:1e300", "99999999999:1"));

TEST(StrokeTextLadder, HoldsTheClubsOwnValuesAndTheirDecimalTexts)
{
    // From 0.00 at -4 presses to 6.00 at 116.
    for (int presses = -4; presses <= 116; ++presses) {
        const double power = StrokeSimulator::power(Stroke{0, presses});
        EXPECT_TRUE(StrokeText::isOnLadder(power)) << power;
        // Two decimals suffice for steps of 0.05, but the parsed text need not be the same double
        // as the computed power, so both are tried.
        EXPECT_TRUE(StrokeText::isOnLadder(std::stod(StrokeText::formatPower(Stroke{0, presses})))) << power;
        EXPECT_FALSE(StrokeText::isOnLadder(power + 0.01)) << power;
    }
}

} // namespace
