#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/BundledRound.h"
#include "support/CommandRun.h"
#include "support/PuttingGreen.h"
#include "support/TestCourse.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

constexpr float kWallHeight = 0.3f;
// High enough that the bounding spheres of its faces reach across a step at any speed.
constexpr float kWellHeight = 2.0f;

// What a check finds, as lists of face indices (spots by count); nothing unless said.
struct Findings {
    std::vector<int> passedFromBehind;
    std::vector<int> upsideDown;
    std::vector<int> roofs;
    std::vector<int> cupCovers;
    int stuckSpots = 0;
    bool startRests = true;
    // Large faces let balls rest past their edges: one rest for each face holding a ball.
    int restsInAir = 0;
    // The default cup lies beyond the course's extent.
    bool cupOutside = true;

    Findings& behind(std::vector<int> faces)
    {
        passedFromBehind = std::move(faces);
        return *this;
    }
    Findings& lookingDown(std::vector<int> faces)
    {
        upsideDown = std::move(faces);
        return *this;
    }
    Findings& roof(std::vector<int> faces)
    {
        roofs = std::move(faces);
        return *this;
    }
    Findings& covers(std::vector<int> faces)
    {
        cupCovers = std::move(faces);
        return *this;
    }
    Findings& stuck(int spots)
    {
        stuckSpots = spots;
        return *this;
    }
    Findings& noRest()
    {
        startRests = false;
        return *this;
    }
    Findings& inAir(int rests)
    {
        restsInAir = rests;
        return *this;
    }
    Findings& cupOnCourse()
    {
        cupOutside = false;
        return *this;
    }
};

struct Case {
    const char* name;
    TestCourse scene;
    Findings expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

json checkJson(const std::string& scene, int expectedStatus)
{
    const TempDir dir;
    const CommandRun run =
        CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.write("scene.txt", scene).string(), "--json"});
    EXPECT_EQ(run.status, expectedStatus) << run.output << run.errors;
    return json::parse(run.output);
}

std::vector<int> faces(const json& list)
{
    std::vector<int> indices;
    for (const json& entry : list) {
        indices.push_back(entry.at("face").get<int>());
    }
    return indices;
}

// Each listed face comes with its line in the file.
void expectLines(const json& list, const TestCourse& scene)
{
    for (const json& entry : list) {
        EXPECT_EQ(entry.at("line").get<int>(), scene.lineOf(entry.at("face").get<int>())) << entry;
    }
}

class CheckFinds : public testing::TestWithParam<Case> {};

TEST_P(CheckFinds, WhatTheCourseMakerMustKnow)
{
    const Case& c = GetParam();
    const Findings& e = c.expected;
    // These small courses lie far from the default cup: that is one problem more.
    const int problems = static_cast<int>(e.passedFromBehind.size() + e.upsideDown.size() + e.cupCovers.size()) +
                         e.stuckSpots + e.restsInAir + (e.cupOutside ? 1 : 0);
    const json found = checkJson(c.scene.text(), problems == 0 ? 0 : 1);
    EXPECT_EQ(faces(found["passedFromBehind"]), e.passedFromBehind);
    EXPECT_EQ(faces(found["upsideDown"]), e.upsideDown);
    EXPECT_EQ(faces(found["roofs"]), e.roofs);
    EXPECT_EQ(faces(found["cupCovers"]), e.cupCovers);
    EXPECT_EQ(found["stuckSpots"].size(), static_cast<std::size_t>(e.stuckSpots)) << found["stuckSpots"];
    EXPECT_EQ(found["startRests"], e.startRests);
    // A start a little above the green settles on it: a note, not a problem.
    EXPECT_FALSE(found["startLetGo"]["problem"].get<bool>()) << found["startLetGo"];
    EXPECT_EQ(found["restsInAir"].size(), static_cast<std::size_t>(e.restsInAir)) << found["restsInAir"];
    EXPECT_EQ(found["problems"], problems);
    EXPECT_EQ(found["cupPlace"], e.cupOutside ? "outside" : "on-course");
    for (const char* list : {"passedFromBehind", "upsideDown", "roofs", "cupCovers"}) {
        expectLines(found[list], c.scene);
    }
}

