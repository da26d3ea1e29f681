/*
 * Checks that a recording survives the way from memory to JSON and back, and that bad input is
 * turned down with one line of text. A sample round is written by RecordingWriter, read by
 * RecordingReader and compared both by field and as text. Many of the bad cases take one valid
 * document, change a spot in it and look for the expected words in the error. Tests that touch the
 * disk each work in a temporary folder of their own, so they do not depend on each other's order.
 * The last tests hold the course hash to known values and to what the course folder contains.
 */
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "record/CourseHash.h"
#include "record/RecordingReader.h"
#include "record/RecordingWriter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The three strokes end in three different ways and include a negative aim. The first course has
// an attempt that missed and one that holed; the second has no strokes at all, only an attempt
// given up, so an empty list of strokes goes through the writer and the reader too.
Recording sampleRound()
{
    Recording recording;
    Recording::Course first;
    first.name = "classic";
    first.hash = "fnv1a64:0123456789abcdef";
    first.par = 3;
    first.strokes.push_back(
        {1, 270, 0.2, Triple(1.0f, 0.07f, 1.0f), StrokeEnding::Rest, 41, Triple(2.5f, 0.07f, 1.1f)});
    // 1.6500000000000001 is the double next to 1.65. Written with fewer than 17 significant digits
    // it would come back as 1.65, and the comparison of powers after reading would fail.
    first.strokes.push_back(
        {2, -95, 1.6500000000000001, Triple(1.0f, 0.07f, 1.0f), StrokeEnding::Fell, 300, Triple(0.1f, -5.01f, 3.0f)});
    first.strokes.push_back(
        {2, 255, 1.6, Triple(1.0f, 0.07f, 1.0f), StrokeEnding::Holed, 512, Triple(7.0f, 0.0f, 23.5f)});
    first.attempts.push_back({1, 0.0, 30, false});
    first.attempts.push_back({2, 1.5, 61, true});
    Recording::Attempt givenUp{1, 0.5, 40, false};
    givenUp.givenUp = true;
    Recording::Course second;
    second.name = "mesa";
    second.hash = "fnv1a64:fedcba9876543210";
    second.attempts.push_back(givenUp);
    recording.courses = {first, second};
    return recording;
}

// Every number comes back to the bit, powers and floats of places included.
TEST(Recording, WrittenAndReadBackIsTheSame)
{
    const Recording written = sampleRound();
    std::string error;
    const std::optional<Recording> read = RecordingReader::parse(RecordingWriter::toJson(written), "round.json", error);
    // Stops the test here when nothing was read, since the lines below dereference the optional.
    // The check on the number of courses guards their indexes in the same way.
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->courses.size(), 2u);
    // Written again, the document read is the one written, to the last digit.
    EXPECT_EQ(RecordingWriter::toJson(*read), RecordingWriter::toJson(written));
    EXPECT_EQ(read->courses[0].strokes[1].power, 1.6500000000000001);
    EXPECT_EQ(read->courses[0].strokes[2].to, Triple(7.0f, 0.0f, 23.5f));
    // Counted over the whole round: three strokes on the first course and none on the second.
    EXPECT_EQ(read->strokeCount(), 3);
    EXPECT_FALSE(read->courses[0].attempts[0].givenUp);
    EXPECT_TRUE(read->courses[1].attempts[0].givenUp);
    // Only an attempt that gave up says so.
    EXPECT_EQ(RecordingWriter::toJson(written).find("given_up"), RecordingWriter::toJson(written).rfind("given_up"));
}

