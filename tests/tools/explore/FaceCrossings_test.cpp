/*
 * Checks the search for the first face that a straight step goes through, once with steps worked
 * out by hand and once against firstOfAll, which looks at every face. Results are compared to the
 * bit, so the quick search may not differ even by rounding. Both fixtures keep the polygons in
 * m_owned and hand plain pointers to FaceCrossings, which the tests build only after the last face
 * has been added.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "explore/FaceCrossings.h"
#include "course/Polygon.h"

namespace {

// Compares bytes because == would call 0 and -0 equal and would call a NaN different from itself;
// here the first pair differs and a NaN matches the same NaN.
bool sameBits(const Triple& a, const Triple& b)
{
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.getX(), b.getX()) && same(a.getY(), b.getY()) && same(a.getZ(), b.getZ());
}

// Two empty results agree and an empty one never agrees with a crossing; the fields are read only
// once both are known to be there.
bool sameCrossing(const std::optional<FaceCrossing>& a, const std::optional<FaceCrossing>& b)
{
    if (!a || !b) {
        return !a && !b;
    }
    return a->face == b->face && a->fromBehind == b->fromBehind && a->frame == b->frame && sameBits(a->where, b->where);
}

std::string describe(const std::optional<FaceCrossing>& crossing)
{
    if (!crossing) {
        return "none";
    }
    return "face " + std::to_string(crossing->face) + (crossing->fromBehind ? " from behind" : " from the front");
}

// The expected face is an index into the fixture's m_faces, and fromBehind is looked at only when
// a face is expected.
struct Step {
    const char* name;
    Triple from;
    Triple to;
    int face;  // -1 for none
    bool fromBehind;
};

std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << step.name;
}

// Two floors, front up: face 0 at height -1, face 1 above it at height 0, both
// over x and z from 0 to 2 (the triangle's hypotenuse runs from (0, 2) to (2, 0)).
class FaceCrossingsStep : public testing::TestWithParam<Step> {
protected:
    FaceCrossingsStep()
    {
        // The order sets the indexes the table relies on: the floor at -1 becomes face 0 and the
        // one at 0 becomes face 1.
        for (const float y : {-1.0f, 0.0f}) {
            m_owned.push_back(std::make_unique<Polygon>(
                3, Polygon::Corners{Triple(0, y, 0), Triple(0, y, 2), Triple(2, y, 0)}, Color(0, 0.6, 0)));
            // Stays valid while m_owned grows, since growing moves the unique_ptrs and not the
            // polygons they own.
            m_faces.push_back(m_owned.back().get());
        }
    }

    std::vector<std::unique_ptr<Polygon>> m_owned;
    std::vector<Polygon*> m_faces;
};

TEST_P(FaceCrossingsStep, FindsTheFirstFaceGoneThrough)
{
    const Step& step = GetParam();
    const FaceCrossings crossings(m_faces);
    // The 7 is any frame number; it must come back unchanged in the crossing.
    const std::optional<FaceCrossing> found = crossings.first(step.from, step.to, 7);
    EXPECT_TRUE(sameCrossing(found, crossings.firstOfAll(step.from, step.to, 7)));
    if (step.face < 0) {
        EXPECT_FALSE(found) << found->face;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->face, step.face);
    EXPECT_EQ(found->fromBehind, step.fromBehind);
    EXPECT_EQ(found->frame, 7);
    // Every step in the table that hits a face is vertical at x = z = 0.5, so these values hold
    // for all of them.
    EXPECT_FLOAT_EQ(found->where.getX(), 0.5f);
    EXPECT_FLOAT_EQ(found->where.getZ(), 0.5f);
}

// From 1 down to -3 the step meets height 0 after a quarter of its way and -1 after half, so face
// 1 comes first; going up, it is face 0. Ending on a plane counts as going through it and starting
// there doesn't, so two steps that meet on a floor count it once. The step beside the triangle has
// x + z = 3, past the hypotenuse, where the sum is 2.
INSTANTIATE_TEST_SUITE_P(
    Steps, FaceCrossingsStep,
    testing::Values(Step{"down through the top floor", Triple(0.5f, 1, 0.5f), Triple(0.5f, -0.5f, 0.5f), 1, false},
                    Step{"down through both", Triple(0.5f, 1, 0.5f), Triple(0.5f, -3, 0.5f), 1, false},
                    Step{"up through both", Triple(0.5f, -3, 0.5f), Triple(0.5f, 1, 0.5f), 0, true},
                    Step{"onto the plane", Triple(0.5f, 0.2f, 0.5f), Triple(0.5f, 0, 0.5f), 1, false},
                    Step{"off the plane", Triple(0.5f, 0, 0.5f), Triple(0.5f, 0.5f, 0.5f), -1, false},
                    Step{"above", Triple(0.5f, 1, 0.5f), Triple(0.5f, 0.1f, 0.5f), -1, false},
                    Step{"beside the triangle", Triple(1.5f, 1, 1.5f), Triple(1.5f, -0.5f, 1.5f), -1, false},
                    Step{"along the floor", Triple(0, 0, 0.5f), Triple(1, 0, 0.5f), -1, false}),
    [](const testing::TestParamInfo<Step>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Faces of every size and slant strewn over a course-sized box, some of them
// without area, and steps of every length through them: looking only at the
// faces the grid has near a step finds what looking at all of them finds.
class FaceCrossingsAgainstEveryFace : public testing::Test {
protected:
    static constexpr int kFaces = 3000;
    static constexpr int kSteps = 50000;
    static constexpr float kExtent = 30.0f;

    // The fixed seed repeats the same faces and steps from run to run, so the step number in a
    // failure message can be found again.
    FaceCrossingsAgainstEveryFace() : m_random(15)
    {
        std::uniform_real_distribution<float> place(-kExtent, kExtent);
        std::uniform_real_distribution<float> size(-1.0f, 1.0f);
        std::uniform_int_distribution<int> kind(0, 9);
        for (int i = 0; i < kFaces; ++i) {
            const Triple a(place(m_random), place(m_random), place(m_random));
            // About one face in ten is large, with corners up to 20 from the first on each axis
            // instead of 1.
            const float scale = kind(m_random) == 0 ? 20.0f : 1.0f;
            Triple b = a + Triple(size(m_random), size(m_random), size(m_random)) * scale;
            Triple c = a + Triple(size(m_random), size(m_random), size(m_random)) * scale;
            // A draw of its own, so a face without area can be large or small.
            if (kind(m_random) == 0) {
                // Without area: all three corners on one line.
                c = a + (b - a) * 0.5f;
            }
            add(a, b, c);
        }
    }

    void add(const Triple& a, const Triple& b, const Triple& c)
    {
        m_owned.push_back(std::make_unique<Polygon>(3, Polygon::Corners{a, b, c}, Color(0, 0.6, 0)));
        m_faces.push_back(m_owned.back().get());
    }

    // A step from near a face through it or past it: a motion step's length,
    // or now and then far longer.
    std::pair<Triple, Triple> step()
    {
        std::uniform_int_distribution<std::size_t> face(0, m_faces.size() - 1);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_int_distribution<int> kind(0, 19);
        // Starting within 0.5 of a centroid on each axis makes hits frequent; points picked
        // anywhere in so thinly filled a box would mostly miss.
        const Triple near = m_faces[face(m_random)]->getCentroid();
        const Triple from = near + Triple(unit(m_random), unit(m_random), unit(m_random)) * 0.5f;
        // About one step in twenty is long, reaching up to 40 on each axis.
        const float length = kind(m_random) == 0 ? 40.0f : 1.0f;
        return {from, from + Triple(unit(m_random), unit(m_random), unit(m_random)) * length};
    }

    std::mt19937 m_random;
    std::vector<std::unique_ptr<Polygon>> m_owned;
    std::vector<Polygon*> m_faces;
};

TEST_F(FaceCrossingsAgainstEveryFace, FindTheSameCrossingToTheBit)
{
    const FaceCrossings crossings(m_faces);
    // Counts the steps that hit something; more than 5000 of the 50000 must.
    int found = 0;
    for (int i = 0; i < kSteps; ++i) {
        const auto [from, to] = step();
        const std::optional<FaceCrossing> near = crossings.first(from, to, i);
        const std::optional<FaceCrossing> all = crossings.firstOfAll(from, to, i);
        ASSERT_TRUE(sameCrossing(near, all)) << "step " << i << ": " << describe(near) << " against " << describe(all);
        found += all ? 1 : 0;
    }
    // Enough of the steps go through a face for the comparison to mean something.
    EXPECT_GT(found, kSteps / 10);
}

// No expected face is given for these steps, only that both searches agree, even where rounding
// decides or the numbers aren't finite.
TEST_F(FaceCrossingsAgainstEveryFace, TrickyStepsFindTheSameCrossing)
{
    const float huge = 1e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A face far out, and one as large as the box.
    add(Triple(1e6f, 0, 1e6f), Triple(1e6f, 0, 1e6f + 2), Triple(1e6f + 2, 0, 1e6f));
    add(Triple(-kExtent, 0, -kExtent), Triple(-kExtent, 0, kExtent), Triple(kExtent, 0, -kExtent));
    const FaceCrossings crossings(m_faces);
    const Triple corner = m_faces.front()->getVertices()[0];
    // The middle of the first face's side; steps through it and through the corner run along the
    // normal, so they meet the face right on its border.
    const Triple edge = (m_faces.front()->getVertices()[0] + m_faces.front()->getVertices()[1]) * 0.5f;
    const Triple normal = m_faces.front()->getNormal();
    // After the border steps come one without length, one that ends on a corner, one through the
    // far face, one of enormous length, one to a NaN, one from infinity and one across the whole
    // box. At 1e6 floats are 0.0625 apart, so the offsets of 0.5 and 2 are still exact there.
    const std::pair<Triple, Triple> steps[] = {
        {corner + normal, corner - normal},
        {edge + normal, edge - normal},
        {corner, corner},
        {corner + normal, corner},
        {Triple(1e6f + 0.5f, 1, 1e6f + 0.5f), Triple(1e6f + 0.5f, -1, 1e6f + 0.5f)},
        {Triple(0, huge, 0), Triple(0, -huge, 0)},
        {Triple(0, 1, 0), Triple(nan, -1, 0)},
        {Triple(0, inf, 0), Triple(0, -1, 0)},
        {Triple(-kExtent, 1, -kExtent), Triple(kExtent, -1, kExtent)},
    };
    for (const auto& [from, to] : steps) {
        EXPECT_TRUE(sameCrossing(crossings.first(from, to, 1), crossings.firstOfAll(from, to, 1)));
    }
}

}  // namespace
