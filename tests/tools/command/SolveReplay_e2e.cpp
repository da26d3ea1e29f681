/*
 * Solves a copy of a course with the command-line tool, then starts the game on the saved
 * recording and reads from its output whether the strokes ended as recorded and the ball went in.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "record/RecordingReader.h"
#include "support/CommandRun.h"

namespace fs = std::filesystem;

namespace {

// The solver's sequence, saved as a recording, holes out when the game plays it in the window.
TEST(SolveSave, PlayedBackInTheWindowHolesOut)
{
    GreenGame game;
    const fs::path file = game.scratch() / "solved.json";
    const CommandRun solve = CommandRun::of(
        {MINIGOLF_COURSE_BINARY, "solve", game.courseCopy().string(), "--save", file.string(), "--time-limit", "60"});
    ASSERT_EQ(solve.status, 0) << solve.errors;
    std::string error;
    const std::optional<Recording> recording = RecordingReader::read(file, error);
    ASSERT_TRUE(recording) << error;
    ASSERT_EQ(recording->courses.size(), 1u);
    const Recording::Course& course = recording->courses.front();
    // Needed before back() below, which may not be called on an empty list.
    ASSERT_FALSE(course.strokes.empty());
    EXPECT_EQ(course.strokes.back().ending, StrokeEnding::Holed);
    ASSERT_EQ(course.attempts.size(), 1u);
    EXPECT_TRUE(course.attempts.front().holed);

    game.start({"--replay", file.string()});
    game.waitForWindow();
    const std::string strokes = std::to_string(course.strokes.size());
    const std::string output = game.waitForOutput("Replay of");
    // For two strokes the text is "2 of 2 strokes played, 2 ended as recorded", so a stroke left
    // out or ending otherwise fails.
    EXPECT_NE(output.find(strokes + " of " + strokes + " strokes played, " + strokes + " ended as recorded"),
              std::string::npos)
        << output << game.errors();
    EXPECT_NE(output.find("You've completed the course!"), std::string::npos) << output;
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

} // namespace
