/*
 * Checks the parser of course cards, a line format with a par, a cup and a tee, all optional.
 * Three tables drive it: cards that give a par or none, cards that give positions or fall back on
 * the defaults, and cards that are refused. All go through one helper that parses a string under a
 * fixed file name, and the refused ones must name that file and the line at fault.
 */
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "play/CourseCard.h"

namespace {

// The name is not opened; it serves as the start of the error messages that BadCards compares.
std::optional<CourseCard> parse(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    return CourseCard::parse(in, "classic/course.txt", error);
}

struct GoodCard {
    const char* name;
    std::string text;
    // No value means the card has no par line, which is not an error.
    std::optional<int> par;
};

void PrintTo(const GoodCard& card, std::ostream* out)
{
    *out << card.name;
}

class GoodCards : public testing::TestWithParam<GoodCard> {};

TEST_P(GoodCards, GiveTheirPar)
{
    std::string error;
    const std::optional<CourseCard> card = parse(GetParam().text, error);
    // Stops the test here on failure, since the next line reads through the optional.
    ASSERT_TRUE(card) << error;
    EXPECT_EQ(card->getPar(), GetParam().par);
}

// Spaces, tabs, blank lines, comments, a missing last line end and a carriage return make no
// difference; an empty card is valid as well.
INSTANTIATE_TEST_SUITE_P(Cards, GoodCards,
                         testing::Values(GoodCard{"Par", "par 3\n", 3}, GoodCard{"NoLineEnd", "par 4", 4},
                                         GoodCard{"CommentsAndBlankLines", "# the classic\n\n  par\t5  \n# end\n", 5},
                                         GoodCard{"Empty", "", std::nullopt},
                                         GoodCard{"OnlyComments", "# no par yet\n", std::nullopt},
                                         GoodCard{"WindowsLineEnds", "par 2\r\n", 2}),
                         [](const testing::TestParamInfo<GoodCard>& info) { return info.param.name; });

struct RulesCard {
    const char* name;
    std::string text;
    Triple cup;
    Triple tee;
};

void PrintTo(const RulesCard& card, std::ostream* out)
{
    *out << card.name;
}

class RulesCards : public testing::TestWithParam<RulesCard> {};

// Cup and tee fall back separately: a card that gives one keeps the default of the other.
TEST_P(RulesCards, GiveTheCupAndTeeOrTheDefaults)
{
    std::string error;
    const std::optional<CourseCard> card = parse(GetParam().text, error);
    ASSERT_TRUE(card) << error;
    const CourseRules& rules = card->getRules();
    // The first round compares the cup, the second the tee, each as a pair of parsed and expected
    // value.
    for (const auto& [got, expected] :
         {std::pair{rules.getHoleCenter(), GetParam().cup}, std::pair{rules.getResetPosition(), GetParam().tee}}) {
        // An exact comparison: the text 0.27 has to become the very float that the literal 0.27f
        // stands for.
        EXPECT_EQ(got.getX(), expected.getX());
        EXPECT_EQ(got.getY(), expected.getY());
        EXPECT_EQ(got.getZ(), expected.getZ());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, RulesCards,
    testing::Values(
        RulesCard{"NeitherLine", "par 3\n", CourseRules::kDefaultHoleCenter, CourseRules::kDefaultResetPosition},
        RulesCard{"CupOnly", "cup -3 0.5 -20\n", Triple(-3.0f, 0.5f, -20.0f), CourseRules::kDefaultResetPosition},
        RulesCard{"TeeOnly", "tee 4 0.27 2.5", CourseRules::kDefaultHoleCenter, Triple(4.0f, 0.27f, 2.5f)},
        RulesCard{"BothWithParAndComments", "# mine\ntee 1 0.07 30\n\tcup  7 0 1.5 \r\npar 2\n",
                  Triple(7.0f, 0.0f, 1.5f), Triple(1.0f, 0.07f, 30.0f)}),
    [](const testing::TestParamInfo<RulesCard>& info) { return info.param.name; });

struct BadCard {
    const char* name;
    std::string text;
    // The beginning of the message; a table entry may stop before the end of the wording.
    std::string error;
};

void PrintTo(const BadCard& card, std::ostream* out)
{
    *out << card.name;
}

class BadCards : public testing::TestWithParam<BadCard> {};

TEST_P(BadCards, AreNamedByFileAndLine)
{
    std::string error;
    EXPECT_FALSE(parse(GetParam().text, error));
    // rfind with position 0 can match at the very start or not at all, so this asks whether the
    // message begins with the expected text.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cards, BadCards,
    testing::Values(BadCard{"UnknownWord", "par 3\nholes 2\n", "classic/course.txt:2: \"holes\" is not known"},
                    BadCard{"ParWithoutNumber", "\npar\n", "classic/course.txt:2: \"par\" needs one whole number"},
                    BadCard{"ParWord", "par three\n", "classic/course.txt:1: \"par\" needs"},
                    BadCard{"ParFraction", "par 3.5\n", "classic/course.txt:1: \"par\" needs"},
                    BadCard{"ParZero", "par 0\n", "classic/course.txt:1: \"par\" needs"},
                    BadCard{"ParNegative", "par -2\n", "classic/course.txt:1: \"par\" needs"},
                    BadCard{"ParHuge", "par 99999999999\n", "classic/course.txt:1: \"par\" needs"},
                    // Two such pars overflowed the scorecard's total.
                    BadCard{"ParOfTheLargestInt", "par 2147483647\n",
                            "classic/course.txt:1: \"par\" needs one whole number from 1 to 1000"},
                    BadCard{"ParJustPastTheHighest", "par 1001\n", "classic/course.txt:1: \"par\" needs"},
                    BadCard{"CupInfinite", "cup inf 0 1\n", "classic/course.txt:1: \"cup\" needs three numbers"},
                    BadCard{"TeeHexadecimal", "tee 0x1p3 0 1\n", "classic/course.txt:1: \"tee\" needs three numbers"},
                    BadCard{"ParTwice", "par 3\npar 4\n", "classic/course.txt:2: a second par"},
                    BadCard{"TwoNumbers", "par 3 4\n", "classic/course.txt:1: \"par\" needs"},
                    BadCard{"CupTwoNumbers", "cup 7 23.5\n", "classic/course.txt:1: \"cup\" needs three numbers X Y Z"},
                    BadCard{"CupWord", "par 3\ncup 7 zero 23.5\n", "classic/course.txt:2: \"cup\" needs three numbers"},
                    BadCard{"CupTooLargeForAFloat", "cup 7 0 1e50\n",
                            "classic/course.txt:1: \"cup\" needs three numbers"},
                    BadCard{"CupNotANumber", "cup nan 0 1\n", "classic/course.txt:1: \"cup\" needs three numbers"},
                    BadCard{"TeeFourNumbers", "tee 1 0.07 1 2\n",
                            "classic/course.txt:1: \"tee\" needs three numbers X Y Z, and nothing"},
                    BadCard{"TeeBelowTheFallHeight", "tee 1 -6 1\n",
                            "classic/course.txt:1: \"tee\" lies at height -6, not above the fall height -5"},
                    BadCard{"CupAtTheFallHeight", "cup 1 -5 1\n", "classic/course.txt:1: \"cup\" lies at height -5"},
                    BadCard{"CupTwice", "cup 1 0 1\n# moved\ncup 2 0 2\n", "classic/course.txt:3: a second cup"},
                    BadCard{"TeeTwice", "tee 1 0 1\ntee 2 0 2\n", "classic/course.txt:2: a second tee"},
                    BadCard{"UnknownWordNamesTheForms", "hole 7 0 23.5\n",
                            "classic/course.txt:1: \"hole\" is not known here; a line reads \"par N\", \"cup X Y Z\" "
                            "or \"tee X Y Z\""}),
    [](const testing::TestParamInfo<BadCard>& info) { return info.param.name; });

} // namespace
