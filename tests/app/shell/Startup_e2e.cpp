/*
 * Starts the game with files of its course folder removed, rewritten or made unreadable, then
 * checks what it prints and how it ends. The FileProblems rows alter scene.txt or input.txt and
 * expect exit status 1, nothing on standard output and a given text on standard error. The StartUp
 * rows alter the guide or a bitmap, which the program must survive: it still opens its window and
 * reports the first attempt after a key. Each test alters the files before start() and reads the
 * output only after waiting for an exit or for the report.
 */
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "app/shell/ReportLine.h"

namespace {

// Exit status expected after a start-up problem; a closed window ends the program with 0 instead.
constexpr int kFailure = 1;

// Whether text is the score line of a first attempt without strokes. The
// program counts whole seconds from its start, and the camera's opening flight
// runs before any key is handled, so the minutes are a whole number of seconds
// that depends on the machine's speed.
bool isFirstReport(const std::string& text)
{
    // The text has to equal a whole line, its newline included, for some time from 0 to 3599
    // seconds. At 90 seconds, for example, the line reads 1.5 minutes and a score of 21: 20 for
    // the attempt and 1 for the whole minute.
    return anyReportLine(1, 0, [&text](const std::string& line) { return text == line; });
}

// What standard error must hold: exactly a text, or one line beginning with it.
enum class Match { kExactly, kOneLineFrom };

bool matches(const std::string& errors, Match match, const std::string& expected)
{
    if (match == Match::kExactly) {
        return errors == expected;
    }
    // A prefix alone is not enough: after "scene.txt:1: ", 13 characters long, at least one more
    // must come before the newline, so a text of 14 characters fails. One newline in all, standing
    // last, rules out a second line. The size test comes before back(), which must not be called
    // on an empty string.
    return errors.rfind(expected, 0) == 0 && errors.size() > expected.size() + 1 &&
           std::count(errors.begin(), errors.end(), '\n') == 1 && errors.back() == '\n';
}

struct FileProblem {
    const char* name;
    std::vector<std::string> removed;
    std::string file; // written with content, when named
    std::string content;
    Match match;
    // The whole text for kExactly, only its beginning for kOneLineFrom.
    std::string errors;
    // In place of the file's content, when set.
    std::optional<Unreadable> unreadable = std::nullopt;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of FileProblem;
// failures then show the row's name.
void PrintTo(const FileProblem& problem, std::ostream* out)
{
    *out << problem.name;
}

class FileProblems : public testing::TestWithParam<FileProblem> {};

// A usable scene.txt around one bad part.
const std::string kTriangleVertices = "3\n0 0 0\n1 0 0\n0 0 1\n";

constexpr Match kExactly = Match::kExactly;
constexpr Match kOneLineFrom = Match::kOneLineFrom;

const FileProblem kFileProblems[] = {
    {"NoScene", {"scene.txt"}, "", "", kExactly, "File could not be opened\n"},
    {"NoSceneNorSettings", {"scene.txt", "input.txt"}, "", "", kExactly, "File could not be opened\n"},
    {"NoSettings", {"input.txt"}, "", "", kExactly, ""},
    {"EmptyScene", {}, "scene.txt", "", kOneLineFrom, "scene.txt:1: "},
    {"SceneWordForNumber",
     {},
     "scene.txt",
     "3\n0 0 0\n1 0 zero\n0 0 1\n1\n0 1 2 0 1 0\n",
     kOneLineFrom,
     "scene.txt:3: "},
    {"SceneCountBeyondItsFile", {}, "scene.txt", "2000000000\n0 0 0\n", kOneLineFrom, "scene.txt:1: "},
    {"SceneCornerOutsideTable", {}, "scene.txt", kTriangleVertices + "1\n0 1 9 0 1 0\n", kOneLineFrom, "scene.txt:6: "},
    {"SceneCutShort", {}, "scene.txt", kTriangleVertices + "2\n0 1 2 0 1 0\n", kOneLineFrom, "scene.txt:"},
    {"EmptySettings", {}, "input.txt", "", kOneLineFrom, "input.txt:1: "},
    {"SettingsWordForNumber", {}, "input.txt", "start 1 0.07 1\nradius wide\n", kOneLineFrom, "input.txt:2: "},
    {"SettingsCutShort", {}, "input.txt", "start 1 0.07 1\nradius 0.05\n", kOneLineFrom, "input.txt:3: "},
    {"SettingsBinary",
     {},
     "input.txt",
     std::string("\x7f"
                 "ELF\0\x01\xff\xfe",
                 8),
     kOneLineFrom,
     "input.txt:1: "},
    {"SceneDirectory",
     {},
     "scene.txt",
     "",
     kExactly,
     "scene.txt: is a directory, not a regular file\n",
     Unreadable::kDirectory},
    {"SceneNamedPipe",
     {},
     "scene.txt",
     "",
     kExactly,
     "scene.txt: is a named pipe, not a regular file\n",
     Unreadable::kNamedPipe},
    {"SceneReadError",
     {},
     "scene.txt",
     "",
     kExactly,
     "scene.txt: cannot be read (Input/output error)\n",
     Unreadable::kReadError},
    {"SettingsDirectory",
     {},
     "input.txt",
     "",
     kExactly,
     "input.txt: is a directory, not a regular file\n",
     Unreadable::kDirectory},
    {"SettingsNamedPipe",
     {},
     "input.txt",
     "",
     kExactly,
     "input.txt: is a named pipe, not a regular file\n",
     Unreadable::kNamedPipe},
    {"SettingsReadError",
     {},
     "input.txt",
     "",
     kExactly,
     "input.txt: cannot be read (Input/output error)\n",
     Unreadable::kReadError},
};

TEST_P(FileProblems, EndStartUpWithStatusOneAndOneLine)
{
    const FileProblem& problem = GetParam();
    GreenGame game;
    for (const std::string& name : problem.removed) {
        game.removeFile(name);
    }
    // The file's name decides whether it is written, not its content: EmptyScene has no content
    // but still gets an empty scene.txt, while NoScene names no file and only removes one.
    if (problem.unreadable) {
        game.replaceWithUnreadable(problem.file, *problem.unreadable);
    } else if (!problem.file.empty()) {
        game.writeFile(problem.file, problem.content);
    }
    game.start();

    // Waiting for the exit first means the program can add nothing to the two streams checked
    // below.
    EXPECT_EQ(game.waitForExit(), kFailure);
    EXPECT_TRUE(matches(game.errors(), problem.match, problem.errors)) << game.errors();
    EXPECT_EQ(game.output(), "");
}

// The row names become parts of test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, FileProblems, testing::ValuesIn(kFileProblems),
                         [](const testing::TestParamInfo<FileProblem>& info) { return info.param.name; });

struct FirstAttempt {
    const char* name;
    // Whether the guide is expected in the output. It stays true for the bitmap rows, whose guide
    // is untouched, and is false where the guide itself is unreadable.
    bool withGuide;
    std::string key;
    // A file that cannot be read like a file: the program goes on as it does without it.
    std::string unreadableFile = std::string();
    std::optional<Unreadable> unreadable = std::nullopt;
};

void PrintTo(const FirstAttempt& attempt, std::ostream* out)
{
    *out << attempt.name;
}

class StartUp : public testing::TestWithParam<FirstAttempt> {};

// Whatever the program prints before the report is the user guide, line by
// line, its last line ended too.
TEST_P(StartUp, PrintsTheGuideThenReportsTheFirstAttempt)
{
    const FirstAttempt& attempt = GetParam();
    GreenGame game;
    // An unreadable guide also has withGuide false, so this case is tested first; otherwise the
    // guide would be removed instead of replaced.
    if (attempt.unreadable) {
        game.replaceWithUnreadable(attempt.unreadableFile, *attempt.unreadable);
    } else if (!attempt.withGuide) {
        game.removeFile("userguide.txt");
    }
    game.start();
    game.waitForWindow();
    game.pressKeys({attempt.key});

    const std::string output = game.waitForOutput("Score:");
    // The added newline is the one the program puts after a last line that has none, so this holds
    // only while userguide.txt does not end in a newline itself.
    const std::string guide = attempt.withGuide ? readFile(GreenGame::folder() / "userguide.txt") + "\n" : "";
    // Has to be an ASSERT: the next check calls substr from guide.size(), which throws when the
    // output is shorter than the guide.
    ASSERT_EQ(output.substr(0, guide.size()), guide);
    EXPECT_TRUE(isFirstReport(output.substr(guide.size()))) << output;
    EXPECT_EQ(game.errors(), "");
}

const FirstAttempt kFirstAttempts[] = {
    {"GuideThenLowerCaseR", true, "r"},
    {"NoGuideThenUpperCaseR", false, "R"},
    {"GuideDirectory", false, "r", "userguide.txt", Unreadable::kDirectory},
    {"GuideNamedPipe", false, "r", "userguide.txt", Unreadable::kNamedPipe},
    {"GuideReadError", false, "r", "userguide.txt", Unreadable::kReadError},
    {"BallBitmapNamedPipe", true, "r", "ball.bmp", Unreadable::kNamedPipe},
    {"BallBitmapDirectory", true, "r", "ball.bmp", Unreadable::kDirectory},
    {"ClubBitmapNamedPipe", true, "r", "club.bmp", Unreadable::kNamedPipe},
    {"ClubBitmapReadError", true, "r", "club.bmp", Unreadable::kReadError},
};

INSTANTIATE_TEST_SUITE_P(Keys, StartUp, testing::ValuesIn(kFirstAttempts),
                         [](const testing::TestParamInfo<FirstAttempt>& info) { return info.param.name; });

TEST(Closing, TheWindowEndsTheProgramCleanly)
{
    GreenGame game;
    game.start();
    game.waitForWindow();
    game.pressKeys({"r"});
    // The report shows that the opening flight is over and keys are being handled, so the window
    // is closed on a running game and not during start-up.
    game.waitForOutput("Score:");

    game.closeWindow();

    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.errors(), "");
}

} // namespace