// A square well around the start whose walls face in and whose floor ends
// under them: no stroke gets the ball out but through a wall.
TestCourse well()
{
    constexpr float kLow = 0.88f;
    constexpr float kHigh = 1.12f;
    return TestCourse()
        .green(0.8f, 0.8f, 1.2f, 1.2f)
        .wall(kLow, kLow, kLow, kHigh, kWellHeight)
        .wall(kLow, kHigh, kHigh, kHigh, kWellHeight)
        .wall(kHigh, kHigh, kHigh, kLow, kWellHeight)
        .wall(kHigh, kLow, kLow, kLow, kWellHeight);
}

// A green with a wall across it at x = 2.5, reaching far past the green's
// sides so that no ball gets round it; facing the start (walking from z = 8
// to z = -4 the start is on the left) or away from it.
TestCourse walledGreen(bool facingTheStart)
{
    constexpr float kWallX = 2.5f;
    constexpr float kNorth = 8.0f;
    constexpr float kSouth = -4.0f;
    TestCourse scene;
    scene.green(0, 0, 4, 4);
    return facingTheStart ? scene.wall(kWallX, kNorth, kWallX, kSouth, kWallHeight)
                          : scene.wall(kWallX, kSouth, kWallX, kNorth, kWallHeight);
}

INSTANTIATE_TEST_SUITE_P(
    SmallCourses, CheckFinds,
    testing::Values(Case{"green", TestCourse().green(0, 0, 3, 3), Findings().inAir(2)},
                    Case{"wall facing the course", walledGreen(true), Findings().inAir(2)},
                    Case{"wall listed the wrong way round", walledGreen(false), Findings().behind({2, 3}).inAir(2)},
                    Case{"floor that looks down",
                         TestCourse().green(0, 0, 3, 3).ceiling(3, 0, 4, 3, TestCourse::kGreenHeight),
                         Findings().lookingDown({2, 3}).behind({2, 3}).inAir(2)},
                    Case{"roof over the green", TestCourse().green(0, 0, 3, 3).ceiling(0, 2, 3, 3, 0.6f),
                         Findings().roof({2, 3}).inAir(2)},
                    Case{"green over the cup", TestCourse().green(0, 0, 3, 3).green(6, 23, 8, 24),
                         Findings().covers({2, 3}).inAir(2).cupOnCourse()},
                    Case{"well", well(), Findings().stuck(1)},
                    Case{"start above the green", TestCourse().green(0, 0, 3, 3, 0.0f), Findings().noRest().inAir(2)}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(CheckText, NamesEachProblemFaceByIndexAndLine)
{
    const TestCourse scene = walledGreen(false);
    const TempDir dir;
    const CommandRun run = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.write("s.txt", scene.text()).string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("PROBLEM: face 2 (line " + std::to_string(scene.lineOf(2)) + ") is passed from behind"),
              std::string::npos)
        << run.output;
    // The two faces of the wall, the two faces of the green that hold balls
    // past its edge, and the default cup far beyond the green.
    EXPECT_NE(run.output.find("\n5 problems\n"), std::string::npos) << run.output;
}

// A green with a low wall across it of faces a tenth wide: their bounding
// spheres are too small to catch a ball that crosses them in one step.
TestCourse picketWall()
{
    constexpr float kWallX = 2.5f;
    constexpr float kPicket = 0.1f;
    constexpr int kPickets = 40;
    TestCourse scene;
    scene.green(0, 0, 4, 4);
    for (int i = 0; i < kPickets; ++i) {
        scene.wall(kWallX, kPicket * static_cast<float>(i + 1), kWallX, kPicket * static_cast<float>(i), kPicket);
    }
    return scene;
}

// The problems check still finds on a bundled course; a course not listed has none.
// classic is the plain game's own course and stays exactly as it is: a ball
// rolling at 2.50 passes the front of face 1 there.
const std::map<std::string, int> kKnownProblems = {{"classic", 1}};

int knownProblems(const std::string& course)
{
    const auto known = kKnownProblems.find(course);
    return known == kKnownProblems.end() ? 0 : known->second;
}

// The number of problems check's last line counts, 0 for "no problems".
int problemsCounted(const std::string& output)
{
    const std::size_t lastLine = output.rfind('\n', output.size() - 2);
    const std::string last = output.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    return last == "no problems\n" ? 0 : std::atoi(last.c_str());
}

class BundledCourse : public testing::TestWithParam<std::string> {};

TEST_P(BundledCourse, PassesQuietlyButForItsKnownProblems)
{
    const CommandRun run =
        CommandRun::of({MINIGOLF_COURSE_BINARY, "check", std::string(MINIGOLF_SOURCE_DIR "/courses/") + GetParam()});
    const int known = knownProblems(GetParam());
    EXPECT_EQ(run.status, known == 0 ? 0 : 1) << run.output << run.errors;
    ASSERT_FALSE(run.output.empty()) << run.errors;
    EXPECT_EQ(problemsCounted(run.output), known) << run.output;
    if (known == 0) {
        EXPECT_EQ(run.output.find("PROBLEM"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\nno problems\n"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, BundledCourse,
                         testing::ValuesIn(BundledRound::allCourses(MINIGOLF_SOURCE_DIR "/courses")),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The classic course's scene and start in a folder of their own, with this course.txt.
struct OwnFolder {
    TempDir dir;

    explicit OwnFolder(const std::string& card)
    {
        for (const char* name : {"scene.txt", "input.txt"}) {
            std::filesystem::copy(std::string(MINIGOLF_SOURCE_DIR "/courses/classic/") + name, dir.path() / name);
        }
        dir.write("course.txt", card);
    }

    CommandRun check(bool asJson) const
    {
        std::vector<std::string> arguments{MINIGOLF_COURSE_BINARY, "check", dir.path().string()};
        if (asJson) {
            arguments.push_back("--json");
        }
        return CommandRun::of(arguments);
    }
};

// The course's own cup is the one checked (the fairway covers it here), and a
// start away from the course's own tee is noted.
TEST(CheckRules, TakesTheCupAndTeeOfCourseTxt)
{
    const OwnFolder folder("tee 1.5 0.07 1\ncup 1 0 5\n");
    const json out = json::parse(folder.check(true).output);
    EXPECT_EQ(out.at("cup"), json::parse("[1, 0, 5]"));
    EXPECT_EQ(out.at("tee"), json::parse("[1.5, 0.07000000029802322, 1]"));
    EXPECT_FALSE(out.at("startsAtTee").get<bool>());
    EXPECT_FALSE(out.at("cupOpen").get<bool>());
    const CommandRun text = folder.check(false);
    EXPECT_NE(text.output.find("note: the ball starts at 1,0.07,1, not at the tee 1.5,0.07,1 where a reset puts it"),
              std::string::npos)
        << text.output;
    EXPECT_NE(text.output.find("covers the cup at 1,0,5"), std::string::npos) << text.output;
}

TEST(CheckRules, RefusesACourseTxtThatDoesNotRead)
{
    const OwnFolder folder("par 3\ncup 1 0\n");
    const CommandRun run = folder.check(false);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("course.txt:2: \"cup\" needs three numbers X Y Z"), std::string::npos) << run.errors;
}

json checkFolder(const TempDir& dir, const TestCourse& scene)
{
    dir.write("scene.txt", scene.text());
    const CommandRun run = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string(), "--json"});
    return json::parse(run.output);
}

// Without a par, passes up to power 3 are problems; each names its face, its
// line and where its front looks, and the text says what to change.
TEST(CheckFrontPasses, AtPlayingPowerAreProblems)
{
    const TestCourse scene = picketWall();
    const TempDir dir;
    const json found = checkFolder(dir, scene);
    EXPECT_EQ(found["frontPassLimit"]["power"], 3.0);
    EXPECT_TRUE(found["frontPassLimit"]["fairPar"].is_null());
    int problems = 0;
    for (const json& pass : found["passedFromFront"]) {
        EXPECT_EQ(pass["problem"].get<bool>(), pass["power"].get<double>() <= 3.0) << pass;
        EXPECT_EQ(pass["frontLooks"], "-x") << pass;
        problems += pass["problem"].get<bool>() ? 1 : 0;
    }
    expectLines(found["passedFromFront"], scene);
    ASSERT_GT(problems, 0) << found;
    EXPECT_GE(found["problems"].get<int>(), problems);

    const CommandRun text = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string()});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.output.find(") is passed from the front (which looks -x) at power "), std::string::npos)
        << text.output;
    EXPECT_NE(text.output.find(". Cause: "), std::string::npos) << text.output;
    EXPECT_NE(text.output.find(". Mend: "), std::string::npos) << text.output;
}

