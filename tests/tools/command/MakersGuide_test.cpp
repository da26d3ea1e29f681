#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first fenced block after the text that introduces it.
std::string blockAfter(const std::string& guide, const std::string& introduction)
{
    const std::size_t said = guide.find(introduction);
    EXPECT_NE(said, std::string::npos) << introduction;
    const std::size_t open = guide.find("```\n", said);
    const std::size_t close = guide.find("```\n", open + 4);
    return guide.substr(open + 4, close - open - 4);
}

// The layout builds into the course folder, which then passes check.
void expectCleanBuild(const TempDir& dir, const std::string& layout)
{
    const CommandRun built =
        CommandRun::of({MINIGOLF_COURSE_BINARY, "build", layout, (dir.path() / "scene.txt").string()});
    ASSERT_EQ(built.status, 0) << built.errors;
    const CommandRun checked = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("\nno problems\n"), std::string::npos) << checked.output;
}

// The guide's worked example, written as it says, builds and passes check on its first build.
TEST(MakersGuide, TheWorkedExamplePassesCheckAsWritten)
{
    const std::string guide = readFile(MINIGOLF_SOURCE_DIR "/docs/making-courses.md");
    const TempDir dir;
    const std::string layout =
        dir.write("course.layout", blockAfter(guide, "`course.layout`, a straight green")).string();
    dir.write("course.txt", blockAfter(guide, "\n`course.txt`:\n"));
    std::filesystem::copy_file(MINIGOLF_SOURCE_DIR "/courses/classic/input.txt", dir.path() / "input.txt");
    expectCleanBuild(dir, layout);
}

// A hazard of the guide: the text that introduces its layout, its
// course.txt and where its ball starts.
struct GuideHazard {
    const char* name;
    const char* introduction;
    const char* course;
    const char* start;
};

class MakersGuideHazards : public testing::TestWithParam<GuideHazard> {};

// Each hazard's layout, copied from the guide, builds and passes check on its first build.
TEST_P(MakersGuideHazards, PassesCheckAsWritten)
{
    const std::string guide = readFile(MINIGOLF_SOURCE_DIR "/docs/making-courses.md");
    const TempDir dir;
    const std::string layout = dir.write("course.layout", blockAfter(guide, GetParam().introduction)).string();
    dir.write("course.txt", GetParam().course);
    dir.write("input.txt", std::string("ball_centre ") + GetParam().start +
                               "\nball_radius 0.05\nball_velocity 0.0 0.0 0.0\n"
                               "corner_a 0.0 0.02 0.0\ncorner_b 0.0 0.02 2.0\ncorner_c 2.0 0.02 0.0\n");
    expectCleanBuild(dir, layout);
}

constexpr const char* kParTwo = "par 2\ncup 1 0 21\ntee 1 0.07 1\n";

INSTANTIATE_TEST_SUITE_P(
    Guide, MakersGuideHazards,
    testing::Values(GuideHazard{"Bridge", "**A bridge without rails over the void.**", kParTwo, "1.0 0.07 1.0"},
                    GuideHazard{"IslandGreen", "**An island green**", kParTwo, "1.0 0.07 1.0"},
                    GuideHazard{"Drop", "**A drop at a fairway's end**", "par 2\ncup 1 0 21\ntee 1 0.35 1\n",
                                "1.0 0.35 1.0"},
                    GuideHazard{"RailOpening", "**A rail opening onto a bridge**", kParTwo, "1.0 0.07 1.0"},
                    GuideHazard{"DogLeg", "**A par-3 dog-leg with a ramp**", "par 3\ncup 13 0.18 14\ntee 1 0.07 1\n",
                                "1.0 0.07 1.0"}),
    [](const testing::TestParamInfo<GuideHazard>& info) { return std::string(info.param.name); });

} // namespace
