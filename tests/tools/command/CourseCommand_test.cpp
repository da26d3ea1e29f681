#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/CommandRun.h"
#include "support/TestCourse.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr int kProblem = 1;
constexpr int kUsage = 2;

// Names in the cases that stand for files of the test's own folder.
constexpr const char* kCourse = "{course}";
constexpr const char* kFolder = "{folder}";
constexpr const char* kDir = "{dir}";

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // On standard error: for status 1 the start of its one line, for status 2 a part of it.
    std::string errors;
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

// A folder with a playable scene.txt, a malformed scene, a malformed layout
// and a folder whose start settings are malformed.
class CourseCommandInput : public testing::TestWithParam<Case> {
protected:
    CourseCommandInput()
    {
        m_dir.write("scene.txt", TestCourse().green(0, 0, 3, 3).text());
        m_dir.write("broken.txt", "3\n0 0 0\n1 0 x\n0 0 1\n1\n0 1 2 0 0 0\n");
        m_dir.write("bad.layout", "colour green 0 0.6 0\ngreen grass 0 0 1 1 0.02 1\n");
        fs::create_directory(m_dir.path() / "empty");
        fs::create_directory(m_dir.path() / "settings");
        m_dir.write("settings/scene.txt", TestCourse().green(0, 0, 3, 3).text());
        m_dir.write("settings/input.txt", "start 1 0.07\n");
    }

    std::string expand(std::string text) const
    {
        for (const auto& [name, value] : {std::pair{kCourse, m_dir.path() / "scene.txt"},
                                          std::pair{kFolder, m_dir.path() / "settings"},
                                          std::pair{kDir, m_dir.path()}}) {
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
                text.replace(at, std::string(name).size(), value.string());
            }
        }
        return text;
    }

    TempDir m_dir;
};

TEST_P(CourseCommandInput, EndsWithTheStatusAndSaysWhy)
{
    const Case& c = GetParam();
    std::vector<std::string> arguments = {MINIGOLF_COURSE_BINARY};
    for (const std::string& argument : c.arguments) {
        arguments.push_back(expand(argument));
    }
    const CommandRun run = CommandRun::of(arguments);
    EXPECT_EQ(run.status, c.status) << run.errors;
    if (c.status == kProblem) {
        EXPECT_EQ(run.errors.rfind(expand(c.errors), 0), 0u) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_EQ(run.output, "");
    } else {
        EXPECT_NE(run.errors.find(c.errors), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("Usage: minigolf-course"), std::string::npos) << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CourseCommandInput,
    testing::Values(
        Case{"no verb", {}, kUsage, "A subcommand is required"},
        Case{"unknown verb", {"putt", kCourse}, kUsage, "not expected: putt\n"},
        Case{"unknown option", {"check", kCourse, "--fast"}, kUsage, "--fast"},
        Case{"no course", {"check"}, kUsage, "COURSE is required"},
        Case{"no power", {"trace", kCourse, "--angle", "270"}, kUsage, "--power is required"},
        Case{"angle not whole", {"trace", kCourse, "--angle", "27.5", "--power", "1"}, kUsage, "--angle"},
        Case{"angle beyond a turn", {"trace", kCourse, "--angle", "400", "--power", "1"}, kUsage, "--angle"},
        Case{"power not a number", {"trace", kCourse, "--angle", "270", "--power", "nan"}, kUsage, "\"nan\""},
        Case{"power too large", {"trace", kCourse, "--angle", "270", "--power", "1e300"}, kUsage, "1e300"},
        Case{"point of two", {"trace", kCourse, "--angle", "270", "--power", "1", "--from", "1,2"}, kUsage, "1,2"},
        Case{"negative frames", {"trace", kCourse, "--angle", "270", "--power", "1", "--frames", "-1"}, kUsage,
             "--frames"},
        Case{"build without scene", {"build", "{dir}/bad.layout"}, kUsage, "SCENE is required"},
        Case{"missing course", {"check", "{dir}/nowhere"}, kProblem,
             "{dir}/nowhere: no such course folder or scene file"},
        Case{"folder without scene", {"trace", "{dir}/empty", "--angle", "0", "--power", "1"}, kProblem,
             "{dir}/empty/scene.txt: no such file"},
        Case{"malformed scene", {"check", "{dir}/broken.txt"}, kProblem, "{dir}/broken.txt:3: "},
        Case{"malformed start settings", {"check", kFolder}, kProblem, "{folder}/input.txt:"},
        Case{"missing layout", {"build", "{dir}/none.layout", "{dir}/out.txt"}, kProblem,
             "{dir}/none.layout: cannot be opened"},
        Case{"malformed layout", {"build", "{dir}/bad.layout", "{dir}/out.txt"}, kProblem,
             "{dir}/bad.layout:2: "},
        Case{"unwritable scene", {"build", MINIGOLF_SOURCE_DIR "/courses/classic/course.layout", "{dir}/no/scene.txt"},
             kProblem, "{dir}/no/scene.txt: cannot be written"}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

class CourseCommandHelp : public testing::TestWithParam<const char*> {};

TEST_P(CourseCommandHelp, IsPrintedAndEndsWell)
{
    const std::string verb = GetParam();
    std::vector<std::string> arguments = {MINIGOLF_COURSE_BINARY};
    if (!verb.empty()) {
        arguments.push_back(verb);
    }
    arguments.push_back("--help");
    const CommandRun run = CommandRun::of(arguments);
    EXPECT_EQ(run.status, kDone);
    EXPECT_NE(run.output.find("Usage: minigolf-course" + (verb.empty() ? "" : " " + verb)), std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Verbs, CourseCommandHelp, testing::Values("", "build", "check", "trace"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param == '\0' ? "command" : info.param);
                         });

TEST(CourseCommandBuild, WritesTheBundledCourseAsItIs)
{
    const TempDir dir;
    const fs::path scene = dir.path() / "scene.txt";
    const CommandRun run = CommandRun::of(
        {MINIGOLF_COURSE_BINARY, "build", MINIGOLF_SOURCE_DIR "/courses/mesa/course.layout", scene.string()});
    EXPECT_EQ(run.status, kDone) << run.errors;
    EXPECT_EQ(run.output, scene.string() + ": 822 faces\n");
    EXPECT_TRUE(readFile(scene) == readFile(MINIGOLF_SOURCE_DIR "/courses/mesa/scene.txt"));
}

TEST(CourseCommandBuild, LeavesTheOldSceneWhenTheLayoutIsBad)
{
    const TempDir dir;
    const fs::path layout = dir.write("bad.layout", "green nothing 0 0 1 1 0.02 1\n");
    const fs::path scene = dir.write("scene.txt", "old");
    const CommandRun run = CommandRun::of({MINIGOLF_COURSE_BINARY, "build", layout.string(), scene.string()});
    EXPECT_EQ(run.status, kProblem);
    EXPECT_EQ(readFile(scene), "old");
}

}  // namespace
