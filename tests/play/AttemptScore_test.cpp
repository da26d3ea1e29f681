/*
 * Checks the score report as whole text, for attempts in and out of the hole. The table shows both
 * the sum behind the score and the rounding of the printed minutes.
 */
#include <ostream>
#include <sstream>

#include <gtest/gtest.h>

#include "play/AttemptScore.h"

namespace {

struct ReportCase {
    int attempts;
    int strokes;
    double minutes;
    bool inHole;
    const char* text;
};

void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.attempts << " attempts, " << c.strokes << " strokes, " << c.minutes << " minutes, "
         << (c.inHole ? "in the hole" : "not in the hole");
}

class AttemptReport : public testing::TestWithParam<ReportCase> {};

TEST_P(AttemptReport, PrintsTheScoreLine)
{
    const ReportCase& c = GetParam();
    std::ostringstream out;
    AttemptScore::writeReport(out, c.attempts, c.strokes, c.minutes, c.inHole);
    EXPECT_EQ(out.str(), c.text);
    // The report leaves its four-digit precision set on the stream, where the default is 6.
    EXPECT_EQ(out.precision(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttemptReport,
    testing::Values(
        ReportCase{1, 0, 0.0, false, "Attempt: 1 Strokes: 0 Time to Complete (min): 0 Score: 20\n"},
        ReportCase{2, 5, 1.25, true,
                   "\n!!!!! CONGRATULATIONS !!!!!!!!!\nYou've completed the course!\n"
                   "Attempt: 2 Strokes: 5 Time to Complete (min): 1.25 Score: 91\n"},
        ReportCase{1, 0, 59.0 / 60.0, false, "Attempt: 1 Strokes: 0 Time to Complete (min): 0.9833 Score: 20\n"},
        ReportCase{1, 0, 1.0, false, "Attempt: 1 Strokes: 0 Time to Complete (min): 1 Score: 21\n"},
        ReportCase{3, 2, 1.0 / 60.0, false, "Attempt: 3 Strokes: 2 Time to Complete (min): 0.01667 Score: 80\n"},
        ReportCase{1, 1, 12.346, false, "Attempt: 1 Strokes: 1 Time to Complete (min): 12.35 Score: 42\n"},
        ReportCase{1, 0, 12346.0, false, "Attempt: 1 Strokes: 0 Time to Complete (min): 1.235e+04 Score: 12366\n"}));

} // namespace
