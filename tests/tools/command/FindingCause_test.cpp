/*
 * Builds small layouts with the minigolf-course binary, checks the resulting courses and compares
 * what the findings say about their cause and origin. A build writes scene.map beside scene.txt,
 * and check uses it to name the layout line and piece of a face. The parameterised test therefore
 * has to build before it checks, and it reads the findings both as JSON and as text. The last test
 * puts a map from an earlier build beside a newer scene and expects check to fall back to the
 * lines of the scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

const char* const kColours = "colour grass 0.16 0.55 0.20\n"
                             "colour rail 0.52 0.32 0.16\n";

// A railed green with a rail across it open in the middle, and a cup beyond.
const char* const kRailOpening = "colour hole 0.05 0.09 0.05  0.02 0.03 0.02\n"
                                 "wall rail 0.25 0.12  3 0.02 0  3 0.02 6  0 0.02 6  0 0.02 0  3 0.02 0\n"
                                 "wall rail 0.25 0.12  0 0.02 3  0.5 0.02 3\n"
                                 "wall rail 0.25 0.12  2.5 0.02 3  3 0.02 3\n"
                                 "green grass 0 0 3 4.5  0.02 0.5\n"
                                 "green grass 0 5.5 3 6  0.02 0.5\n"
                                 "green grass 0 4.5 1 5.5  0.02 0.5\n"
                                 "green grass 2 4.5 3 5.5  0.02 0.5\n"
                                 "cup grass hole 1.5 5  0.02 1 0.15 -0.06\n";

// A dog-leg with a ramp up from the tee box, its rail not backed: the corner
// that juts into the course lets a ball into the rail, and a ball struck up
// the ramp sinks into it at its foot, where check knows no cause.
const char* const kDogLeg = "colour hole 0.05 0.09 0.05  0.02 0.03 0.02\n"
                            "wall rail 0.25 0.12  -1 0 -1  -1 0 5  -1 0.18 8  -1 0.18 16  15 0.18 16  15 0.18 12  "
                            "3 0.18 12  3 0.18 8  3 0 5  3 0 -1  -1 0 -1\n"
                            "green grass -1 -1  3 5  0.02 1\n"
                            "patch grass 1  -1 0.02 5  3 0.02 5  3 0.2 8  -1 0.2 8\n"
                            "green grass -1 8  3 16  0.2 1\n"
                            "green grass 3 12  12.5 16  0.2 1\n"
                            "green grass 13.5 12  15 16  0.2 1\n"
                            "green grass 12.5 12  13.5 13.5  0.2 0.5\n"
                            "green grass 12.5 14.5  13.5 16  0.2 0.5\n"
                            "cup grass hole 13 14  0.2 1 0.15 0.12\n";

// A finding that check must report: the list it is in, its cause, and the
// layout line and piece of its face.
struct Expected {
    // Shown when a case fails and not used in the test's name, which GoogleTest numbers by itself
    // here; so it may hold apostrophes and other punctuation.
    const char* name;
    std::string layout;
    // The key of the list in the JSON report, such as restsInAir or passedFromFront.
    const char* list;
    const char* cause;
    int layoutLine;
    const char* piece;
};

// GoogleTest calls this to print the parameter, in place of dumping the bytes of the struct.
void PrintTo(const Expected& c, std::ostream* out)
{
    *out << c.name;
}

class CheckFindingCauses : public testing::TestWithParam<Expected> {};

// Built and checked as a course maker does, each finding names the layout
// line and piece of its face and its cause, with a mend in the text.
TEST_P(CheckFindingCauses, NameTheLayoutLineAndTheCause)
{
    const Expected& expected = GetParam();
    const TempDir dir;
    const std::string layout = dir.write("course.layout", std::string(kColours) + expected.layout).string();
    const std::string scene = (dir.path() / "scene.txt").string();
    const CommandRun built = CommandRun::of({MINIGOLF_COURSE_BINARY, "build", layout, scene});
    // Stops the test at once, as check would have no scene to judge and the later failures would
    // hide the real reason.
    ASSERT_EQ(built.status, 0) << built.errors;
    // The map must lie beside the scene; nothing on the command line of check mentions it, so its
    // place is how it is found.
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "scene.map"));

    const CommandRun run = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string(), "--json"});
    const json found = json::parse(run.output);
    EXPECT_EQ(found["sourceMap"], "course.layout");
    // A layout may give several findings in one list, and their order is not part of the test: one
    // that fits in all respects is enough.
    bool seen = false;
    for (const json& finding : found[expected.list]) {
        // Asked of each finding in the list, not just the expected one: even a finding marked as
        // no problem needs a cause and a mend that is not empty.
        ASSERT_TRUE(finding["cause"].is_object()) << finding;
        EXPECT_FALSE(finding["cause"]["mend"].get<std::string>().empty()) << finding;
        // Such a finding has had its cause looked at and may not stand in for the expected one. A
        // finding without a problem key counts as a problem.
        if (finding.contains("problem") && !finding["problem"].get<bool>()) {
            continue;
        }
        // Name, line, piece and file must all agree in the same finding; a right cause on one face
        // and a right line on another do not add up to a match.
        seen =
            seen || (finding["cause"]["name"] == expected.cause && finding["layout"]["line"] == expected.layoutLine &&
                     finding["layout"]["piece"] == expected.piece && finding["layout"]["file"] == "course.layout");
    }
    EXPECT_TRUE(seen) << found[expected.list].dump(1);

    const CommandRun text = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string()});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.output.find(std::string(", of the ") + expected.piece + " on course.layout line " +
                               std::to_string(expected.layoutLine)),
              std::string::npos)
        << text.output;
    EXPECT_NE(text.output.find(". Cause: "), std::string::npos) << text.output;
    EXPECT_NE(text.output.find(". Mend: "), std::string::npos) << text.output;
    // General advice that names no cause must not appear anywhere in the text, as each finding
    // carries its own mend.
    for (const char* old : {"make the faces along that edge smaller", "make the faces where balls land or cross"}) {
        EXPECT_EQ(text.output.find(old), std::string::npos) << text.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CheckFindingCauses,
    testing::Values(
        Expected{"a rail walked the wrong way",
                 "green grass 0 0 3 3 0.02 1\nwall rail 0.25 0  0 0.02 0  3 0.02 0  3 0.02 3  0 0.02 3  0 0.02 0\n",
                 "passedFromBehind", "wrong-way", 4, "wall"},
        Expected{"an open green", "green grass 0 0 3 3 0.02 3\n", "restsInAir", "missing-bevel", 3, "green"},
        Expected{"a fast ball down a ramp onto small cells",
                 "green grass 0 0  3 7  0.02 0.5\n"
                 "patch grass 0.5  0 0.02 7  3 0.02 7  3 0.2 9  0 0.2 9\n"
                 "green grass 0 9  3 14  0.2 0.5\n"
                 "wall rail 0.25 0.12  3 0.02 0  3 0.02 7  3 0.2 9  3 0.2 14  0 0.2 14  0 0.2 9  0 0.02 7  "
                 "0 0.02 0  3 0.02 0\n",
                 "passedFromFront", "bounding-sphere", 3, "green"},
        Expected{"a fast ball along a rail's joint",
                 "colour hole 0.05 0.09 0.05  0.02 0.03 0.02\n"
                 "wall rail 0.25 0.12  -1 0 -1  -1 0 23  3 0 23  3 0 -1  -1 0 -1\n"
                 "green grass -1 -1  3 20.5  0.02 0.5\n"
                 "green grass -1 21.5  3 23  0.02 0.5\n"
                 "green grass -1 20.5  0.5 21.5  0.02 0.5\n"
                 "green grass 1.5 20.5  3 21.5  0.02 0.5\n"
                 "cup grass hole 1 21  0.02 1 0.15 -0.06\n",
                 "passedFromFront", "rail-joint", 4, "wall"},
        Expected{"a rail opening", kRailOpening, "passedFromFront", "rail-end", 5, "wall"},
        Expected{"a ball held over a cup's pit", kRailOpening, "restsInAir", "cup-rim", 11, "cup"},
        Expected{"a rail's corner that juts into the course", kDogLeg, "passedFromFront", "corner", 4, "wall"},
        Expected{"a fast ball at a ramp's foot", kDogLeg, "passedFromFront", "unknown", 6, "patch"}));

// Without a map, or with one made for another scene, faces are named by the scene alone.
TEST(CheckSourceMap, AStaleMapIsANoteAndFacesKeepTheirSceneLines)
{
    const TempDir dir;
    const std::string layout =
        dir.write("course.layout", std::string(kColours) + "green grass 0 0 3 3 0.02 3\n").string();
    const std::string scene = (dir.path() / "scene.txt").string();
    ASSERT_EQ(CommandRun::of({MINIGOLF_COURSE_BINARY, "build", layout, scene}).status, 0);
    // The green has to differ from the first one, here 3 x 4 in place of 3 x 3, or both builds
    // would give the same scene and the first map would still fit.
    dir.write("course.layout", std::string(kColours) + "green grass 0 0 3 4 0.02 4\n");
    const std::filesystem::path map = dir.path() / "scene.map";
    const std::filesystem::path kept = dir.path() / "kept.map";
    // Set aside before the second build, which writes its own scene.map to the same place.
    std::filesystem::copy_file(map, kept);
    ASSERT_EQ(CommandRun::of({MINIGOLF_COURSE_BINARY, "build", layout, scene}).status, 0);
    // Now the map of the first build lies beside the scene of the second. copy_file refuses an
    // existing target unless told to overwrite it.
    std::filesystem::copy_file(kept, map, std::filesystem::copy_options::overwrite_existing);

    const CommandRun run = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string()});
    EXPECT_NE(run.output.find("note: " + map.string() +
                              ": was built with another scene: build the layout again to name its lines; faces are "
                              "named by their lines of the scene alone\n"),
              std::string::npos)
        << run.output;
    // The layout is still in the folder, but its lines must not be named: taken from a map of
    // another scene they could point to the wrong piece.
    EXPECT_EQ(run.output.find("course.layout line"), std::string::npos) << run.output;
    const json found =
        json::parse(CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string(), "--json"}).output);
    EXPECT_TRUE(found["sourceMap"].is_null());
    // The JSON report has to give the reason too, so that a reader of it can tell a map that was
    // refused from one that was never there.
    EXPECT_FALSE(found["sourceMapProblem"].is_null());
    // The green has no rails, so balls come to rest past its edges and the list has a first entry
    // to look at.
    EXPECT_TRUE(found["restsInAir"][0]["layout"].is_null());
}

} // namespace
