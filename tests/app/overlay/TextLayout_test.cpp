/*
 * Checks where the player's window puts its texts: the read-out, a message, a panel and the power
 * meter. A TextLayout is made from the window's size and the three blocks, and the tests compare
 * the boxes and line heights it gives. The same check for overlap serves the key table and the
 * widest scorecard. No window is opened; everything here is arithmetic on sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/overlay/TextLayout.h"
#include "app/player/PlayerMode.h"
#include "play/PlayerNames.h"

namespace {

struct Size {
    int width;
    int height;
};

// Beside usual windows these hold ones too small to read in, down to 40 by 40 and 2 by 2000. Even
// there boxes may shrink but not overlap or stick out.
const Size kSizes[] = {{400, 400}, {800, 800}, {600, 300}, {300, 600}, {1920, 1080}, {120, 90}, {40, 40}, {2, 2000}};

// The player's texts at their largest: the read-out, a message, the key table.
const TextLayout::Block kReadOut{9, 40};
const TextLayout::Block kMessage{1, 30};
const TextLayout::Block kPanel{26, 44};

// At every size of kSizes no two boxes overlap and each lies in the window.
void expectApart(const TextLayout::Block& panel)
{
    for (const Size& size : kSizes) {
        const TextLayout layout(size.width, size.height, kReadOut, kMessage, panel);
        const TextBox window{0, 0, size.width, size.height};
        const std::vector<TextBox> boxes = layout.boxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(window.contains(boxes[i])) << size.width << "x" << size.height << " box " << i;
            // Starting at i + 1 takes each pair once and never sets a box against itself.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].overlaps(boxes[j]))
                    << size.width << "x" << size.height << " boxes " << i << " and " << j;
            }
        }
    }
}

TEST(TextLayout, NoTwoBoxesOverlapAndEachLiesInTheWindow)
{
    expectApart(kPanel);
}

// Twice the window's side must give taller lines for every block and a wider meter; by how much is
// left open.
TEST(TextLayout, TextGrowsWithTheWindow)
{
    const TextLayout small(400, 400, kReadOut, kMessage, kPanel);
    const TextLayout large(800, 800, kReadOut, kMessage, kPanel);
    EXPECT_GT(large.readOut().lineHeight, small.readOut().lineHeight);
    EXPECT_GT(large.message().lineHeight, small.message().lineHeight);
    EXPECT_GT(large.panel().lineHeight, small.panel().lineHeight);
    EXPECT_GT(large.meter().width, small.meter().width);
}

// In the player's window and larger every block is shown whole and readable.
TEST(TextLayout, EveryBlockIsReadableInAUsualWindow)
{
    // The line heights below are in pixels and are floors, so a layout may grow its text but not
    // go under them.
    for (const Size& size : {Size{720, 720}, Size{800, 800}, Size{1280, 720}}) {
        const TextLayout layout(size.width, size.height, kReadOut, kMessage, kPanel);
        EXPECT_GE(layout.readOut().lineHeight, 11.0) << size.width;
        EXPECT_GE(layout.message().lineHeight, 11.0) << size.width;
        EXPECT_GE(layout.panel().lineHeight, 12.0) << size.width;
        EXPECT_GT(layout.meter().width, 0);
    }
}

// The widest scorecard: four players of the longest names over the bundled
// round and the back nine, each course given up, with the winner beneath.
TextLayout::Block widestScorecard()
{
    std::vector<std::string> players;
    for (const char name : {'a', 'b', 'c', 'd'}) {
        // Four names as long as the rules allow, each of its own letter so that no two are equal.
        players.push_back(std::string(PlayerNames::kLongest, name));
    }
    Scorecard card(players);
    for (std::size_t player = 0; player < players.size(); ++player) {
        for (int course = 0; course < 12; ++course) {
            // Every player gets a result for every course, 48 in all.
            card.add({"shortcut", 3, 100, false, true}, player);
        }
    }
    card.setLeaders({0, 1, 2, 3});
    // Measures the very lines the player's window shows, so a longer wording on the scorecard
    // reaches these tests by itself.
    return TextLayout::Block::of(PlayerMode::scorecardLines(card));
}

TEST(TextLayout, TheWidestScorecardFitsWithoutCoveringAnyText)
{
    const TextLayout::Block scorecard = widestScorecard();
    // Guards the test's worth: a scorecard no wider than the key table would ask nothing new of
    // the width.
    ASSERT_GT(scorecard.columns, kPanel.columns) << "wider than the key table";
    expectApart(scorecard);
    for (const Size& size : {Size{720, 720}, Size{800, 800}, Size{1280, 720}}) {
        EXPECT_GE(TextLayout(size.width, size.height, kReadOut, kMessage, scorecard).panel().lineHeight, 12.0)
            << size.width << "x" << size.height;
    }
}

TEST(TextLayout, AnEmptyBlockTakesNoPlace)
{
    const TextLayout layout(400, 400, kReadOut, TextLayout::Block{}, TextLayout::Block{});
    EXPECT_TRUE(layout.message().box.isEmpty());
    EXPECT_TRUE(layout.panel().box.isEmpty());
    // The two left are the read-out and the meter; empty blocks add no box of their own.
    EXPECT_EQ(layout.boxes().size(), 2u);
}

TEST(TextLayout, ABlockIsMeasuredByItsLongestLine)
{
    // "Strokes 12" is the longest with 10 characters. The empty line adds no width but still
    // counts as the third line.
    const TextLayout::Block block = TextLayout::Block::of({"Par 3", "Strokes 12", ""});
    EXPECT_EQ(block.lines, 3u);
    EXPECT_EQ(block.columns, 10u);
}

} // namespace
