/*
 * Runs the course tool's build command as a real child process and judges it by its files, output
 * and exit status. The watching tests start a build on a copied layout, poll until the scene file
 * equals a bundled course's scene, save another layout over the first, and end the child with a
 * signal. The cup tests run a single build and compare the note printed after the face count.
 * Every test works in its own temporary folder.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Generous: the machine may be busy; nothing here measures speed.
constexpr auto kDeadline = std::chrono::seconds(30);
constexpr auto kCheckInterval = std::chrono::milliseconds(20);
const fs::path kCourses = fs::path(MINIGOLF_SOURCE_DIR) / "courses";

// Waits until the test holds, or fails the test saying what never came.
void waitUntil(const std::function<bool()>& test, const std::string& what)
{
    // The steady clock keeps the deadline true even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!test()) {
        // A fatal failure leaves only this function; the calling test goes on with its next line.
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never came: " << what;
        std::this_thread::sleep_for(kCheckInterval);
    }
}

// Saves a file whole, as an editor does: written beside it and renamed over it.
void save(const fs::path& path, const std::string& content)
{
    // Kept in the same folder so that the rename stays on one file system and replaces the layout
    // in one step; a watcher sees the old content or the new, not half of it.
    const fs::path next = path.string() + ".new";
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the rename.
    std::ofstream(next, std::ios::binary) << content;
    fs::rename(next, path);
}

// A watching build in a folder of its own, its output and errors kept in files.
class WatchingBuild : public testing::Test {
protected:
    WatchingBuild()
        : m_layout(m_dir.path() / "course.layout"), m_scene(m_dir.path() / "scene.txt"),
          m_output(m_dir.path() / "output.txt"), m_errors(m_dir.path() / "errors.txt")
    {
        fs::copy_file(kCourses / "classic/course.layout", m_layout);
    }

    void start()
    {
        ChildOptions options;
        options.outputFile = m_output;
        options.errorFile = m_errors;
        m_build = std::make_unique<ChildProcess>(
            std::vector<std::string>{MINIGOLF_COURSE_BINARY, "build", "--watch", m_layout.string(), m_scene.string()},
            options);
    }

    bool sceneIs(const std::string& course) const
    {
        // Before the first build there is no scene to read, hence the test for existence. A scene
        // caught half written merely compares unequal, and waitUntil asks again.
        return fs::exists(m_scene) && readFile(m_scene) == readFile(kCourses / course / "scene.txt");
    }

    // Declared first because the paths below are built from it, and destroyed last, after m_build.
    TempDir m_dir;
    fs::path m_layout;
    fs::path m_scene;
    fs::path m_output;
    fs::path m_errors;
    std::unique_ptr<ChildProcess> m_build;
};

TEST_F(WatchingBuild, BuildsAtOnceAndAgainWhenTheLayoutIsSavedUntilTerminated)
{
    start();
    // The first build must be done before the layout is replaced, or the classic scene might not
    // be built at all and the output would lack its line.
    waitUntil([this] { return sceneIs("classic"); }, "the first build");

    save(m_layout, readFile(kCourses / "mesa/course.layout"));
    waitUntil([this] { return sceneIs("mesa"); }, "the build of the saved layout");

    m_build->signal(SIGTERM);
    EXPECT_EQ(m_build->wait(kDeadline), 0);
    const std::string built = m_scene.string() + ": ";
    // Comparing the whole output also proves that there were just two builds, with nothing rebuilt
    // in between.
    EXPECT_EQ(readFile(m_output), built + "908 faces\n" + built + "862 faces\n") << readFile(m_errors);
    EXPECT_EQ(readFile(m_errors), "");
}

TEST_F(WatchingBuild, TellsALayoutsProblemKeepsTheSceneAndGoesOnUntilInterrupted)
{
    start();
    waitUntil([this] { return sceneIs("classic"); }, "the first build");

    save(m_layout, "green nothing 0 0 1 1 0.02 1\n");
    waitUntil([this] { return !readFile(m_errors).empty(); }, "the layout's problem");
    save(m_layout, readFile(kCourses / "mesa/course.layout"));
    // The mesa scene can only come from a build made after the refused layout, so this shows that
    // the watch went on.
    waitUntil([this] { return sceneIs("mesa"); }, "the build of the mended layout");

    m_build->signal(SIGINT);
    EXPECT_EQ(m_build->wait(kDeadline), 0);
    const std::string problem = readFile(m_errors);
    EXPECT_EQ(problem.rfind(m_layout.string() + ":1: ", 0), 0u) << problem;
    // One line break means that the problem was told once, not again at every look at the
    // unchanged file.
    EXPECT_EQ(std::count(problem.begin(), problem.end(), '\n'), 1) << problem;
}

// A green with its cup tile at x 1, z 21 (a pit of radius 0.15), built
// beside a course.txt that gives the course's cup, or none.
struct CupCase {
    const char* name;
    // The content of course.txt; when empty, no such file is written.
    const char* card;
    // The note expected, or "" for none.
    const char* note;
};

std::ostream& operator<<(std::ostream& out, const CupCase& cupCase)
{
    return out << cupCase.name;
}

class CupTile : public testing::TestWithParam<CupCase> {};

TEST_P(CupTile, NotesACupThatLiesInNoTile)
{
    const TempDir dir;
    // The four greens leave a square open from x 0.5 to 1.5 and z 20.5 to 21.5, which the cup tile
    // fills: its centre is 1, 21 and it reaches 0.5 to each side.
    dir.write("course.layout", "colour grass 0.2 0.6 0.2\ncolour hole 0 0 0\n"
                               "green grass -1 -1 3 20.5 0.02 0.5\ngreen grass -1 21.5 3 23 0.02 0.5\n"
                               "green grass -1 20.5 0.5 21.5 0.02 0.5\ngreen grass 1.5 20.5 3 21.5 0.02 0.5\n"
                               "cup grass hole 1 21 0.02 1 0.15 -0.06\n");
    if (*GetParam().card) {
        dir.write("course.txt", GetParam().card);
    }
    const std::string scene = (dir.path() / "scene.txt").string();
    const CommandRun run =
        CommandRun::of({MINIGOLF_COURSE_BINARY, "build", (dir.path() / "course.layout").string(), scene});
    // The status is 0 in every case: a misplaced cup brings a note but does not fail the build.
    ASSERT_EQ(run.status, 0) << run.errors;
    // The expected note stops before the scene's path, which differs from run to run and is added
    // here.
    const std::string expected = *GetParam().note ? std::string(GetParam().note) + scene + "\n" : "";
    EXPECT_EQ(run.output.rfind(scene + ": 832 faces\n", 0), 0u) << run.output;
    // Everything after the first line must equal the note, so without one nothing may follow the
    // face count.
    EXPECT_EQ(run.output.substr(run.output.find('\n') + 1), expected);
}

// The last two cases bound what counts as inside: the tile's centre, and 1.1, which is 0.1 off
// centre and still within the pit's radius of 0.15.
INSTANTIATE_TEST_SUITE_P(
    Cards, CupTile,
    testing::Values(CupCase{"NoCard", "",
                            "note: the course's cup 7,0,23.5 lies in no cup tile of the layout: add the line "
                            "\"cup 1 0 21\" to the course.txt beside "},
                    CupCase{"CupElsewhere", "cup 2 0 21\n",
                            "note: the course's cup 2,0,21 lies in no cup tile of the layout: add the line "
                            "\"cup 1 0 21\" to the course.txt beside "},
                    CupCase{"CupInTheTile", "cup 1 0 21\n", ""}, CupCase{"CupInThePit", "cup 1.1 0 21\n", ""}),
    [](const testing::TestParamInfo<CupCase>& info) { return std::string(info.param.name); });

} // namespace
