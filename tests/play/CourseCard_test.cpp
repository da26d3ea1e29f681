#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "play/CourseCard.h"

namespace {

std::optional<CourseCard> parse(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    return CourseCard::parse(in, "classic/course.txt", error);
}

struct GoodCard {
    const char* name;
    std::string text;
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
    ASSERT_TRUE(card) << error;
    EXPECT_EQ(card->getPar(), GetParam().par);
}

INSTANTIATE_TEST_SUITE_P(Cards, GoodCards,
                         testing::Values(GoodCard{"Par", "par 3\n", 3}, GoodCard{"NoLineEnd", "par 4", 4},
                                         GoodCard{"CommentsAndBlankLines", "# the classic\n\n  par\t5  \n# end\n", 5},
                                         GoodCard{"Empty", "", std::nullopt},
                                         GoodCard{"OnlyComments", "# no par yet\n", std::nullopt},
                                         GoodCard{"WindowsLineEnds", "par 2\r\n", 2}),
                         [](const testing::TestParamInfo<GoodCard>& info) { return info.param.name; });

struct BadCard {
    const char* name;
    std::string text;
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
                    BadCard{"ParTwice", "par 3\npar 4\n", "classic/course.txt:2: a second par"},
                    BadCard{"TwoNumbers", "par 3 4\n", "classic/course.txt:1: \"par\" needs"}),
    [](const testing::TestParamInfo<BadCard>& info) { return info.param.name; });

} // namespace
