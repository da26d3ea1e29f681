/*
 * Plays whole rounds through TurnOrder and checks whose turn it is, the scores and the leaders.
 * Within a turn strokes are counted until hole or giveUp ends it, and next then moves on to the
 * next player, the next course or the end of the round. The table holds the turns in order of play
 * with the expected totals, and two further tests look at a round still under way and at a turn
 * ended twice.
 */
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/TurnOrder.h"

namespace {

using Next = TurnOrder::Next;
using State = TurnOrder::State;

// One turn as played: its strokes, then holed or given up.
struct Turn {
    int strokes = 0;
    bool givenUp = false;
};

// One complete round. There is one par for each course, and a course without a par has an empty
// optional.
struct Case {
    const char* name;
    std::vector<std::string> players;
    std::vector<std::optional<int>> pars;
    // In the order of play: every player's turn on the first course, then on the next.
    std::vector<Turn> turns;
    // Each player's total, and the leaders once the round is over.
    std::vector<int> totals;
    // Indexes into players, in rising order; more than one means a tie.
    std::vector<std::size_t> leaders;
};

// With a par of 2, giving up after 1 stroke scores 2 + 3 = 5, but after 7 strokes it scores 8, one
// more than played. Without a par, 2 strokes give 2 + 3 = 5. In the last round Di has 4 and then a
// give-up without a stroke for 5, which makes 9.
const Case kCases[] = {
    {"one player is the game without turns", {""}, {2, 3}, {{2}, {4}}, {6}, {0}},
    {"two players, the second wins", {"Ann", "Bob"}, {2, 3}, {{3}, {2}, {3}, {2}}, {6, 4}, {1}},
    {"two players level: a tie", {"Ann", "Bob"}, {2}, {{3}, {3}}, {3, 3}, {0, 1}},
    {"three players, a give-up scores par + 3", {"Ann", "Bob", "Cy"}, {2}, {{1, true}, {4}, {6}}, {5, 4, 6}, {1}},
    {"a give-up after many strokes scores one more than played", {"Ann", "Bob"}, {2}, {{7, true}, {2}}, {8, 2}, {1}},
    {"a give-up on a course without a par: strokes + 3", {"Ann", "Bob"}, {std::nullopt}, {{2, true}, {6}}, {5, 6}, {0}},
    {"four players, two level on fewest",
     {"Ann", "Bob", "Cy", "Di"},
     {2, 2},
     {{2}, {3}, {1}, {4}, {2}, {1}, {3}, {0, true}},
     {4, 4, 4, 9},
     {0, 1, 2}},
};

class TurnOrderCase : public testing::TestWithParam<Case> {};

TEST_P(TurnOrderCase, PlaysEachCourseOutInTurnAndNamesTheLeaders)
{
    const Case& c = GetParam();
    TurnOrder turns(c.players, c.pars);
    // A guard on the table itself: four players on two courses need eight turns, and a wrong count
    // would shift the turns that follow.
    ASSERT_EQ(c.turns.size(), c.players.size() * c.pars.size());
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
        // Players change fastest: with four players turn 5 is player 1 on course 1, both counted
        // from 0.
        const std::size_t player = i % c.players.size();
        const std::size_t course = i / c.players.size();
        ASSERT_EQ(turns.player(), player) << "turn " << i;
        ASSERT_EQ(turns.course(), course) << "turn " << i;
        EXPECT_EQ(turns.playerName(), c.players[player]);
        EXPECT_EQ(turns.score(player, course).state, State::Playing);
        for (int stroke = 0; stroke < c.turns[i].strokes; ++stroke) {
            // Strokes alone do not end a turn, however many there are.
            EXPECT_FALSE(turns.isTurnOver());
            turns.countStroke();
        }
        c.turns[i].givenUp ? turns.giveUp() : turns.hole();
        EXPECT_TRUE(turns.isTurnOver());
        // One stroke too many on purpose. It must not count once the turn is over, which the
        // totals at the end would show.
        turns.countStroke();
        EXPECT_EQ(turns.score(player, course).state, c.turns[i].givenUp ? State::GivenUp : State::Holed);
        // The end of the round outranks the other two; with a single player there is no next
        // player, so each turn but the last leads to the next course.
        const Next expected = i + 1 == c.turns.size()         ? Next::End
                              : player + 1 < c.players.size() ? Next::Player
                                                              : Next::Course;
        // Even after the last turn the round is not over until next is called.
        EXPECT_EQ(turns.isOver(), false);
        EXPECT_EQ(turns.next(), expected) << "after turn " << i;
    }
    EXPECT_TRUE(turns.isOver());
    for (std::size_t player = 0; player < c.players.size(); ++player) {
        EXPECT_EQ(turns.total(player), c.totals[player]) << c.players[player];
    }
    EXPECT_EQ(turns.leaders(), c.leaders);
}

INSTANTIATE_TEST_SUITE_P(Rounds, TurnOrderCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so spaces and punctuation become underscores. The cast is
                             // needed because isalnum is undefined for a negative char.
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The players still to tee off wait, with nothing scored; the course under way counts.
TEST(TurnOrder, ThePlayersStillToPlayWaitWithNothingScored)
{
    TurnOrder turns({"Ann", "Bob"}, {2, 3});
    turns.countStroke();
    turns.countStroke();
    EXPECT_EQ(turns.score(0, 0).strokes, 2);
    EXPECT_EQ(turns.score(1, 0).state, State::Waiting);
    EXPECT_EQ(turns.score(0, 1).state, State::Waiting);
    EXPECT_EQ(turns.total(0), 2);
    // Bob leads with a total of 0 against Ann's 2, since a player who is still waiting counts too.
    // Leaders in mid-round are therefore not yet a result.
    EXPECT_EQ(turns.leaders(), std::vector<std::size_t>{1});
    turns.hole();
    ASSERT_EQ(turns.next(), Next::Player);
    EXPECT_EQ(turns.score(1, 0).state, State::Playing);
    EXPECT_EQ(turns.score(1, 0).strokes, 0);
}

// Holing or giving up twice changes nothing: the turn is over at the first.
TEST(TurnOrder, AnOverTurnKeepsItsScore)
{
    // The par of 2 matters here: had the later giveUp counted, the score would be 5 and not 1.
    TurnOrder turns({"Ann", "Bob"}, {2});
    turns.countStroke();
    turns.hole();
    turns.giveUp();
    EXPECT_EQ(turns.score(0, 0).strokes, 1);
    EXPECT_EQ(turns.score(0, 0).state, State::Holed);
}

} // namespace
