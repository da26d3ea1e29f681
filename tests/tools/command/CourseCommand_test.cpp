/*
 * Runs the minigolf-course binary as a child process and judges it by its exit status, by what it
 * prints and by the files it leaves. The parameterised suites cover refused input, help texts,
 * writes that fail part way and --json output, and two plain tests cover build. Apart from the
 * help suite, each suite has a fixture whose constructor fills a temporary folder. The test body
 * then turns the placeholders in a case's arguments into paths of that folder with expand(), puts
 * the binary in front and passes the whole list to CommandRun::of. GoogleTest makes a new fixture
 * for each case, so no case sees the files of another.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/CommandRun.h"
#include "support/PuttingGreen.h"
#include "support/TestCourse.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr int kProblem = 1;
// The command line itself was refused. The test of CourseCommandInput treats any expected status
// other than kProblem as this one and asks for the usage text, so a case that expects kDone does
// not fit in that suite.
constexpr int kUsage = 2;

// Names in the cases that stand for files of the test's own folder.
constexpr const char* kCourse = "{course}";
// Stands for the settings folder, whose input.txt is malformed, and not for the folder that holds
// the playable scene.txt.
constexpr const char* kFolder = "{folder}";
// The cases also spell this placeholder out inside longer literals such as "{dir}/empty", so a
// change here has to be made in those literals too.
constexpr const char* kDir = "{dir}";

// One run that must be refused. The name also becomes part of the test's name once its spaces are
// underscores, so it may hold letters, digits and spaces, and two cases must not share one.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // On standard error: for status 1 the start of its one line, for status 2 a part of it.
    std::string errors;
};

// GoogleTest prints the parameter of a failed case through this operator; without it the message
// would show the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

// A folder with a playable scene.txt, a malformed scene, a malformed layout
// and a folder whose start settings are malformed.
class CourseCommandInput : public testing::TestWithParam<Case> {
protected:
    // Both the inputs and the obstacles are laid out here, so that a case needs nothing but its
    // arguments and the expected message.
    CourseCommandInput()
    {
        m_dir.write("scene.txt", TestCourse().green(0, 0, 3, 3).text());
        // The x stands where a number belongs, on the third line, which is why the malformed scene
        // case expects the message to start with the path and ":3: ".
        m_dir.write("broken.txt", "3\n0 0 0\n1 0 x\n0 0 1\n1\n0 1 2 0 0 0\n");
        m_dir.write("bad.layout", "colour green 0 0.6 0\ngreen grass 0 0 1 1 0.02 1\n");
        // A comment alone has nothing malformed in it, yet gives no faces; this reaches the
        // refusal that comes after the layout has been read.
        m_dir.write("empty.layout", "# a course still to be laid out\n");
        // Serves twice: as a course folder that lacks its scene.txt, and as a directory that
        // stands where an output file should go.
        fs::create_directory(m_dir.path() / "empty");
        fs::create_directory(m_dir.path() / "settings");
        // The scene here is the same playable one as above, so a refusal of this folder can only
        // come from the input.txt beside it.
        m_dir.write("settings/scene.txt", TestCourse().green(0, 0, 3, 3).text());
        m_dir.write("settings/input.txt", "start 1 0.07\n");
        // One triangle, listed as vertices 1, 3, 2 so that it faces up along y. It is a sound
        // model, which leaves the output path or the --scale value as the thing to refuse.
        m_dir.write("square.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 3 2\n");
        // Opening a named pipe blocks until somebody opens its other end. A command that opened
        // one of these before looking at what it is would hang instead of ending with a message.
        makeUnreadable(m_dir.path() / "pipe.png", Unreadable::kNamedPipe);
        makeUnreadable(m_dir.path() / "pipe.obj", Unreadable::kNamedPipe);
        // Import is given a folder and writes scene.txt inside it, so here the pipe waits one
        // level below the path on the command line.
        fs::create_directory(m_dir.path() / "piped");
        makeUnreadable(m_dir.path() / "piped" / "scene.txt", Unreadable::kNamedPipe);
    }

    // Used for the arguments and for the expected message alike, since messages repeat the path as
    // it was given: "{dir}/empty" becomes the real path in both.
    std::string expand(std::string text) const
    {
        for (const auto& [name, value] :
             {std::pair{kCourse, m_dir.path() / "scene.txt"}, std::pair{kFolder, m_dir.path() / "settings"},
              std::pair{kDir, m_dir.path()}}) {
            // Each search starts again at the front of the text, so repeated placeholders are all
            // replaced. The loop ends because the inserted path does not itself contain the
            // placeholder; a path that did would keep it running for ever.
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
                text.replace(at, std::string(name).size(), value.string());
            }
        }
        return text;
    }

    TempDir m_dir;
};

// A problem must give one line on standard error and nothing on standard output, so that a script
// can show the line as it is. A usage error must name the offending part and also print the usage
// text.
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
        // rfind with position 0 can match at the very start or not at all, so this asks whether
        // the errors begin with the expected text, without searching the rest of them.
        EXPECT_EQ(run.errors.rfind(expand(c.errors), 0), 0u) << run.errors;
        // Exactly one newline: neither a second message nor a message without its line end passes.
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
        Case{"negative frames",
             {"trace", kCourse, "--angle", "270", "--power", "1", "--frames", "-1"},
             kUsage,
             "--frames"},
        Case{"build without scene", {"build", "{dir}/bad.layout"}, kUsage, "SCENE is required"},
        Case{"missing course",
             {"check", "{dir}/nowhere"},
             kProblem,
             "{dir}/nowhere: no such course folder or scene file"},
        Case{"folder without scene",
             {"trace", "{dir}/empty", "--angle", "0", "--power", "1"},
             kProblem,
             "{dir}/empty/scene.txt: cannot be opened (No such file or directory)"},
        Case{"malformed scene", {"check", "{dir}/broken.txt"}, kProblem, "{dir}/broken.txt:3: "},
        Case{"malformed start settings", {"check", kFolder}, kProblem, "{folder}/input.txt:"},
        Case{"missing layout",
             {"build", "{dir}/none.layout", "{dir}/out.txt"},
             kProblem,
             "{dir}/none.layout: cannot be opened"},
        Case{"malformed layout", {"build", "{dir}/bad.layout", "{dir}/out.txt"}, kProblem, "{dir}/bad.layout:2: "},
        Case{"layout of nothing",
             {"build", "{dir}/empty.layout", "{dir}/out.txt"},
             kProblem,
             "{dir}/empty.layout: makes no faces: a course needs a green at least\n"},
        Case{"unwritable scene",
             {"build", MINIGOLF_SOURCE_DIR "/courses/classic/course.layout", "{dir}/no/scene.txt"},
             kProblem,
             "{dir}/no/scene.txt: its folder does not exist\n"},
        // Outputs are looked at before the work starts; a named pipe would block the writer.
        Case{"scene to a named pipe",
             {"build", "{dir}/bad.layout", "{dir}/pipe.png"},
             kProblem,
             "{dir}/pipe.png: is a named pipe, not a regular file\n"},
        Case{"picture to a named pipe",
             {"picture", kCourse, "{dir}/pipe.png"},
             kProblem,
             "{dir}/pipe.png: is a named pipe, not a regular file\n"},
        Case{"picture to a folder",
             {"picture", kCourse, "{dir}/empty", "--solve"},
             kProblem,
             "{dir}/empty: is a directory\n"},
        Case{"solve saved to a folder",
             {"solve", kCourse, "--save", "{dir}/empty"},
             kProblem,
             "{dir}/empty: is a directory\n"},
        Case{"a replay beside a stroke",
             {"trace", kCourse, "--replay", "{dir}/round.json", "--angle", "270"},
             kUsage,
             "--angle excludes --replay"},
        Case{"picture under a file",
             {"picture", kCourse, "{dir}/scene.txt/top.png"},
             kProblem,
             "{dir}/scene.txt/top.png: its folder is not a directory\n"},
        Case{"picture to a device",
             {"picture", kCourse, "/dev/full"},
             kProblem,
             "/dev/full: is a device, not a regular file\n"},
        Case{"import over a named pipe",
             {"import", "{dir}/square.obj", "{dir}/piped"},
             kProblem,
             "{dir}/piped/scene.txt: is a named pipe, not a regular file\n"},
        Case{"import of a named pipe",
             {"import", "{dir}/pipe.obj", "{dir}/new"},
             kProblem,
             "{dir}/pipe.obj: is a named pipe, not a regular file\n"},
        Case{"import under a file",
             {"import", "{dir}/square.obj", "{dir}/scene.txt/course"},
             kProblem,
             "{dir}/scene.txt/course: cannot be made a course folder: its folder is not a directory\n"},
        // Numbers out of range, or no numbers at all.
        Case{"time limit not a number", {"solve", kCourse, "--time-limit", "nan"}, kUsage, "--time-limit"},
        Case{"time limit beyond the clock", {"solve", kCourse, "--time-limit", "1e10"}, kUsage, "--time-limit"},
        Case{"time limit infinite", {"solve", kCourse, "--time-limit", "inf"}, kUsage, "--time-limit"},
        Case{"time limit of nothing", {"solve", kCourse, "--time-limit", "0"}, kUsage, "--time-limit"},
        Case{"max power not a number", {"solve", kCourse, "--max-power", "nan"}, kUsage, "--max-power"},
        Case{"max power beyond the ladder", {"solve", kCourse, "--max-power", "1e300"}, kUsage, "--max-power"},
        Case{"power step beyond the ladder",
             {"solve", kCourse, "--power-step", "2147483647", "--max-strokes", "1"},
             kUsage,
             "--power-step"},
        Case{"power step of nothing", {"solve", kCourse, "--power-step", "0"}, kUsage, "--power-step"},
        Case{"angle step beyond a turn", {"solve", kCourse, "--angle-step", "361"}, kUsage, "--angle-step"},
        Case{"picture time limit not a number",
             {"picture", kCourse, "{dir}/top.png", "--solve", "--time-limit", "nan"},
             kUsage,
             "--time-limit"},
        Case{"scale not a number", {"import", "{dir}/square.obj", "{dir}/new", "--scale", "nan"}, kUsage, "--scale"},
        Case{"scale infinite", {"import", "{dir}/square.obj", "{dir}/new", "--scale", "inf"}, kUsage, "--scale"}),
    [](const testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts letters, digits and underscores in a test name, so "no verb" becomes
        // no_verb. Any other punctuation in a case's name would make the suite fail to register.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The parameter is the verb whose help is asked for; an empty one asks for the help of the command
// itself.
class CourseCommandHelp : public testing::TestWithParam<const char*> {};

TEST_P(CourseCommandHelp, IsPrintedAndEndsWell)
{
    const std::string verb = GetParam();
    std::vector<std::string> arguments = {MINIGOLF_COURSE_BINARY};
    // An empty verb has to be left out altogether: passed on, it would reach the command as an
    // argument of no characters, which is not the same as no argument.
    if (!verb.empty()) {
        arguments.push_back(verb);
    }
    arguments.push_back("--help");
    const CommandRun run = CommandRun::of(arguments);
    EXPECT_EQ(run.status, kDone);
    // For check the text must hold "Usage: minigolf-course check", for the empty verb "Usage:
    // minigolf-course". Help goes to standard output, unlike the usage text of a refused command
    // line.
    EXPECT_NE(run.output.find("Usage: minigolf-course" + (verb.empty() ? "" : " " + verb)), std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Verbs, CourseCommandHelp, testing::Values("", "build", "check", "trace"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // A test name must not be empty, so the empty verb is listed as
                             // command.
                             return std::string(*info.param == '\0' ? "command" : info.param);
                         });

// Ties the bundled layout to the bundled scene: a change to the mesa layout, or to what build
// makes of it, fails here until scene.txt is made again.
TEST(CourseCommandBuild, WritesTheBundledCourseAsItIs)
{
    const TempDir dir;
    const fs::path scene = dir.path() / "scene.txt";
    const CommandRun run = CommandRun::of(
        {MINIGOLF_COURSE_BINARY, "build", MINIGOLF_SOURCE_DIR "/courses/mesa/course.layout", scene.string()});
    EXPECT_EQ(run.status, kDone) << run.errors;
    // The whole output is compared, face count included, so the number has to follow when the
    // layout gains or loses faces.
    EXPECT_EQ(run.output, scene.string() + ": 862 faces\n");
    // The comparison is made inside EXPECT_TRUE because EXPECT_EQ would print both scenes in full
    // when they differ.
    EXPECT_TRUE(readFile(scene) == readFile(MINIGOLF_SOURCE_DIR "/courses/mesa/scene.txt"));
}

TEST(CourseCommandBuild, LeavesTheOldSceneWhenTheLayoutIsBad)
{
    const TempDir dir;
    // No colour line declares nothing, so the build fails on its layout while the output path is a
    // perfectly good one.
    const fs::path layout = dir.write("bad.layout", "green nothing 0 0 1 1 0.02 1\n");
    const fs::path scene = dir.write("scene.txt", "old");
    const CommandRun run = CommandRun::of({MINIGOLF_COURSE_BINARY, "build", layout.string(), scene.string()});
    EXPECT_EQ(run.status, kProblem);
    EXPECT_EQ(readFile(scene), "old");
}

// ---- A write that fails part way ----

// The system refuses writes beyond a file size limit as it refuses them on a
// full disk; the command runs with one, and with the signal that would end it
// there ignored, so that it sees the failed write.
constexpr const char* kFileSizeLimitKiB = "4";
// Far shorter than the limit and unlike anything the command writes, so a target that was emptied,
// cut short or replaced is told from one left alone.
constexpr const char* kOld = "old\n";

// The name is used as the test's name unchanged, so it holds no spaces. The target is relative to
// the test's folder and takes no placeholder, unlike the arguments.
struct WriteCase {
    const char* name;
    std::vector<std::string> arguments;
    // The file the command writes, which holds kOld before.
    std::string target;
};

std::ostream& operator<<(std::ostream& out, const WriteCase& c)
{
    return out << c.name;
}

// Lists files and folders at any depth by their path relative to dir. A set makes two listings
// comparable, as a directory is walked in no promised order. It holds names alone: a file whose
// contents changed looks the same here.
std::set<std::string> namesIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        names.insert(fs::relative(entry.path(), dir).string());
    }
    return names;
}

// A model of many small triangles, whose scene is far larger than the limit.
std::string manyTriangles()
{
    // 31 x 31 vertices and 30 x 30 triangles: 961 v lines and 900 f lines.
    constexpr int kSide = 30;
    std::string obj;
    for (int x = 0; x <= kSide; ++x) {
        for (int z = 0; z <= kSide; ++z) {
            obj += "v " + std::to_string(x) + " 0 " + std::to_string(z) + "\n";
        }
    }
    for (int x = 0; x < kSide; ++x) {
        for (int z = 0; z < kSide; ++z) {
            // OBJ counts vertices from 1, and the loops above wrote them column by column, 31 to a
            // column. For x = 1, z = 2 the corner is 31 + 2 + 1 = 34, its neighbour in z is 35,
            // and the vertex one further in both x and z is 34 + 32 = 66. The triangle 34, 35, 66
            // faces up; a change to the order of the vertex loops breaks this sum.
            const int corner = x * (kSide + 1) + z + 1;
            obj += "f " + std::to_string(corner) + " " + std::to_string(corner + 1) + " " +
                   std::to_string(corner + kSide + 2) + "\n";
        }
    }
    return obj;
}

class CourseCommandFailedWrite : public testing::TestWithParam<WriteCase> {
protected:
    // The parameter is already known while the fixture is constructed, so the old file can be put
    // where this case will write. The course folder is made first because some targets lie in it.
    CourseCommandFailedWrite()
    {
        m_dir.write("many.obj", manyTriangles());
        fs::create_directory(m_dir.path() / "course");
        m_dir.write(GetParam().target, kOld);
    }

    // Replaces the first placeholder and no more, which is enough while no argument holds two.
    std::string expand(std::string text) const
    {
        const std::size_t at = text.find(kDir);
        return at == std::string::npos ? text : text.replace(at, std::string(kDir).size(), m_dir.path().string());
    }

    TempDir m_dir;
};

TEST_P(CourseCommandFailedWrite, KeepsTheOldFileAndLeavesNoOther)
{
    const WriteCase& c = GetParam();
    // Bash takes the argument after the script as $0 and the rest as "$@", so exec starts the
    // binary with the case's own arguments, and the quotes keep paths with spaces whole. An
    // ignored signal and a file size limit both survive exec. Without the trap, XFSZ would kill
    // the command at the limit and there would be no message to check. ulimit -f counts in units
    // of 1024 bytes here.
    std::vector<std::string> arguments = {
        "/bin/bash", "-c", std::string("trap '' XFSZ; ulimit -f ") + kFileSizeLimitKiB + "; exec \"$0\" \"$@\"",
        MINIGOLF_COURSE_BINARY};
    for (const std::string& argument : c.arguments) {
        arguments.push_back(expand(argument));
    }
    // Taken after the fixture has put everything in place and just before the run, so that any
    // difference later is the command's doing.
    const std::set<std::string> before = namesIn(m_dir.path());
    const CommandRun run = CommandRun::of(arguments);
    EXPECT_EQ(run.status, kProblem) << run.output;
    // "File too large" is the system's text for a write past the limit. The message must name the
    // target the user gave, even if the bytes went to some other file first.
    EXPECT_EQ(run.errors, (m_dir.path() / c.target).string() + ": cannot be written (File too large)\n");
    EXPECT_EQ(readFile(m_dir.path() / c.target), kOld);
    // A temporary file left beside the target would show up here as an additional name.
    EXPECT_EQ(namesIn(m_dir.path()), before);
}

// Each case needs an output of more than 4 KiB. A smaller one would be written in full, and the
// case would fail because the command succeeds.
INSTANTIATE_TEST_SUITE_P(
    Verbs, CourseCommandFailedWrite,
    testing::Values(
        WriteCase{"build",
                  {"build", MINIGOLF_SOURCE_DIR "/courses/mesa/course.layout", "{dir}/course/scene.txt"},
                  "course/scene.txt"},
        WriteCase{"import", {"import", "{dir}/many.obj", "{dir}/course"}, "course/scene.txt"},
        WriteCase{"picture", {"picture", MINIGOLF_SOURCE_DIR "/courses/classic", "{dir}/top.png"}, "top.png"},
        WriteCase{"picture_svg", {"picture", MINIGOLF_SOURCE_DIR "/courses/classic", "{dir}/top.svg"}, "top.svg"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// A name that is no UTF-8: a file system takes any bytes but '/' and NUL.
constexpr const char* kNotUtf8 = "\xff";

// What --json must print whatever bytes the paths hold.
struct JsonCase {
    const char* name;
    std::vector<std::string> arguments;
    // A status of kProblem still requires a complete object on standard output: findings are a
    // result to report, not a reason to stay silent.
    int status;
};

std::ostream& operator<<(std::ostream& out, const JsonCase& c)
{
    return out << c.name;
}

// A solvable course in a folder, and the layout of the bundled course, both
// under names that are no UTF-8.
class CourseCommandJson : public testing::TestWithParam<JsonCase> {
protected:
    // The odd bytes are in the folder's name, so they appear in any path the command builds from
    // it, even when the file's own name is plain.
    CourseCommandJson()
    {
        fs::create_directory(m_dir.path() / kNotUtf8);
        m_dir.write(std::string(kNotUtf8) + "/scene.txt", PuttingGreen::scene());
        fs::copy_file(MINIGOLF_SOURCE_DIR "/courses/mesa/course.layout", m_dir.path() / kNotUtf8 / "course.layout");
    }

    // Here {dir} leads to the inner folder with the odd name and not to the temporary folder
    // itself: "{dir}/top.png" would become the temporary path, then the byte 0xff, then /top.png.
    // At most one placeholder is replaced.
    std::string expand(const std::string& argument) const
    {
        const std::size_t at = argument.find(kDir);
        return at == std::string::npos ? argument
                                       : argument.substr(0, at) + (m_dir.path() / kNotUtf8).string() +
                                             argument.substr(at + std::string(kDir).size());
    }

    TempDir m_dir;
};

TEST_P(CourseCommandJson, PrintsOneJsonObjectWhateverBytesThePathsHold)
{
    const JsonCase& c = GetParam();
    std::vector<std::string> arguments = {MINIGOLF_COURSE_BINARY};
    for (const std::string& argument : c.arguments) {
        arguments.push_back(expand(argument));
    }
    // Added here for all cases, so the argument lists in the table read like ordinary calls.
    arguments.push_back("--json");
    const CommandRun run = CommandRun::of(arguments);
    EXPECT_EQ(run.status, c.status) << run.errors;
    // Must be empty for the check case too, although it ends with status 1: with --json nothing
    // may be said outside the object.
    EXPECT_EQ(run.errors, "");
    // An assertion that stops the test, as parsing tells little once the output is not a single
    // line.
    ASSERT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // The parser rejects strings that are not valid UTF-8, so a path byte such as 0xff copied
    // unchanged into the output fails here.
    EXPECT_TRUE(nlohmann::json::accept(run.output)) << run.output;
}

// {dir} stands for a folder whose name is no UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Verbs, CourseCommandJson,
    // The green has no rails: check finds balls at rest in the air past its edges.
    testing::Values(JsonCase{"check", {"check", kDir}, kProblem},
                    JsonCase{"trace", {"trace", kDir, "--angle", "0", "--power", "1"}, kDone},
                    JsonCase{"solve", {"solve", kDir, "--max-power", "2"}, kDone},
                    JsonCase{"picture", {"picture", kDir, "{dir}/\xff.png"}, kDone},
                    JsonCase{"picture of the solved strokes", {"picture", kDir, "{dir}/\xff.svg", "--solve"}, kDone},
                    JsonCase{"build", {"build", "{dir}/course.layout", "{dir}/\xff.txt"}, kDone}),
    [](const testing::TestParamInfo<JsonCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
