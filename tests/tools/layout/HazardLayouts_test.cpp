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
    // Where the ball starts, when not at the default tee.
    std::string start = std::string();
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

// The rest of the bundled courses' input.txt after the start.
constexpr const char* kInputAfterStart = "ball_radius 0.05\nball_velocity 0.0 0.0 0.0\n"
                                         "corner_a 0.0 0.02 0.0\ncorner_b 0.0 0.02 2.0\ncorner_c 2.0 0.02 0.0\n";

// Builds the layout into a course folder and checks it with the command.
class HazardLayouts : public testing::TestWithParam<Hazard> {
protected:
    CommandRun buildAndCheck(const std::string& layout, const std::string& course,
                             const std::string& start = std::string()) const
    {
        const std::string layoutFile = m_dir.write("course.layout", kColours + layout).string();
        m_dir.write("course.txt", course);
        m_dir.write("input.txt",
                    "ball_centre " + (start.empty() ? std::string("1.0 0.07 1.0") : start) + "\n" + kInputAfterStart);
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
    const CommandRun checked = buildAndCheck(GetParam().layout, GetParam().course, GetParam().start);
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

// Hazards without rails, every green written with "bevel" as the guide says:
// a bridge 0.8 wide over the void from a tee box to the green, an island
// green with open edges all round, and a railed fairway ending in a drop to
// a railed green below; and a railed tee box whose backed rail opens onto a
// bare bridge. Each with the fair par that solve finds.
constexpr const char* kBareGreen = "green grass -1 17  3 20.5  0.02 1 bevel\n"
                                   "green grass -1 21.5  3 25  0.02 1 bevel\n"
                                   "green grass -1 20.5  0.5 21.5  0.02 0.5 bevel\n"
                                   "green grass 1.5 20.5  3 21.5  0.02 0.5 bevel\n"
                                   "cup grass hole 1 21  0.02 1 0.15 -0.06\n";
constexpr const char* kBareBridge = "green grass -1 -1  3 5  0.02 1 bevel\n"
                                    "green grass 0.6 5  1.4 17  0.02 0.5 bevel\n";
constexpr const char* kParTwo = "par 2\ncup 1 0 21\ntee 1 0.07 1\n";

INSTANTIATE_TEST_SUITE_P(
    Bare, HazardLayouts,
    testing::Values(Hazard{"Bridge", std::string(kBareBridge) + kBareGreen, kParTwo},
                    Hazard{"IslandGreen",
                           "green grass -1 -1  3 20.5  0.02 1 bevel\n"
                           "green grass -1 21.5  3 23  0.02 1 bevel\n"
                           "green grass -1 20.5  0.5 21.5  0.02 0.5 bevel\n"
                           "green grass 1.5 20.5  3 21.5  0.02 0.5 bevel\n"
                           "cup grass hole 1 21  0.02 1 0.15 -0.06\n",
                           kParTwo},
                    Hazard{"DropAtTheFairwaysEnd",
                           "wall rail 0.25 0.12  3 0.3 10  3 0.3 -1  -1 0.3 -1  -1 0.3 10 backed\n"
                           "wall rail 0.6 0.12  -1 0 10  -1 0 23  3 0 23  3 0 10 backed\n"
                           "green grass -1 -1  3 10  0.3 1 bevel\n"
                           "wall rail 0.28 0  3 0.02 10  -1 0.02 10\n"
                           "green grass -1 10  3 20.5  0.02 1\n"
                           "green grass -1 21.5  3 23  0.02 1\n"
                           "green grass -1 20.5  0.5 21.5  0.02 0.5\n"
                           "green grass 1.5 20.5  3 21.5  0.02 0.5\n"
                           "cup grass hole 1 21  0.02 1 0.15 -0.06\n",
                           "par 2\ncup 1 0 21\ntee 1 0.35 1\n", "1.0 0.35 1.0"},
                    Hazard{
                        "RailOpeningOntoABridge",
                        std::string("wall rail 0.25 0.12  1.4 0 5  3 0 5  3 0 -1  -1 0 -1  -1 0 5  0.6 0 5 backed\n") +
                            kBareBridge + kBareGreen,
                        kParTwo}),
    [](const testing::TestParamInfo<Hazard>& info) { return std::string(info.param.name); });

// A par-3 dog-leg, backed: a ramp up from the tee box whose foot lies 0.1
// under the tee box and whose top the green above overhangs by 0.01, the
// rail's corners cut so that none turns by more than 45 degrees, a triangle
// under the cut of the corner that juts into the course, and large cells
// where balls land.
INSTANTIATE_TEST_SUITE_P(DogLeg, HazardLayouts,
                         testing::Values(Hazard{
                             "WithARamp",
                             "wall rail 0.25 0.12  -1 0 -1  -1 0 5  -1 0.18 8  -1 0.18 15  0 0.18 16  15 0.18 16  "
                             "15 0.18 12  3.5 0.18 12  3 0.18 11.5  3 0.18 8  3 0 5  3 0 -1  -1 0 -1 backed\n"
                             "green grass -1 -1  3 5  0.02 2\n"
                             "patch grass 4  -1 0.014 4.9  3 0.014 4.9  3 0.2 8  -1 0.2 8\n"
                             "green grass -1 7.99  3 16  0.2 1.5\n"
                             "triangle grass  3 0.2 11.5  3.5 0.2 12  3 0.2 12\n"
                             "green grass 3 12  12.5 16  0.2 1\n"
                             "green grass 13.5 12  15 16  0.2 1\n"
                             "green grass 12.5 12  13.5 13.5  0.2 0.5\n"
                             "green grass 12.5 14.5  13.5 16  0.2 0.5\n"
                             "cup grass hole 13 14  0.2 1 0.15 0.12\n",
                             "par 3\ncup 13 0.18 14\ntee 1 0.07 1\n"}),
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
