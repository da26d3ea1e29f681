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
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!test()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never came: " << what;
        std::this_thread::sleep_for(kCheckInterval);
    }
}

// Saves a file whole, as an editor does: written beside it and renamed over it.
void save(const fs::path& path, const std::string& content)
{
    const fs::path next = path.string() + ".new";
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
        return fs::exists(m_scene) && readFile(m_scene) == readFile(kCourses / course / "scene.txt");
    }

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
    waitUntil([this] { return sceneIs("classic"); }, "the first build");

    save(m_layout, readFile(kCourses / "mesa/course.layout"));
    waitUntil([this] { return sceneIs("mesa"); }, "the build of the saved layout");

    m_build->signal(SIGTERM);
    EXPECT_EQ(m_build->wait(kDeadline), 0);
    const std::string built = m_scene.string() + ": ";
    EXPECT_EQ(readFile(m_output), built + "908 faces\n" + built + "822 faces\n") << readFile(m_errors);
    EXPECT_EQ(readFile(m_errors), "");
}

TEST_F(WatchingBuild, TellsALayoutsProblemKeepsTheSceneAndGoesOnUntilInterrupted)
{
    start();
    waitUntil([this] { return sceneIs("classic"); }, "the first build");

    save(m_layout, "green nothing 0 0 1 1 0.02 1\n");
    waitUntil([this] { return !readFile(m_errors).empty(); }, "the layout's problem");
    save(m_layout, readFile(kCourses / "mesa/course.layout"));
    waitUntil([this] { return sceneIs("mesa"); }, "the build of the mended layout");

    m_build->signal(SIGINT);
    EXPECT_EQ(m_build->wait(kDeadline), 0);
    const std::string problem = readFile(m_errors);
    EXPECT_EQ(problem.rfind(m_layout.string() + ":1: ", 0), 0u) << problem;
    EXPECT_EQ(std::count(problem.begin(), problem.end(), '\n'), 1) << problem;
}

} // namespace
