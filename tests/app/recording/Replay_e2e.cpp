/*
 * Runs the real game to check that a round is written to a recording file stroke by stroke, read
 * back and replayed with the same endings. The tests steer the game by key presses and learn of
 * its progress from its printed output and by reading the recording again and again until it holds
 * enough strokes. A replay depends on the course hash stored in the recording, so the refusal
 * tests write a small recording first, change the course or spoil the file, and then expect exit
 * status 1 before a window opens.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "record/CourseHash.h"
#include "record/RecordingReader.h"
#include "record/RecordingWriter.h"

namespace fs = std::filesystem;

namespace {

// Waits until the recording holds this many strokes; returns it.
Recording waitForStrokes(GameProcess& game, const fs::path& file, int strokes)
{
    const auto deadline = std::chrono::steady_clock::now() + GameProcess::kDeadline;
    for (;;) {
        std::string error;
        // A failed read is not an error yet, since the file may not exist until a stroke has
        // ended. Only the last failure's text is kept, for the exception below.
        const std::optional<Recording> recording = RecordingReader::read(file, error);
        if (recording && recording->strokeCount() >= strokes) {
            return *recording;
        }
        // A game that has ended writes no more strokes, so waiting on to the deadline would be
        // pointless.
        if (!game.running() || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the recording never held " + std::to_string(strokes) + " strokes: " + error);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A stroke that rests, a new attempt, and the stroke that holes out, reported.
void recordARound(const fs::path& file, const std::vector<std::string>& options)
{
    GreenGame game;
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--record", file.string()});
    game.startAfterFlight(arguments);
    game.pressKeys({"space"});
    // Waits for the first stroke to be in the file before "r" is pressed, so that the attempt ends
    // with a finished stroke and not in the middle of a roll.
    waitForStrokes(game, file, 1);
    game.pressKeys({"r"});
    // The space after the number keeps "Attempt: 1 " from matching a number such as 10.
    game.waitForOutput("Attempt: 1 ");
    game.strikeIntoTheCup();
    // The count runs over the whole recording, not over one attempt: one stroke at rest plus the
    // one holed makes 2.
    waitForStrokes(game, file, 2);
    game.pressKeys({"r"});
    game.waitForOutput("Attempt: 2 ");
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

TEST(Recording, HoldsEveryStrokeAndReportAndPlaysBackAsRecorded)
{
    const TempDir dir;
    const fs::path file = dir.path() / "round.json";
    recordARound(file, {});
    std::string error;
    const std::optional<Recording> recording = RecordingReader::read(file, error);
    ASSERT_TRUE(recording) << error;
    ASSERT_EQ(recording->courses.size(), 1u);
    const Recording::Course& course = recording->courses.front();
    ASSERT_EQ(course.strokes.size(), 2u);
    EXPECT_EQ(course.strokes[0].ending, StrokeEnding::Rest);
    // No aim key was pressed before this stroke, so this is the aim the game starts with.
    EXPECT_EQ(course.strokes[0].aim, 270);
    EXPECT_EQ(course.strokes[1].ending, StrokeEnding::Holed);
    EXPECT_EQ(course.strokes[1].attempt, 2);
    EXPECT_GT(course.strokes[1].frames, 0);
    ASSERT_EQ(course.attempts.size(), 2u);
    EXPECT_FALSE(course.attempts[0].holed);
    EXPECT_TRUE(course.attempts[1].holed);
    // Strokes are counted per attempt: the stroke from the first attempt is not carried over,
    // which gives 1 here although the course holds 2.
    EXPECT_EQ(course.attempts[1].strokes, 1);

    GreenGame replay;
    // Started without "--force", so the replay also relies on this game's course having the hash
    // that was recorded.
    replay.start({"--replay", file.string()});
    replay.waitForWindow();
    const std::string output = replay.waitForOutput("Replay of");
    EXPECT_NE(output.find("2 of 2 strokes played, 2 ended as recorded"), std::string::npos) << output;
    // The reports came where the player made them.
    EXPECT_NE(output.find("Attempt: 2 Strokes: 1 "), std::string::npos) << output;
    EXPECT_EQ(replay.errors(), "");
    replay.closeWindow();
    EXPECT_EQ(replay.waitForExit(), 0);
}

// Killed after its second stroke, the game leaves both strokes in the file.
TEST(Recording, SurvivesAKilledGame)
{
    GreenGame game;
    const fs::path file = game.scratch() / "round.json";
    game.startAfterFlight({"--player", "--record", file.string()});
    game.pressKeys({"space"});
    waitForStrokes(game, file, 1);
    game.pressKeys({"space"});
    waitForStrokes(game, file, 2);
    // SIGKILL cannot be caught, so the game gets no chance to write anything on its way out: what
    // is read below was in the file before.
    game.signal(SIGKILL);
    game.waitForExit();
    std::string error;
    const std::optional<Recording> recording = RecordingReader::read(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->strokeCount(), 2);
}

// The player's game records into its data folder without being asked.
TEST(Recording, ThePlayersGameRecordsIntoTheDataFolder)
{
    GreenGame game;
    game.startAfterFlight({"--player"});
    game.pressKeys({"space"});
    const fs::path folder = game.scratch() / "data" / "minigolf";
    const auto deadline = std::chrono::steady_clock::now() + GameProcess::kDeadline;
    // The round's file is written once the first stroke has ended, through a
    // hidden temporary file that may show in the folder first.
    const auto roundFile = [&folder]() {
        // With an error code the iterator does not throw while the folder is still missing. The
        // loop is then skipped and the empty path means "not yet".
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            if (entry->path().extension() == ".json") {
                return entry->path();
            }
        }
        return fs::path();
    };
    fs::path file;
    // The folder is looked at before the clock, so a file that turns up during the last sleep is
    // still found.
    while ((file = roundFile()).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(file.empty()) << "no round file in " << folder;
    waitForStrokes(game, file, 1);
}

// Builds a recording without strokes, enough for the check of the course. The hash is taken from
// the folder as it is at the call, so a test must call this before it changes the course.
Recording recordingOf(const fs::path& folder)
{
    Recording recording;
    Recording::Course course;
    course.name = "putting_green";
    course.hash = CourseHash::ofFolder(folder);
    recording.courses.push_back(course);
    return recording;
}

// A change to the course since the recording: the file changed and its new content.
struct CourseChange {
    const char* name;
    const char* file;
    std::string content;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const CourseChange& change)
{
    return out << change.name;
}

// Playing file back is refused before any window opens: status 1 and one
// line that names the file and then the problem.
void expectRefused(GreenGame& game, const fs::path& file, const std::string& problem)
{
    game.startWithoutDisplay({"--replay", file.string()});
    EXPECT_EQ(game.waitForExit(), 1);
    const std::string errors = game.errors();
    // Finding the text at position 0 makes this a prefix test, so a case may give just the start
    // of the problem, such as "byte " without the offset.
    EXPECT_EQ(errors.rfind(file.string() + ": " + problem, 0), 0u) << errors;
    // The first line break must be the last character, which means exactly one line. Empty output
    // would pass here, as both sides wrap to the same value, but it fails the check above.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    EXPECT_EQ(game.output(), "");
}

class ChangedCourses : public ::testing::TestWithParam<CourseChange> {};

TEST_P(ChangedCourses, RefuseARecording)
{
    GreenGame game;
    const fs::path file = game.scratch() / "round.json";
    std::string error;
    ASSERT_TRUE(RecordingWriter::write(recordingOf(game.courseCopy()), file, error)) << error;
    game.writeFile(GetParam().file, GetParam().content);
    expectRefused(game, file, "course 1 (putting_green) has changed since it was recorded");
}

// The last case adds a single space to the scene: the hash covers the file's bytes, so even that
// is refused.
INSTANTIATE_TEST_SUITE_P(Replay, ChangedCourses,
                         ::testing::Values(CourseChange{"a par", "course.txt", "par 5\n"},
                                           CourseChange{"a cup moved", "course.txt", "cup 7 0 20\n"},
                                           CourseChange{"a tee moved", "course.txt", "tee 1 0.07 2\n"},
                                           CourseChange{"the scene changed by a byte", "scene.txt",
                                                        PuttingGreen::scene() + " "}));

// The same par change is refused in the cases above; here "--force" alone lets the game start and
// end with status 0.
TEST(Replay, PlaysAChangedCourseWhenForced)
{
    GreenGame game;
    const fs::path file = game.scratch() / "round.json";
    std::string error;
    ASSERT_TRUE(RecordingWriter::write(recordingOf(game.courseCopy()), file, error)) << error;
    game.writeFile("course.txt", "par 5\n");
    game.startAfterFlight({"--replay", file.string(), "--force"});
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

// A missing file and an empty one are separate cases: no content leaves the file unwritten, while
// an empty string creates it with no bytes.
struct BadFile {
    const char* name;
    // Written as the recording's content; none for a file that is not there.
    std::optional<std::string> content;
    const char* problem;
};

std::ostream& operator<<(std::ostream& out, const BadFile& bad)
{
    return out << bad.name;
}

class BadReplayFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadReplayFiles, EndTheGameWithOneLine)
{
    GreenGame game;
    const fs::path file = game.scratch() / "round.json";
    if (GetParam().content) {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the game starts.
        std::ofstream(file) << *GetParam().content;
    }
    expectRefused(game, file, GetParam().problem);
}

// The hostile case is 1048576 opening braces, which must end in a message about depth and not in a
// crash. In the last case only the aim is at fault: -2147483648 lies below the lower bound of
// -16777216, and the message gives the path to the value.
INSTANTIATE_TEST_SUITE_P(
    Replay, BadReplayFiles,
    ::testing::Values(BadFile{"missing", std::nullopt, "cannot be opened (No such file or directory)"},
                      BadFile{"empty", "", "empty"},
                      BadFile{"truncated", R"({"format": "minigolf-recording", "version": 1, "cour)", "byte "},
                      BadFile{"malformed", R"({"format": "minigolf-recording", "version": 1, "courses": [7]})",
                              "courses[0]: not an object"},
                      BadFile{"hostile", std::string(1 << 20, '{'), "nested deeper"},
                      BadFile{"an aim no club holds",
                              R"({"format": "minigolf-recording", "version": 1, "courses": [{"name": "putting_green",
                                  "hash": "h", "par": null, "attempts": [], "strokes": [{"attempt": 1,
                                  "aim": -2147483648, "power": 0.2, "from": [1, 0.07, 1], "ending": "rest",
                                  "frames": 3, "to": [1, 0.07, 1]}]}]})",
                              "courses[0].strokes[0].aim: expected a whole number from -16777216 to 16777216"}));

} // namespace
