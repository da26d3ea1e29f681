/*
 * Checks what a progress bar writes to its stream when shown, and that a hidden one stays silent.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "output/ProgressBar.h"

namespace {

TEST(ProgressBar, ShowsStrokesDoneRateAndTimeLeftAndClearsItsLine)
{
    std::ostringstream out;
    {
        ProgressBar bar(out, true);
        bar.begin("solve: 2 strokes", 100, std::nullopt);
        bar.advance(25);
        const std::string line = out.str();
        // Searching backwards from position 0 tests the start alone: the cursor returns to the
        // first column and the line is erased before the new text.
        EXPECT_EQ(line.rfind("\r\033[K", 0), 0u) << line;
        // 25 of 100 strokes fill 6 of 24 cells.
        EXPECT_NE(line.find("solve: 2 strokes [######.................."), std::string::npos) << line;
        EXPECT_NE(line.find("] 25/100 strokes, "), std::string::npos) << line;
        EXPECT_NE(line.find(" strokes/s, "), std::string::npos) << line;
        EXPECT_NE(line.find(" s left"), std::string::npos) << line;
        bar.end();
        const std::string cleared = out.str();
        EXPECT_EQ(cleared.substr(cleared.size() - 4), "\r\033[K");
    }
}

TEST(ProgressBar, AHiddenBarWritesNothing)
{
    std::ostringstream out;
    {
        ProgressBar bar(out, false);
        bar.begin("solve: 1 stroke", 10, std::nullopt);
        bar.grow(5);
        bar.advance(15);
        bar.end();
    }
    // Checked once the bar is destroyed, so its destructor must be silent too.
    EXPECT_EQ(out.str(), "");
}

} // namespace
