/*
 * Starts the game as a process of its own and checks how its command line ends it or lets it play.
 * Bad starts form a table, each row run without a display in a course folder prepared with broken
 * pieces, and must end with the game's own message and status. Help must print and end with 0
 * under the same conditions. The last test names a display by GLUT's own option and plays until a
 * report appears.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/GreenGame.h"

namespace fs = std::filesystem;

namespace {

// Written out as numbers, so a change to the program's own statuses fails these tests instead of
// passing along with them.
constexpr int kUsage = 2;
// Rows below also expect it for a scorecard that cannot be a regular file and for a course card
// with a bad line.
constexpr int kBadFolder = 1;

struct BadStart {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string errors; // the start of standard error, after the game folder's path where it begins with "/"
};

void PrintTo(const BadStart& start, std::ostream* out)
{
    *out << start.name;
}

class BadStarts : public testing::TestWithParam<BadStart> {};

// Without a display a program that went on to open its window would fail in
// GLUT, with GLUT's words: each of these ends with its own message first.
TEST_P(BadStarts, EndBeforeAnyWindowWithAMessage)
{
    const BadStart& start = GetParam();
    GreenGame game;
    fs::create_directory(game.courseCopy() / "card");
    std::ofstream(game.courseCopy() / "card/course.txt") << "par three\n";
    fs::create_directory(game.courseCopy() / "empty");
    // Opening a named pipe for writing waits until something reads from it. The game has to look
    // at the file's type first, or it would hang instead of ending.
    mkfifo((game.courseCopy() / "pipe.csv").c_str(), 0600);
    // With a usable input and scene beside it, the bad card is the one reason left for this folder
    // to be refused.
    fs::copy(game.courseCopy() / "input.txt", game.courseCopy() / "card/input.txt");
    fs::copy(game.courseCopy() / "scene.txt", game.courseCopy() / "card/scene.txt");
    game.startWithoutDisplay(start.arguments);

    EXPECT_EQ(game.waitForExit(), start.status);
    // "/nowhere: ..." becomes the resolved path of the course folder followed by that text. The
    // first character is read unchecked, so a row's errors must not be empty.
    const std::string expected =
        start.errors.front() == '/' ? fs::canonical(game.courseCopy()).string() + start.errors : start.errors;
    // rfind with position 0 matches at the very start or not at all, so a row may leave off the
    // end of a message.
    EXPECT_EQ(game.errors().rfind(expected, 0), 0u) << game.errors();
    EXPECT_EQ(game.errors().find("freeglut"), std::string::npos) << game.errors();
    EXPECT_EQ(game.output(), "");
}

// MissingFolder and BadCourseCard put the usable "." first: a later course of the round must be
// checked before the first one opens a window.
INSTANTIATE_TEST_SUITE_P(
    Options, BadStarts,
    testing::Values(
        BadStart{"UnknownOption", {"--asist"}, kUsage, "The following argument was not expected: --asist"},
        BadStart{"StrayWord", {"classic"}, kUsage, "The following argument was not expected: classic"},
        BadStart{"NoFrameRate", {"--assist", "--fps", "0"}, kUsage, "--fps: Value 0 not in range"},
        BadStart{"ScorecardAlone", {"--scorecard", "card.csv"}, kUsage, "--scorecard requires --round"},
        BadStart{"MissingFolder", {"--round", ".", "nowhere"}, kBadFolder, "/nowhere: no such course folder"},
        BadStart{"EmptyFolder",
                 {"--round", "empty"},
                 kBadFolder,
                 "/empty/scene.txt: cannot be opened (No such file or directory)"},
        BadStart{
            "ScorecardIsAFolder", {"--round", ".", "--scorecard", "empty"}, kBadFolder, "/empty: is a directory\n"},
        BadStart{"ScorecardIsANamedPipe",
                 {"--round", ".", "--scorecard", "pipe.csv"},
                 kBadFolder,
                 "/pipe.csv: is a named pipe, not a regular file\n"},
        BadStart{"BadCourseCard",
                 {"--assist", "--round", ".", "card"},
                 kBadFolder,
                 "/card/course.txt:1: \"par\" needs one whole number"}),
    [](const testing::TestParamInfo<BadStart>& info) { return info.param.name; });

TEST(Help, ListsTheOptionsAndEnds)
{
    GreenGame game;
    game.startWithoutDisplay({"--help"});
    EXPECT_EQ(game.waitForExit(), 0);
    for (const char* option :
         {"--assist", "--readout", "--aim-line", "--camera-keys", "--fps", "--round", "--scorecard"}) {
        EXPECT_NE(game.output().find(option), std::string::npos) << option;
    }
    EXPECT_EQ(game.errors(), "");
}

// GLUT's own options still reach GLUT, with or without the game's options.
TEST(GlutOptions, DisplayNamedOnTheCommandLine)
{
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, std::vector<std::string>{"--readout"}}) {
        GreenGame game;
        std::vector<std::string> arguments = extra;
        arguments.insert(arguments.end(), {"-display", game.displayName()});
        game.startWithoutDisplay(arguments);
        game.waitForWindow();
        game.pressKeys({"r"});
        // The report comes in answer to the key, so it shows that the window on the named display
        // takes input. The space after the 1 keeps "Attempt: 10" from matching.
        game.waitForOutput("Attempt: 1 ");
        game.closeWindow();
        EXPECT_EQ(game.waitForExit(), 0);
        EXPECT_EQ(game.errors(), "");
    }
}

} // namespace
