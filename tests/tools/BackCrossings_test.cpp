/*
 * Checks which faces of a wall are reported when a path crosses them from behind. The fixture
 * parses a small scene into polygons, keeps them, and lends plain pointers to a fresh
 * BackCrossings for each path, so no case carries faces over into the next.
 */
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "BackCrossings.h"
#include "course/SceneParser.h"
#include "support/SceneText.h"

namespace {

// A wall from x 0 to 4 along z = 3, 0 to 0.3 high, looking towards +z: a ball
// coming from the start side meets its back. Its diagonal runs from (0, 0) to
// (4, 0.3): face 0 lies below it, face 1 above.
class WallCourse : public testing::Test {
protected:
    WallCourse()
    {
        std::istringstream in(SceneText().wall(0, 3, 4, 3, 0.0f, 0.3f).text());
        SceneParser parser(in, "scene.txt");
        // ASSERT_TRUE cannot stand in a constructor, because it returns; a failed parse is
        // recorded and the test body still runs.
        EXPECT_TRUE(parser.parse(m_owned));
        for (const auto& face : m_owned) {
            m_faces.push_back(face.get());
        }
    }

    std::set<int> crossed(const std::vector<Triple>& path) const
    {
        BackCrossings crossings(m_faces);
        crossings.path(path);
        return crossings.getFaces();
    }

    // Owns the polygons that m_faces points to, so both must keep the same lifetime.
    std::vector<std::unique_ptr<Polygon>> m_owned;
    std::vector<Polygon*> m_faces;
};

TEST_F(WallCourse, OnlyCrossingsFromTheBackInsideTheFaceCount)
{
    // At x = 1 the diagonal is 0.3 * 1 / 4 = 0.075 high, so a ball at 0.07 meets face 0; at x =
    // 0.5 it is 0.0375 high, so 0.25 meets face 1.
    const struct {
        const char* what;
        std::vector<Triple> path;
        std::set<int> faces;
    } cases[] = {
        {"from behind, low", {Triple(1, 0.07f, 2.9f), Triple(1, 0.07f, 3.1f)}, {0}},
        {"from behind, high", {Triple(0.5f, 0.25f, 2.9f), Triple(0.5f, 0.25f, 3.1f)}, {1}},
        {"from the front", {Triple(1, 0.07f, 3.1f), Triple(1, 0.07f, 2.9f)}, {}},
        {"over the top", {Triple(1, 0.35f, 2.9f), Triple(1, 0.35f, 3.1f)}, {}},
        {"beside the end", {Triple(4.2f, 0.07f, 2.9f), Triple(4.2f, 0.07f, 3.1f)}, {}},
        {"short of the wall", {Triple(1, 0.07f, 2.0f), Triple(1, 0.07f, 2.99f)}, {}},
        {"onto the plane from behind", {Triple(1, 0.07f, 2.9f), Triple(1, 0.07f, 3.0f)}, {0}},
        {"along it, then through", {Triple(1, 0.07f, 1), Triple(1, 0.07f, 2), Triple(1, 0.07f, 3.5f)}, {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crossed(c.path), c.faces) << c.what;
    }
}

}  // namespace
