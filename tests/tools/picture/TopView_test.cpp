#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "picture/TopView.h"
#include "course/SceneParser.h"
#include "play/CourseRules.h"
#include "support/TestCourse.h"

namespace {

// A 4 x 4 green from the origin: with the start on it and the cup at (7, 23.5)
// the picture spans x 0 to 7 and z 0 to 23.5.
TEST(TopView, TheCourseFillsThePictureAsThePlayerSeesItFromTheTee)
{
    std::istringstream in(TestCourse().green(0, 0, 4, 4, 0.02f).text());
    std::vector<std::unique_ptr<Polygon>> owned;
    SceneParser parser(in, "scene.txt");
    ASSERT_TRUE(parser.parse(owned));
    std::vector<Polygon*> faces;
    for (const auto& face : owned) {
        faces.push_back(face.get());
    }
    const TopView view(faces, CourseRules::kDefaultResetPosition, CourseRules::kDefaultHoleCenter, 400);

    const double margin = 400 / 16.0;
    const double scale = (400 - 2 * margin) / 23.5;
    EXPECT_EQ(view.getHeight(), 400);
    EXPECT_EQ(view.getWidth(), static_cast<int>(std::ceil(7 * scale + 2 * margin)));
    EXPECT_DOUBLE_EQ(view.getPixelsPerUnit(), scale);

    // +z up the picture and +x to the left: the cup is top left, the green's
    // origin corner bottom right.
    const PicturePoint cup = view.toPicture(CourseRules::kDefaultHoleCenter);
    EXPECT_NEAR(cup.x, margin, 1e-9);
    EXPECT_NEAR(cup.y, margin, 1e-9);
    const PicturePoint origin = view.toPicture(Triple(0, 5, 0));
    EXPECT_NEAR(origin.x, margin + 7 * scale, 1e-4);
    EXPECT_NEAR(origin.y, margin + 23.5 * scale, 1e-4);
}

} // namespace