// With a par in course.txt, the strongest stroke of the fair par sets the limit.
TEST(CheckFrontPasses, TheFairParSetsThePowerThatIsPlayed)
{
    const TempDir dir;
    dir.write("course.txt", "par 2\n");
    dir.write("scene.txt", PuttingGreen::scene());
    const CommandRun run = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string(), "--json"});
    const json limit = json::parse(run.output)["frontPassLimit"];
    const CommandRun solved =
        CommandRun::of({MINIGOLF_COURSE_BINARY, "solve", dir.path().string(), "--max-strokes", "2", "--json"});
    const json fair = json::parse(solved.output);
    ASSERT_FALSE(fair["fairPar"].is_null()) << solved.output;
    EXPECT_EQ(limit["fairPar"], fair["fairPar"]);
    double strongest = 0.0;
    for (const json& stroke : fair["fairStrokes"]) {
        strongest = std::max(strongest, stroke["power"].get<double>());
    }
    EXPECT_EQ(limit["power"].get<double>(), strongest);
}

// A 3 x 3 green in two faces: a slow ball rolls past its edge and stops there,
// held by the plane of the face it left.
TEST(CheckRestsInAir, NameTheStrokeAndTheFaceHoldingTheBall)
{
    const TestCourse scene = TestCourse().green(0, 0, 3, 3);
    const TempDir dir;
    const json found = checkFolder(dir, scene);
    ASSERT_FALSE(found["restsInAir"].empty());
    const json& first = found["restsInAir"].front();
    EXPECT_EQ(first["face"], 0) << first;
    EXPECT_EQ(first["line"], scene.lineOf(0)) << first;
    EXPECT_EQ(first["stroke"]["stroke"], "0:0.40") << first;
    EXPECT_LT(first["where"][0].get<double>(), 0.0) << "beyond the green's edge at x = 0: " << first;

    const CommandRun text = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string()});
    EXPECT_NE(text.output.find("PROBLEM: the ball comes to rest in the air at "), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("held by the plane of face 0 (line " + std::to_string(scene.lineOf(0)) + ")"),
              std::string::npos)
        << text.output;
}

