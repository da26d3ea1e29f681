#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/shell/Report.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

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
                    GuideCase{"lastLineWithoutEnd", "Aim\nStrike", "Aim\nStrike\n"}, GuideCase{"empty", "", ""},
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
