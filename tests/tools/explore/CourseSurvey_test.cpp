/*
 * Surveys small courses and checks what is reported about faces that look down, support under the
 * start and an open cup. Scene text goes through SceneParser into owned polygons, and CourseSurvey
 * is built from those or from plain pointers to them. The parameterised cases check the three
 * summary answers; the later tests check the lists of face indexes and a start that differs from
 * the one in the rules.
 */
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "explore/CourseSurvey.h"
#include "course/SceneParser.h"
#include "support/TestCourse.h"

namespace {

// The scene is a plain pointer, so its text must outlive the case; the composed scenes are
// therefore constants of the namespace and not temporaries.
struct Case {
    const char* name;
    const char* scene;
    int downward;
    bool startSupported;
    bool cupOpen;
};

// GoogleTest finds this by its name and signature and shows the case's name in messages instead of
// its raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Level squares, front up, from (x0, z0) to (x1, z1) at height y.
std::string squares(std::initializer_list<std::array<float, 5>> list)
{
    std::ostringstream vertices;
    std::ostringstream faces;
    // The number of the current square's first vertex. The second square starts at 4, so its two
    // triangles are 4 5 6 and 4 6 7.
    int index = 0;
    for (const auto& [x0, z0, x1, z1, y] : list) {
        vertices << x0 << " " << y << " " << z0 << "\n"
                 << x0 << " " << y << " " << z1 << "\n"
                 << x1 << " " << y << " " << z1 << "\n"
                 << x1 << " " << y << " " << z0 << "\n";
        // Going from (x0, z0) to (x0, z1) to (x1, z1) turns the front up. The corner order decides
        // this: the upside-down case below ends its face line with the same numbers and still
        // looks down.
        faces << index << " " << index + 1 << " " << index + 2 << " 0 1 0\n"
              << index << " " << index + 2 << " " << index + 3 << " 0 1 0\n";
        index += 4;
    }
    // By now index is the number of vertices, and with two triangles to four vertices half of it
    // is the number of faces: two squares give 8 and 4.
    return std::to_string(index) + "\n" + vertices.str() + std::to_string(index / 2) + "\n" + faces.str();
}

class CourseSurveyCases : public testing::TestWithParam<Case> {};

TEST_P(CourseSurveyCases, TellsWhatACourseMakerNeedsToKnow)
{
    const Case& c = GetParam();
    std::istringstream in(c.scene);
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser parser(in, "scene.txt");
    ASSERT_TRUE(parser.parse(faces)) << parser.getError().describe();
    const CourseSurvey survey(faces, CourseRules());
    EXPECT_EQ(survey.getDownwardFaces(), c.downward);
    EXPECT_EQ(survey.isStartSupported(), c.startSupported);
    EXPECT_EQ(survey.isCupOpen(), c.cupOpen);
}

const std::string kTee = squares({{0, 0, 2, 2, 0.02f}});
const std::string kHigherTee = squares({{0, 0, 2, 2, 0.05f}});
const std::string kTeeAndGreenOverTheCup = squares({{0, 0, 2, 2, 0.02f}, {6, 23, 8, 24, 0.02f}});
const std::string kTeeAndPitFloor = squares({{0, 0, 2, 2, 0.02f}, {6, 23, 8, 24, -0.06f}});
const std::string kTeeAndGreenBesideTheCup = squares({{0, 0, 2, 2, 0.02f}, {7.15f, 23, 8, 24, 0.02f}});

INSTANTIATE_TEST_SUITE_P(Scenes, CourseSurveyCases,
                         testing::Values(Case{"empty", "0 0", 0, false, true}, Case{"tee", kTee.c_str(), 0, true, true},
                                         Case{"tee too high", kHigherTee.c_str(), 0, false, true},
                                         Case{"green over the cup", kTeeAndGreenOverTheCup.c_str(), 0, true, false},
                                         Case{"floor under the cup", kTeeAndPitFloor.c_str(), 0, true, true},
                                         Case{"green beside the cup", kTeeAndGreenBesideTheCup.c_str(), 0, true, true},
                                         // The corners in the other order: the face looks down.
                                         Case{"upside down", "3\n0 0.02 0\n2 0.02 0\n0 0.02 2\n1\n0 1 2 0 1 0\n", 1,
                                              false, true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest allows no spaces in the names of parameterised tests, so
                             // "tee too high" becomes tee_too_high.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

std::vector<std::unique_ptr<Polygon>> load(const TestCourse& scene)
{
    std::istringstream in(scene.text());
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser parser(in, "scene.txt");
    EXPECT_TRUE(parser.parse(faces)) << parser.getError().describe();
    return faces;
}

// The pointers are borrowed: faces has to stay alive for as long as the list or a survey made from
// it is used.
std::vector<Polygon*> pointers(const std::vector<std::unique_ptr<Polygon>>& faces)
{
    std::vector<Polygon*> list;
    for (const auto& face : faces) {
        list.push_back(face.get());
    }
    return list;
}

TEST(CourseSurveyFaces, NamesTheFacesThatLookDownAndThoseOverTheCup)
{
    // Indexes count triangles in the order they were added, two for each call, so the third call's
    // faces are 4 and 5.
    const auto faces = load(TestCourse()
                                .green(0, 0, 3, 3)
                                .ceiling(0, 2, 3, 3, 0.6f)  // faces 2 and 3: a roof over the green
                                .ceiling(4, 0, 5, 1, 0.02f) // faces 4 and 5: a floor listed the wrong way round
                                .green(6, 23, 8, 24));      // faces 6 and 7 over the cup
    const CourseSurvey survey(faces, CourseRules());
    EXPECT_EQ(survey.getRoofs(), (std::vector<int>{2, 3}));
    EXPECT_EQ(survey.getUpsideDownFaces(), (std::vector<int>{4, 5}));
    // Both kinds together: two roof faces and two that are upside down.
    EXPECT_EQ(survey.getDownwardFaces(), 4);
    EXPECT_EQ(survey.getCupCovers(), (std::vector<int>{6, 7}));
    EXPECT_FALSE(survey.isCupOpen());
}

TEST(CourseSurveyFaces, TellsWhetherTheBallRestsAtAStartOfTheCoursesOwn)
{
    constexpr float kGreenHeight = 0.5f;
    const auto faces = load(TestCourse().green(4, 4, 6, 6, kGreenHeight));
    // The start is 0.1 above the green, so a ball of radius 0.1 touches it and one of 0.05 hangs
    // in the air. At x = 7 the start is past the green's edge at 6, and the last survey takes its
    // start from the rules, where this course has no green.
    EXPECT_TRUE(CourseSurvey(pointers(faces), Triple(5, 0.6f, 5), 0.1, CourseRules()).isStartSupported());
    EXPECT_FALSE(CourseSurvey(pointers(faces), Triple(5, 0.6f, 5), 0.05, CourseRules()).isStartSupported());
    EXPECT_FALSE(CourseSurvey(pointers(faces), Triple(7, 0.6f, 5), 0.1, CourseRules()).isStartSupported());
    EXPECT_FALSE(CourseSurvey(faces, CourseRules()).isStartSupported());
}

} // namespace
