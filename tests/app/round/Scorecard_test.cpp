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
    EXPECT_EQ(card.toPar(), -1);
    EXPECT_EQ(table(card), "Scorecard\n"
                           "Course                      Par  Strokes     To par\n"
                           "a long name, with a comma     -        5          -\n"
                           "b                             2        1         -1\n"
                           "c                             4        7  not holed\n"
                           "Total                         6       13         -1\n");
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
    EXPECT_FALSE(card.totalPar());
    EXPECT_FALSE(card.toPar());
    EXPECT_EQ(csv(card), "course,par,strokes,to_par,holed\n\"x\"\"y\",,3,,yes\nTotal,,3,,\n");
}

TEST(Scorecard, DifferenceAsGolfersWriteIt)
{
    EXPECT_EQ(Scorecard::describeToPar(0), "E");
    EXPECT_EQ(Scorecard::describeToPar(2), "+2");
    EXPECT_EQ(Scorecard::describeToPar(-3), "-3");
}

} // namespace
