#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "app/GreenGame.h"

namespace {

constexpr int kFailure = 1;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPrecision = 4;

// The score line of a first attempt without strokes. The program counts whole
// seconds from its start, and the camera's opening flight runs before any key
// is handled, so the minutes are a whole number of seconds that depends on the
// machine's speed; the score stays 20 for the first minute.
std::regex firstReportLine()
{
    std::string minutes;
    for (int seconds = 0; seconds < kSecondsPerMinute; ++seconds) {
        std::ostringstream text;
        text.precision(kMinutesPrecision);
        text << static_cast<double>(seconds) / kSecondsPerMinute;
        minutes += (seconds == 0 ? "" : "|") + std::regex_replace(text.str(), std::regex("\\."), "\\.");
    }
    return std::regex("Attempt: 1 Strokes: 0 Time to Complete \\(min\\): (" + minutes + ") Score: 20\n");
}

struct FileProblem {
    const char* name;
    std::vector<std::string> removed;
    std::string file; // written with content, when named
    std::string content;
    std::string expectedErrors; // a regular expression for all of standard error
};

void PrintTo(const FileProblem& problem, std::ostream* out)
{
    *out << problem.name;
}

class FileProblems : public testing::TestWithParam<FileProblem> {};

// A usable scene.txt around one bad part.
const std::string kTriangleVertices = "3\n0 0 0\n1 0 0\n0 0 1\n";

const FileProblem kFileProblems[] = {
    {"NoScene", {"scene.txt"}, "", "", "File could not be opened\n"},
    {"NoSceneNorSettings", {"scene.txt", "input.txt"}, "", "", "File could not be opened\n"},
    {"NoSettings", {"input.txt"}, "", "", ""},
    {"EmptyScene", {}, "scene.txt", "", "scene\\.txt:1: [^\\n]+\\n"},
    {"SceneWordForNumber", {}, "scene.txt", "3\n0 0 0\n1 0 zero\n0 0 1\n1\n0 1 2 0 1 0\n", "scene\\.txt:3: [^\\n]+\\n"},
    {"SceneCountBeyondItsFile", {}, "scene.txt", "2000000000\n0 0 0\n", "scene\\.txt:1: [^\\n]+\\n"},
    {"SceneCornerOutsideTable", {}, "scene.txt", kTriangleVertices + "1\n0 1 9 0 1 0\n", "scene\\.txt:6: [^\\n]+\\n"},
    {"SceneCutShort", {}, "scene.txt", kTriangleVertices + "2\n0 1 2 0 1 0\n", "scene\\.txt:[0-9]+: [^\\n]+\\n"},
    {"EmptySettings", {}, "input.txt", "", "input\\.txt:1: [^\\n]+\\n"},
    {"SettingsWordForNumber", {}, "input.txt", "start 1 0.07 1\nradius wide\n", "input\\.txt:2: [^\\n]+\\n"},
    {"SettingsCutShort", {}, "input.txt", "start 1 0.07 1\nradius 0.05\n", "input\\.txt:3: [^\\n]+\\n"},
    {"SettingsBinary", {}, "input.txt", std::string("\x7f" "ELF\0\x01\xff\xfe", 8), "input\\.txt:1: [^\\n]+\\n"},
};

TEST_P(FileProblems, EndStartUpWithStatusOneAndOneLine)
{
    const FileProblem& problem = GetParam();
    GreenGame game;
    for (const std::string& name : problem.removed) {
        game.removeFile(name);
    }
    if (!problem.file.empty()) {
        game.writeFile(problem.file, problem.content);
    }
    game.start();

    EXPECT_EQ(game.waitForExit(), kFailure);
    EXPECT_TRUE(std::regex_match(game.errors(), std::regex(problem.expectedErrors))) << game.errors();
    EXPECT_EQ(game.output(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, FileProblems, testing::ValuesIn(kFileProblems),
                         [](const testing::TestParamInfo<FileProblem>& info) { return info.param.name; });

struct FirstAttempt {
    const char* name;
    bool withGuide;
    std::string key;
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
    if (!attempt.withGuide) {
        game.removeFile("userguide.txt");
    }
    game.start();
    game.waitForWindow();
    game.pressKeys({attempt.key});

    const std::string output = game.waitForOutput("Score:");
    const std::string guide = attempt.withGuide ? readOutput(GreenGame::folder() / "userguide.txt") + "\n" : "";
    ASSERT_EQ(output.substr(0, guide.size()), guide);
    EXPECT_TRUE(std::regex_match(output.substr(guide.size()), firstReportLine())) << output;
}

INSTANTIATE_TEST_SUITE_P(Keys, StartUp,
                         testing::Values(FirstAttempt{"GuideThenLowerCaseR", true, "r"},
                                         FirstAttempt{"NoGuideThenUpperCaseR", false, "R"}),
                         [](const testing::TestParamInfo<FirstAttempt>& info) { return info.param.name; });

TEST(Closing, TheWindowEndsTheProgramCleanly)
{
    GreenGame game;
    game.start();
    game.waitForWindow();
    game.pressKeys({"r"});
    game.waitForOutput("Score:");

    game.closeWindow();

    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.errors(), "");
}

} // namespace
