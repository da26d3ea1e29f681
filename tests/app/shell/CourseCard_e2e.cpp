#include <string>

#include <gtest/gtest.h>

#include "app/GreenGame.h"

namespace {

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

// The plain game reads course.txt too, and a line it cannot take ends the
// start-up with the file, the line and the problem.
TEST_P(BadCards, EndTheGameAtStartUp)
{
    GreenGame game;
    game.writeFile("course.txt", GetParam().text);
    game.start();
    EXPECT_EQ(game.waitForExit(), 1);
    EXPECT_EQ(game.errors().rfind(GetParam().error, 0), 0u) << game.errors();
}

INSTANTIATE_TEST_SUITE_P(Cards, BadCards,
                         testing::Values(BadCard{"CupWithAWord", "par 3\ncup 7 zero 23.5\n",
                                                 "course.txt:2: \"cup\" needs three numbers X Y Z\n"},
                                         BadCard{"TeeBelowTheFallHeight", "tee 1 -9 1\n",
                                                 "course.txt:1: \"tee\" lies at height -9"}),
                         [](const testing::TestParamInfo<BadCard>& info) { return info.param.name; });

// A course with its own tee and cup starts, resets and ends as any other.
TEST(OwnCard, PlaysAndResets)
{
    GreenGame game;
    game.writeFile("course.txt", "tee 1.5 0.07 1\ncup 7 0 23.5\n");
    game.startNewAttempt({"--readout"});
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.errors(), "");
}

} // namespace