// A floor at height 0 under the start at 0.07: the ball drops 0.02 and rests.
TEST(CheckStart, ABallThatSettlesOnAFaceIsANote)
{
    const TestCourse scene = TestCourse().green(0, 0, 3, 3, 0.0f);
    const TempDir dir;
    const json found = checkFolder(dir, scene);
    EXPECT_FALSE(found["startRests"].get<bool>());
    EXPECT_FALSE(found["startLetGo"]["problem"].get<bool>()) << found["startLetGo"];
    EXPECT_EQ(found["startLetGo"]["ending"], "rest");
    EXPECT_EQ(found["startLetGo"]["line"], scene.lineOf(found["startLetGo"]["face"].get<int>()));

    const CommandRun text = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string()});
    EXPECT_NE(text.output.find("note: no face lies right under the ball at the start 1,0.07,1: let go, it drops 0.02"),
              std::string::npos)
        << text.output;
    EXPECT_EQ(text.output.find("PROBLEM: no face holds the ball"), std::string::npos) << text.output;
}

// Nothing under the start: the ball falls off.
TEST(CheckStart, ABallThatFallsOffIsAProblem)
{
    const TempDir dir;
    const json found = checkFolder(dir, TestCourse().green(5, 5, 6, 6));
    EXPECT_TRUE(found["startLetGo"]["problem"].get<bool>()) << found["startLetGo"];
    EXPECT_TRUE(found["startLetGo"]["face"].is_null());
    const CommandRun text = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string()});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.output.find("PROBLEM: no face holds the ball at the start 1,0.07,1: let go, it "), std::string::npos)
        << text.output;
}

} // namespace