// Writes to the same path twice, the second time with one course fewer. Reading back a single
// course shows that nothing of the longer first document stays behind in the file.
TEST(Recording, WrittenWholeToItsFileAndReplacedWhole)
{
    TempDir dir;
    const fs::path file = dir.path() / "round.json";
    std::string error;
    ASSERT_TRUE(RecordingWriter::write(sampleRound(), file, error)) << error;
    Recording shorter = sampleRound();
    shorter.courses.pop_back();
    ASSERT_TRUE(RecordingWriter::write(shorter, file, error)) << error;
    const std::optional<Recording> read = RecordingReader::read(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->courses.size(), 1u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// The parent folder does not exist, so the write has to fail. It must return false, explain itself
// in error and not create the folder on the way.
TEST(Recording, AFileThatCannotBeWrittenIsOneLineNamingIt)
{
    TempDir dir;
    const fs::path file = dir.path() / "no folder" / "round.json";
    std::string error;
    EXPECT_FALSE(RecordingWriter::write(sampleRound(), file, error));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the message begins with this text. The reason inside the brackets is left open.
    EXPECT_EQ(error.rfind(file.string() + ": cannot be written (", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

// The problem is a piece of the expected message, not all of it; the file name in front is checked
// apart.
struct BadRecording {
    const char* name;
    std::string text;
    const char* problem;
};

// GoogleTest prints a failing case with this, so it shows up by its name and not as the bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const BadRecording& bad)
{
    return out << bad.name;
}

// Leaves both the outer object and the list of courses open. Whoever appends to it has to close
// them with ]} at the end.
std::string validStart()
{
    return R"({"format": "minigolf-recording", "version": 1, "courses": [)";
}

// Takes one stroke or several separated by commas. The course reports no attempts, so its strokes
// may belong to attempt 1 at most: the limit is the number of reports plus one, here 0 + 1.
std::string withStroke(const std::string& stroke)
{
    return validStart() + R"({"name": "c", "hash": "h", "par": 3, "strokes": [)" + stroke + R"(], "attempts": []}]})";
}

// The cases replace the first match in this text, so its order counts: the first [1, 0.07, 1] is
// the place under "from", not the one under "to".
const std::string kGoodStroke =
    R"({"attempt": 1, "aim": 270, "power": 0.2, "from": [1, 0.07, 1], "ending": "rest", "frames": 3, "to": [1, 0.07, 1]})";

class BadRecordings : public ::testing::TestWithParam<BadRecording> {};

TEST_P(BadRecordings, AreOneLineNamingTheFileAndTheProblem)
{
    std::string error;
    EXPECT_FALSE(RecordingReader::parse(GetParam().text, "round.json", error));
    EXPECT_EQ(error.rfind("round.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Changes the first occurrence only. The text must contain what is looked for, or replace throws
// std::out_of_range for the position npos. The text is taken by value, so kGoodStroke itself stays
// as it is.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

// Damage to the whole document comes first, then single fields, which the message names by a path
// with indexes from 0. Limits are tried with the nearest value outside: 16777217 against 16777216,
// a par of 0 against 1. With attempts out of order, a stroke of attempt 2 stands before one of
// attempt 1, and the second is the one reported, although attempt 2 is itself past the limit: the
// order is reported first.
INSTANTIATE_TEST_SUITE_P(
    Recording, BadRecordings,
    ::testing::Values(
        BadRecording{"empty", "", "empty"},
        BadRecording{"truncated", withStroke(kGoodStroke).substr(0, 120), "not JSON"},
        BadRecording{"not JSON at all", "strokes: 3", "byte 1"},
        BadRecording{"another document", R"({"format": "scene", "version": 1, "courses": []})", "format"},
        BadRecording{"a later version", replaced(withStroke(kGoodStroke), "\"version\": 1", "\"version\": 3"),
                     "version"},
        BadRecording{"a list on top", "[1, 2]", "not a JSON object"},
        BadRecording{"no courses", R"({"format": "minigolf-recording", "version": 1})", "courses: missing"},
        BadRecording{"aim in words", withStroke(replaced(kGoodStroke, "270", "\"west\"")),
                     "courses[0].strokes[0].aim: expected a whole number"},
        BadRecording{"aim beyond an int", withStroke(replaced(kGoodStroke, "270", "99999999999999999999")),
                     "courses[0].strokes[0].aim"},
        // The JSON reader threw for it, and the exception ended the program.
        BadRecording{"a number beyond any double", withStroke(replaced(kGoodStroke, "0.2", "3.4e3555555")),
                     "a number too large to read, not a recording"},
        BadRecording{"power beyond a float", withStroke(replaced(kGoodStroke, "0.2", "1e300")),
                     "courses[0].strokes[0].power: expected a number"},
        // The least int: a replay turning the club towards it overflowed.
        BadRecording{"aim at the least int", withStroke(replaced(kGoodStroke, "270", "-2147483648")),
                     "courses[0].strokes[0].aim: expected a whole number from -16777216 to 16777216"},
        BadRecording{"aim just past the club's", withStroke(replaced(kGoodStroke, "270", "16777217")),
                     "courses[0].strokes[0].aim: expected a whole number from -16777216 to 16777216"},
        // A replay turns the club's power a little a frame: it would never get there.
        BadRecording{"power past the club's", withStroke(replaced(kGoodStroke, "0.2", "-100.5")),
                     "courses[0].strokes[0].power: expected a number from -100 to 100"},
        BadRecording{"par of none", replaced(withStroke(kGoodStroke), "\"par\": 3", "\"par\": 0"),
                     "courses[0].par: expected a whole number from 1"},
        BadRecording{"a stroke of an attempt not begun",
                     withStroke(replaced(kGoodStroke, "\"attempt\": 1", "\"attempt\": 2147483647")),
                     "courses[0].strokes[0].attempt: expected at most 1, the attempt after the course's 0 reports"},
        BadRecording{"minutes before the start",
                     validStart() + R"({"name": "c", "hash": "h", "par": 3, "strokes": [], "attempts": [)"
                                    R"({"strokes": 0, "minutes": -1, "score": 0, "holed": false}]}]})",
                     "courses[0].attempts[0].minutes: expected a number from 0 up"},
        BadRecording{"a point of two", withStroke(replaced(kGoodStroke, "[1, 0.07, 1]", "[1, 0.07]")),
                     "courses[0].strokes[0].from: expected a point"},
        BadRecording{"an unknown ending", withStroke(replaced(kGoodStroke, "rest", "lost")),
                     "courses[0].strokes[0].ending"},
        BadRecording{"negative frames", withStroke(replaced(kGoodStroke, "\"frames\": 3", "\"frames\": -3")),
                     "courses[0].strokes[0].frames"},
        BadRecording{"attempts out of order",
                     withStroke(replaced(kGoodStroke, "\"attempt\": 1", "\"attempt\": 2") + ", " + kGoodStroke),
                     "courses[0].strokes[1].attempt: before the stroke above"},
        BadRecording{"given up in words",
                     validStart() + R"({"name": "c", "hash": "h", "par": 3, "strokes": [], "attempts": [)" +
                         R"({"strokes": 0, "minutes": 0, "score": 20, "holed": false, "given_up": "yes"}]}]})",
                     "courses[0].attempts[0].given_up: expected true or false"},
        BadRecording{"nested without end", std::string(100000, '['), "nested deeper"},
        BadRecording{"brackets inside a string are text",
                     withStroke(replaced(kGoodStroke, "\"rest\"", "\"" + std::string(40, '[') + "\\\"\"")),
                     "courses[0].strokes[0].ending"}));

// Compares whole messages, including the system's own words for a path that does not exist. The
// second call gets the error string still filled by the first, so equality also shows that old
// text is replaced, not added to.
TEST(Recording, FilesThatCannotBeRecordings)
{
    TempDir dir;
    std::string error;
    EXPECT_FALSE(RecordingReader::read(dir.path() / "none.json", error));
    EXPECT_EQ(error, (dir.path() / "none.json").string() + ": cannot be opened (No such file or directory)");
    EXPECT_FALSE(RecordingReader::read(dir.path(), error));
    EXPECT_EQ(error, dir.path().string() + ": is a directory, not a regular file");
}

// FNV-1a 64 as published: the empty input and "a".
TEST(CourseHash, IsFnv1a64)
{
    // With no bytes to mix in, the result is the hash's starting value, so a failure on this line
    // alone points to that value or to the hex text.
    EXPECT_EQ(CourseHash::describe(CourseHash::fnv1a("")), "fnv1a64:cbf29ce484222325");
    EXPECT_EQ(CourseHash::describe(CourseHash::fnv1a("a")), "fnv1a64:af63dc4c8601ec8c");
    EXPECT_EQ(CourseHash::describe(CourseHash::fnv1a("foobar")), "fnv1a64:85944171f73967e8");
}

// The folder's hash is that of the scene's text followed directly by the card's: "3\n" and "par
// 2\n" together give the hash of "3\npar 2\n". Without a card the scene alone counts.
TEST(CourseHash, CoversTheSceneAndTheCourseCard)
{
    TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, which writes the file out
    // before the folder is hashed.
    std::ofstream(dir.path() / "scene.txt") << "3\n";
    const std::string sceneOnly = CourseHash::ofFolder(dir.path());
    EXPECT_EQ(sceneOnly, CourseHash::describe(CourseHash::fnv1a("3\n")));
    std::ofstream(dir.path() / "course.txt") << "par 2\n";
    EXPECT_NE(CourseHash::ofFolder(dir.path()), sceneOnly);
    EXPECT_EQ(CourseHash::ofFolder(dir.path()), CourseHash::describe(CourseHash::fnv1a("3\npar 2\n")));
    // Kept before the card is written again below, since opening the stream empties the old card.
    const std::string withPar = CourseHash::ofFolder(dir.path());
    std::ofstream(dir.path() / "course.txt") << "par 2\ncup 7 0 20\n";
    EXPECT_NE(CourseHash::ofFolder(dir.path()), withPar) << "a course whose cup moved";
}

} // namespace
