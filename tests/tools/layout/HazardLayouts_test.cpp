#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

// A small layout of a hazard a course maker builds, written as the makers'
// guide says, with its course.txt.
struct Hazard {
    const char* name;
    std::string layout;
    std::string course;
};

constexpr const char* kColours = "colour grass 0.16 0.55 0.20  0.19 0.61 0.23\n"
                                 "colour rail  0.52 0.32 0.16  0.74 0.56 0.34\n"
                                 "colour hole  0.05 0.09 0.05  0.02 0.03 0.02\n";

// The worked example's green and cup, 24 units long: a fast ball runs the
// length of its rails.
constexpr const char* kFairway = "green grass -1 -1  3 20.5  0.02 0.5\n"
                                 "green grass -1 21.5  3 23  0.02 0.5\n"
                                 "green grass -1 20.5  0.5 21.5  0.02 0.5\n"
                                 "green grass 1.5 20.5  3 21.5  0.02 0.5\n"
                                 "cup grass hole 1 21  0.02 1 0.15 -0.06\n";
constexpr const char* kFairwayCourse = "cup 1 0 21\ntee 1 0.07 1\n";

// Builds the layout into a course folder and checks it with the command.
class HazardLayouts : public testing::TestWithParam<Hazard> {
protected:
    CommandRun buildAndCheck(const std::string& layout, const std::string& course) const
    {
        const std::string layoutFile = m_dir.write("course.layout", kColours + layout).string();
        m_dir.write("course.txt", course);
        std::filesystem::copy_file(MINIGOLF_SOURCE_DIR "/courses/classic/input.txt", m_dir.path() / "input.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        const CommandRun built =
            CommandRun::of({MINIGOLF_COURSE_BINARY, "build", layoutFile, (m_dir.path() / "scene.txt").string()});
        EXPECT_EQ(built.status, 0) << built.errors;
        return CommandRun::of({MINIGOLF_COURSE_BINARY, "check", m_dir.path().string()});
    }

private:
    const TempDir m_dir;
};

TEST_P(HazardLayouts, PassesCheckAsBuilt)
{
    const CommandRun checked = buildAndCheck(GetParam().layout, GetParam().course);
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("\nno problems\n"), std::string::npos) << checked.output;
}

// A rail walked anticlockwise, as the guide says, its body outside the
// green, thick or a single face: backed, no ball gets through it where two
// of its faces join.
INSTANTIATE_TEST_SUITE_P(
    Rails, HazardLayouts,
    testing::Values(
        Hazard{"ThickRailBacked",
               std::string("wall rail 0.25 0.12  -1 0 -1  -1 0 23  3 0 23  3 0 -1  -1 0 -1 backed\n") + kFairway,
               kFairwayCourse},
        Hazard{"FaceRailBacked",
               std::string("wall rail 0.25 0  -1 0 -1  -1 0 23  3 0 23  3 0 -1  -1 0 -1 backed\n") + kFairway,
               kFairwayCourse}),
    [](const testing::TestParamInfo<Hazard>& info) { return std::string(info.param.name); });

// The same rail without "backed": a fast ball along the green slips through
// it where two of its two-unit faces join, which the backing closes.
TEST_F(HazardLayouts, AnUnbackedRailLetsAFastBallThroughAJoint)
{
    const CommandRun checked = buildAndCheck(
        std::string("wall rail 0.25 0.12  -1 0 -1  -1 0 23  3 0 23  3 0 -1  -1 0 -1\n") + kFairway, kFairwayCourse);
    EXPECT_NE(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("of the wall on course.layout line 4 is passed from the front"), std::string::npos)
        << checked.output;
}

} // namespace
