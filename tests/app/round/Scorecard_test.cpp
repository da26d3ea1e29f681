/*
 * Checks the scorecard's sums and its two written forms, the aligned table and the CSV, on cards
 * built by hand. Each test adds entries of course, par, strokes and holed, then compares totals
 * and whole texts, so a changed space or column fails it. A card made without names has a row of
 * details per course; one made with names has a column per player, and entries then carry the
 * player's index. The leaders are not worked out from the entries: a test sets them before it
 * expects a winner or a tie.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/round/Scorecard.h"

namespace {

std::string table(const Scorecard& card)
{
    std::ostringstream out;
    card.writeTable(out);
    return out.str();
}

std::string csv(const Scorecard& card)
{
    std::ostringstream out;
    card.writeCsv(out);
    return out.str();
}

TEST(Scorecard, TotalsAndDifferenceToPar)
{
    Scorecard card;
    card.add({"classic", 3, 4, true});
    card.add({"mesa", 3, 2, true});
    EXPECT_EQ(card.totalStrokes(), 6);
    EXPECT_EQ(card.totalPar(), 6);
    EXPECT_EQ(card.toPar(), 0);
    EXPECT_EQ(table(card), "Scorecard\n"
                           "Course    Par  Strokes     To par\n"
                           "classic     3        4         +1\n"
                           "mesa        3        2         -1\n"
                           "Total       6        6          E\n");
    // The CSV keeps plain numbers where the table writes for golfers: 1 for "+1" and 0 for "E".
    EXPECT_EQ(csv(card), "course,par,strokes,to_par,holed\n"
                         "classic,3,4,1,yes\n"
                         "mesa,3,2,-1,yes\n"
                         "Total,6,6,0,\n");
}

// A course without par adds strokes but no par; one left unholed adds its
// strokes but nothing to the difference.
TEST(Scorecard, CoursesWithoutParOrNotHoled)
{
    Scorecard card;
    card.add({"a long name, with a comma", std::nullopt, 5, true});
    card.add({"b", 2, 1, true});
    card.add({"c", 4, 7, false});
    EXPECT_EQ(card.totalStrokes(), 13);
    EXPECT_EQ(card.totalPar(), 6);
    // Only "b" counts here, 1 - 2 = -1. The total par of 6 still includes the unholed "c", so
    // total strokes less total par, 13 - 6 = 7, is not the difference.
    EXPECT_EQ(card.toPar(), -1);
    EXPECT_EQ(table(card), "Scorecard\n"
                           "Course                      Par  Strokes     To par\n"
                           "a long name, with a comma     -        5          -\n"
                           "b                             2        1         -1\n"
                           "c                             4        7  not holed\n"
                           "Total                         6       13         -1\n");
    // The comma in the first name makes the field quoted. An empty to_par stands both for no par
    // and for not holed; the last column tells them apart.
    EXPECT_EQ(csv(card), "course,par,strokes,to_par,holed\n"
                         "\"a long name, with a comma\",,5,,yes\n"
                         "b,2,1,-1,yes\n"
                         "c,4,7,,no\n"
                         "Total,6,13,-1,\n");
}

TEST(Scorecard, NoParAnywhere)
{
    Scorecard card;
    card.add({"x\"y", std::nullopt, 3, true});
    // No par at all gives an empty value, not 0, which would read as level par.
    EXPECT_FALSE(card.totalPar());
    EXPECT_FALSE(card.toPar());
    EXPECT_EQ(csv(card), "course,par,strokes,to_par,holed\n\"x\"\"y\",,3,,yes\nTotal,,3,,\n");
}

// A column a player; the winner beneath once the round is over.
TEST(Scorecard, WithTurnsAColumnAPlayerAndTheWinner)
{
    Scorecard card({"Ann", "Bartholomew"});
    card.add({"classic", 3, 4, true}, 0);
    card.add({"mesa", std::nullopt, 2, true}, 0);
    // The last true marks the hole as given up, at par 3 + 3 = 6 strokes. It counts to par, unlike
    // a hole merely left unholed: hence Bartholomew's +3.
    card.add({"classic", 3, 6, false, true}, 1);
    card.add({"mesa", std::nullopt, 1, true}, 1);
    EXPECT_EQ(card.describeLeaders(), "") << "before the round is over";
    card.setLeaders({0});
    EXPECT_EQ(table(card), "Scorecard\n"
                           "Course    Par     Ann  Bartholomew\n"
                           "classic     3       4           6*\n"
                           "mesa        -       2            1\n"
                           "Total       3       6            7\n"
                           "To par             +1           +3\n"
                           "* given up: par + 3\n"
                           "Winner: Ann, 6 strokes\n");
    // The given-up 6 carries no star in the CSV.
    EXPECT_EQ(csv(card), "course,par,Ann,Bartholomew\n"
                         "classic,3,4,6\n"
                         "mesa,,2,1\n"
                         "Total,3,6,7\n");
}

// Players level on fewest share the lead; a player who has not reached a
// course shows no number there, and one left unholed is marked.
TEST(Scorecard, WithTurnsATieAndARoundEndedEarly)
{
    Scorecard card({"A", "B", "C"});
    card.add({"x", 2, 3, true}, 0);
    card.add({"x", 2, 3, true}, 1);
    card.add({"x", 2, 3, true}, 2);
    card.setLeaders({0, 1, 2});
    EXPECT_EQ(card.describeLeaders(), "Tie: A, B and C, 3 strokes each");
    Scorecard early({"A", "B"});
    early.add({"x", 2, 2, true}, 0);
    early.add({"y", 2, 1, false}, 0);
    early.add({"x", 2, 5, true}, 1);
    // A's unholed "y" adds its stroke to the total of 3 but not to the difference, so A stays at
    // E. B is 5 - 2 = +3, measured on "x" alone although the par column totals 4.
    EXPECT_EQ(table(early), "Scorecard\n"
                            "Course   Par       A       B\n"
                            "x          2       2       5\n"
                            "y          2      1~       -\n"
                            "Total      4       3       5\n"
                            "To par             E      +3\n"
                            "~ not holed\n");
}

TEST(Scorecard, DifferenceAsGolfersWriteIt)
{
    EXPECT_EQ(Scorecard::describeToPar(0), "E");
    EXPECT_EQ(Scorecard::describeToPar(2), "+2");
    EXPECT_EQ(Scorecard::describeToPar(-3), "-3");
}

} // namespace
