/*
 * Follows one message slot through its life: show() sets a text that lapses with time or at
 * acted(), showLasting() one that waits for takeDown().
 */
#include <gtest/gtest.h>

#include "app/player/MessageBoard.h"

namespace {

constexpr const char* kFell = "Fell off: back to the tee";
constexpr const char* kPaused = "Paused";

// Times are the test's own clock: nothing waits.
TEST(MessageBoard, AMessageLastsAMomentOrUntilTheNextAction)
{
    MessageBoard board;
    EXPECT_FALSE(board.current(0.0));
    board.show(kFell, 10.0);
    EXPECT_EQ(board.current(10.0), kFell);
    EXPECT_EQ(board.current(10.0 + MessageBoard::kShownSeconds - 0.01), kFell);
    // The limit itself is already too late.
    EXPECT_FALSE(board.current(10.0 + MessageBoard::kShownSeconds));

    board.show(kFell, 20.0);
    board.acted();
    EXPECT_FALSE(board.current(20.0));
}

TEST(MessageBoard, ALastingMessageStaysUntilItIsTakenDown)
{
    MessageBoard board;
    board.showLasting(kPaused);
    board.acted();
    EXPECT_EQ(board.current(1e9), kPaused);
    // Names another text than the one shown, so it must change nothing.
    board.takeDown(kFell);
    EXPECT_EQ(board.current(0.0), kPaused);
    board.takeDown(kPaused);
    EXPECT_FALSE(board.current(0.0));
}

TEST(MessageBoard, ANewMessageTakesThePlaceOfTheOld)
{
    MessageBoard board;
    board.showLasting(kPaused);
    board.show(kFell, 0.0);
    EXPECT_EQ(board.current(1.0), kFell);
    // The lasting message was replaced, not covered, so it does not come back.
    board.acted();
    EXPECT_FALSE(board.current(1.0));
}

} // namespace
