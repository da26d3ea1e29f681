#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/shell/Report.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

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
    writeAttemptReport(out, c.attempts, c.strokes, c.minutes, c.inHole);
    EXPECT_EQ(out.str(), c.text);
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

struct GuideCase {
    const char* name;
    std::string file;
    std::string printed;
};

void PrintTo(const GuideCase& c, std::ostream* out)
{
    *out << c.name;
}

class UserGuide : public testing::TestWithParam<GuideCase> {};

// What printUserGuide writes to the console, run inside dir.
std::string printedGuide(const TempDir& dir)
{
    WorkingDirectory inside(dir.path());
    std::ostringstream captured;
    std::streambuf* const console = std::cout.rdbuf(captured.rdbuf());
    printUserGuide();
    std::cout.rdbuf(console);
    return captured.str();
}

// The guide is copied line by line, whatever bytes its lines hold.
TEST_P(UserGuide, IsCopiedLineByLine)
{
    TempDir dir;
    dir.write("userguide.txt", GetParam().file);
    EXPECT_EQ(printedGuide(dir), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UserGuide,
    testing::Values(GuideCase{"lines", "Aim\n\nStrike\n", "Aim\n\nStrike\n"},
                    GuideCase{"lastLineWithoutEnd", "Aim\nStrike", "Aim\nStrike\n"},
                    GuideCase{"empty", "", ""},
                    GuideCase{"binary", std::string("a\0b\xff\r\n", 6), std::string("a\0b\xff\r\n", 6)}),
    [](const testing::TestParamInfo<GuideCase>& info) { return info.param.name; });

TEST(UserGuide, MissingFilePrintsNothing)
{
    const TempDir dir;
    EXPECT_EQ(printedGuide(dir), "");
}

// Nothing is waited for: a named pipe without a writer is not opened to wait for one.
TEST(UserGuide, WhatCannotBeReadLikeAFilePrintsNothing)
{
    for (const Unreadable kind : {Unreadable::kDirectory, Unreadable::kNamedPipe, Unreadable::kReadError}) {
        SCOPED_TRACE(nameOf(kind));
        const TempDir dir;
        makeUnreadable(dir.path() / "userguide.txt", kind);
        EXPECT_EQ(printedGuide(dir), "");
    }
}

} // namespace
