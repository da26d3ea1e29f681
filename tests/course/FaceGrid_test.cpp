/*
 * Compares FaceGrid's candidate lists with a search over all faces, using the distance test of
 * Physics as the judge. The grid may hand out faces that are too far away, but a face the test
 * lets through must be in the list. The FaceGridReach fixture fills a face list from fixed seeds
 * and aims most probes at the distance where rounding decides; one test checks the lists, the
 * other the boxes they rest on. The remaining tests check how short or complete the lists are, and
 * what happens with no faces or with values that are not finite.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ball/Physics.h"
#include "course/FaceGrid.h"
#include "support/OwnedFaces.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kProbes = 3000;
constexpr int kMaxNudge = 3;
constexpr int kSoupFaces = 2000;

// The contact search's own distance test, the one the grid must never be stricter than.
bool reaches(const Polygon* face, const Sphere& probe)
{
    // Built once and kept for all probes. The empty list is declared before the Physics that gets
    // its address, so it is destroyed after it.
    static std::vector<Polygon*> none;
    static const Physics physics(nullptr, &none);
    return physics.spheresOverlap(face->getBoundingSphere(), &probe);
}

// Accepts only strictly rising indices from first up to faceCount - 1, which also rules out
// duplicates. The binary search over the list depends on this order.
testing::AssertionResult ascendingFrom(const std::vector<int>& candidates, int first, std::size_t faceCount)
{
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (candidates[k] < first || static_cast<std::size_t>(candidates[k]) >= faceCount ||
            (k > 0 && candidates[k] <= candidates[k - 1])) {
            return testing::AssertionFailure() << "candidate " << candidates[k] << " at " << k << " out of order";
        }
    }
    return testing::AssertionSuccess();
}

// Spheres that fail this have no point at a touching distance and no box to compare, so the probes
// and the box test pass over them.
bool finiteSphere(const Sphere& sphere)
{
    const Triple& c = sphere.getCenter();
    return std::isfinite(c.getX()) && std::isfinite(c.getY()) && std::isfinite(c.getZ()) &&
           std::isfinite(sphere.getRadius());
}

struct FaceSet {
    const char* name;
    Triple low;
    Triple high;
    float size;
    // Radii of the probes, as multiples of size.
    std::vector<float> probeRadii;
    // Faces added after the soup, which half the probes are aimed at.
    void (*addTricky)(OwnedFaces&) = nullptr;
};

// Faces of every size among the soup's, up to a hundred times the soup's box:
// they are listed on the coarser levels.
void facesOfEverySize(OwnedFaces& faces)
{
    unsigned seed = 20;
    for (const float size : {1.5f, 4.0f, 12.0f, 40.0f, 1000.0f}) {
        addTriangleSoup(faces, 40, Triple(0, 0, 0), Triple(10, 10, 10), size, ++seed);
    }
}

// The faces that are hardest to list right, among a soup of small faces in the
// box from the origin to (10, 10, 10).
void hugeFaces(OwnedFaces& faces)
{
    faces.addTriangle(Triple(-1e4f, 0, -1e4f), Triple(-1e4f, 0, 1e4f), Triple(1e4f, 0, -1e4f));
    faces.addTriangle(Triple(-1e30f, 5, -1e30f), Triple(-1e30f, 5, 1e30f), Triple(1e30f, 5, -1e30f));
    faces.addTriangle(Triple(0, 0, 0), Triple(0, 10, 0), Triple(10, 0, 10));
}

void thinFaces(OwnedFaces& faces)
{
    // This face is 50 long and 0.001 wide. Its bounding sphere is nearly all empty, yet the
    // sphere, not the face, decides whether it must be listed.
    faces.addTriangle(Triple(0, 1, 0), Triple(0, 1, 0.001f), Triple(50, 1, 0));
    faces.addTriangle(Triple(5, -20, 5), Triple(5.0001f, 30, 5), Triple(5, 30, 5));
    faces.addTriangle(Triple(0, 0, 0), Triple(10, 10, 10), Triple(10.001f, 10, 10));
}

void verticalFaces(OwnedFaces& faces)
{
    // The two walls have no extent along x and z respectively; the last face is 200 high in a box
    // of height 10.
    faces.addQuad(Triple(5, 0, 0), Triple(5, 0, 10), Triple(5, 10, 10), Triple(5, 10, 0));
    faces.addQuad(Triple(0, 0, 3), Triple(10, 0, 3), Triple(10, 3, 3), Triple(0, 3, 3));
    faces.addTriangle(Triple(2, -100, 2), Triple(2, 100, 2), Triple(2.5f, 0, 2.5f));
}

// Faces whose spheres end on the grid's border or reach out of it, and faces
// of no size at all at its corners.
void facesStraddlingCells(OwnedFaces& faces)
{
    faces.addLevelTriangle(-2, 5, -2, 4);
    faces.addLevelTriangle(8, 5, 8, 4);
    faces.addLevelTriangle(0, 0, 0, 10);
    faces.addTriangle(Triple(0, 0, 0), Triple(0, 0, 0), Triple(0, 0, 0));
    faces.addTriangle(Triple(10, 10, 10), Triple(10, 10, 10), Triple(10, 10, 10));
    faces.addLevelTriangle(5, 5, 5, 0.5f);
}

void nonFiniteFaces(OwnedFaces& faces)
{
    faces.addTriangle(Triple(kNaN, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    faces.addTriangle(Triple(kInfinity, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    // The corners are finite, but their differences of 6e38 exceed the largest float, about
    // 3.4e38.
    faces.addTriangle(Triple(-3e38f, 0, -3e38f), Triple(-3e38f, 0, 3e38f), Triple(3e38f, 0, -3e38f));
    faces.addLevelTriangle(3, 3, 3, 2);
}

std::ostream& operator<<(std::ostream& out, const FaceSet& set)
{
    return out << set.name;
}

// Rows that stop at the radii leave addTricky null. The far boxes bring coarse rounding: near 1e6
// neighbouring floats are 0.0625 apart, against faces of size 8, and near 1e4 about 0.001 apart. A
// radius multiple of 8 with size 0.5 gives a probe of radius 4, and 0 gives a bare point.
const FaceSet kFaceSets[] = {
    {"nearTheOrigin", Triple(0, 0, 0), Triple(10, 10, 10), 0.5f, {0.0f, 0.1f, 1.0f, 8.0f}},
    {"tenThousandAway", Triple(1e4f, -1e4f, 1e4f), Triple(1e4f + 20, -1e4f + 5, 1e4f + 20), 0.5f, {0.0f, 0.1f, 4.0f}},
    {"aMillionAway", Triple(1e6f, 1e6f, -1e6f), Triple(1e6f + 400, 1e6f + 100, -1e6f + 400), 8.0f, {0.0f, 1.0f}},
    // Squares of these distances fall below the smallest float.
    {"microscopic", Triple(0, 0, 0), Triple(1e-21f, 1e-21f, 1e-21f), 1e-22f, {0.0f, 1.0f, 100.0f}},
    {"flatAndWide", Triple(-50, 0, -50), Triple(50, 0.1f, 50), 0.7f, {0.0f, 1.0f, 50.0f}},
    {"facesOfEverySize", Triple(0, 0, 0), Triple(10, 10, 10), 0.5f, {0.0f, 0.1f, 1.0f, 8.0f}, facesOfEverySize},
    {"hugeFaces", Triple(0, 0, 0), Triple(10, 10, 10), 0.5f, {0.0f, 0.1f, 1.0f, 8.0f}, hugeFaces},
    {"thinFaces", Triple(0, 0, 0), Triple(10, 10, 10), 0.5f, {0.0f, 0.1f, 1.0f, 8.0f}, thinFaces},
    {"verticalFaces", Triple(0, 0, 0), Triple(10, 10, 10), 0.5f, {0.0f, 0.1f, 1.0f, 8.0f}, verticalFaces},
    {"facesStraddlingCells", Triple(0, 0, 0), Triple(10, 10, 10), 0.5f, {0.0f, 0.1f, 1.0f, 8.0f}, facesStraddlingCells},
    {"nonFiniteFaces", Triple(0, 0, 0), Triple(10, 10, 10), 0.5f, {0.0f, 0.1f, 1.0f, 8.0f}, nonFiniteFaces},
};

class FaceGridReach : public testing::TestWithParam<FaceSet> {
protected:
    FaceGridReach() : m_random(7)
    {
        const FaceSet& set = GetParam();
        // The soup goes in first, so indices below kSoupFaces are its faces and those from there
        // on are the tricky ones; touching() counts on it. Fixed seeds make each run draw the same
        // probes.
        addTriangleSoup(m_faces, kSoupFaces, set.low, set.high, set.size, 3);
        if (set.addTricky != nullptr) {
            set.addTricky(m_faces);
        }
    }

    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // A point at exactly the distance at which the spheres just touch, from a
    // random face's sphere in a random direction, moved by a few units in the
    // last place: where the rounding of the distance test decides.
    Triple touching(double radius)
    {
        const int tricky = static_cast<int>(m_faces.size()) - kSoupFaces;
        // The check of tricky comes first because below(0) would ask for a reversed range. Without
        // tricky faces the pick is from the soup alone.
        const int face = tricky > 0 && below(2) == 0 ? kSoupFaces + below(tricky) : below(kSoupFaces);
        const Sphere* sphere = m_faces.list()[face]->getBoundingSphere();
        // A sphere with NaN or infinity would give a useless point, so fall back on a soup face.
        if (!finiteSphere(*sphere)) {
            sphere = m_faces.list()[below(kSoupFaces)]->getBoundingSphere();
        }
        Triple point = sphere->getCenter() + direction() * static_cast<float>(sphere->getRadius() + radius);
        for (int axis = 0; axis < 3; ++axis) {
            // Draws a step from -3 to 3 and counts it down to 0, moving one representable float
            // each time: a step of -2 moves the coordinate down twice, and 0 leaves it.
            for (int step = below(2 * kMaxNudge + 1) - kMaxNudge; step != 0; step += step > 0 ? -1 : 1) {
                point[axis] = std::nextafter(point[axis], step > 0 ? kInfinity : -kInfinity);
            }
        }
        return point;
    }

    // Along an axis half the time, where a distance is a single difference of
    // two coordinates and its rounding is easiest to tell.
    Triple direction()
    {
        if (below(2) == 0) {
            Triple axis;
            axis[below(3)] = below(2) == 0 ? 1.0f : -1.0f;
            return axis;
        }
        // An even height y together with an even angle spreads directions evenly over the sphere.
        // The factor across keeps the length at 1: for y = 0.6 it is sqrt(1 - 0.36) = 0.8.
        const float angle = uniform(0.0f, 6.2831853f);
        const float y = uniform(-1.0f, 1.0f);
        const float across = std::sqrt(1.0f - y * y);
        return Triple(across * std::cos(angle), y, across * std::sin(angle));
    }

    double probeRadius()
    {
        const std::vector<float>& radii = GetParam().probeRadii;
        return static_cast<double>(radii[below(static_cast<int>(radii.size()))]) * static_cast<double>(GetParam().size);
    }

    Triple anywhere()
    {
        const FaceSet& set = GetParam();
        return Triple(uniform(set.low.getX(), set.high.getX()), uniform(set.low.getY(), set.high.getY()),
                      uniform(set.low.getZ(), set.high.getZ()));
    }

    OwnedFaces m_faces;
    std::mt19937 m_random;
};

TEST_P(FaceGridReach, NeverLeavesOutAFaceTheDistanceTestLetsThrough)
{
    const std::vector<Polygon*>& faces = m_faces.list();
    const FaceGrid grid(faces);
    std::vector<int> candidates;
    int reached = 0;
    for (int probe = 0; probe < kProbes; ++probe) {
        const double radius = probeRadius();
        // About a quarter of the probes fall anywhere in the box, the rest at a touching distance;
        // the next line likewise gives about a quarter a random first index.
        const Sphere sphere(below(4) == 0 ? anywhere() : touching(radius), radius, Color(0, 0, 0));
        const int first = below(4) == 0 ? below(static_cast<int>(faces.size())) : 0;
        ASSERT_TRUE(grid.findCandidates(sphere.getCenter(), radius, first, candidates));
        ASSERT_TRUE(ascendingFrom(candidates, first, faces.size()));
        // Tries every face from first on by brute force. Only omissions fail: a candidate that the
        // distance test rejects is allowed.
        for (int i = first; i < static_cast<int>(faces.size()); ++i) {
            if (reaches(faces[i], sphere)) {
                ++reached;
                ASSERT_TRUE(std::binary_search(candidates.begin(), candidates.end(), i))
                    << "face " << i << " left out for the sphere at " << sphere.getCenter() << " of radius " << radius;
            }
        }
    }
    // Guards against an empty pass: if few spheres touched, the loop above would check almost
    // nothing. More than 1500 hits are needed.
    EXPECT_GT(reached, kProbes / 2) << "the probes hardly reach any face";
}

// The grid files faces and looks spheres up by their boxes; it is exact as
// long as the boxes of two spheres that the distance test lets touch overlap.
TEST_P(FaceGridReach, BoxesOfSpheresThatTheDistanceTestJoinsOverlap)
{
    const std::vector<Polygon*>& faces = m_faces.list();
    int joined = 0;
    for (int probe = 0; probe < kProbes; ++probe) {
        const double radius = probeRadius();
        const Sphere sphere(touching(radius), radius, Color(0, 0, 0));
        const FaceGrid::Box probeBox = FaceGrid::boxAround(sphere.getCenter(), radius);
        for (const Polygon* face : faces) {
            if (!reaches(face, sphere)) {
                continue;
            }
            const Sphere* bounds = face->getBoundingSphere();
            // Such faces have no box to compare;
            // FacesWithoutAFiniteSphereAreHandedOutForEverySphere covers them.
            if (!finiteSphere(*bounds)) {
                continue;
            }
            ++joined;
            const FaceGrid::Box faceBox = FaceGrid::boxAround(bounds->getCenter(), bounds->getRadius());
            for (int axis = 0; axis < 3; ++axis) {
                // Two boxes overlap on an axis when neither starts beyond the other's end.
                // Equality passes, since boxes that share just a border still meet.
                ASSERT_LE(faceBox.low[axis], probeBox.high[axis]) << "axis " << axis << " at " << sphere.getCenter();
                ASSERT_LE(probeBox.low[axis], faceBox.high[axis]) << "axis " << axis << " at " << sphere.getCenter();
            }
        }
    }
    EXPECT_GT(joined, kProbes / 2);
}

INSTANTIATE_TEST_SUITE_P(FaceSets, FaceGridReach, testing::ValuesIn(kFaceSets),
                         [](const testing::TestParamInfo<FaceSet>& info) { return info.param.name; });

TEST(FaceGrid, HandsOutOnlyTheFacesNearASmallBall)
{
    OwnedFaces faces;
    const float side = addBumpyFloor(faces, 10000);
    const FaceGrid grid(faces.list());
    std::vector<int> candidates;
    constexpr std::size_t kFew = 64;
    // Near both edges and a third of the way in. The ball's centre is 0.05 up and its radius 0.05,
    // so it reaches down to y = 0, and an empty list would be wrong.
    for (const float x : {0.5f, side / 3, side - 0.5f}) {
        ASSERT_TRUE(grid.findCandidates(Triple(x, 0.05f, side / 2), 0.05, 0, candidates));
        EXPECT_LT(candidates.size(), kFew) << "at x = " << x;
        EXPECT_FALSE(candidates.empty());
    }
}

// Large faces are listed on coarser levels, where a small ball away from them
// does not meet them, rather than handed out for every search.
TEST(FaceGrid, HandsOutLargeFacesOnlyNearThem)
{
    OwnedFaces faces;
    const float side = addBumpyFloor(faces, 10000);
    const int firstLarge = static_cast<int>(faces.size());
    constexpr float kLarge = 12.0f;
    // Three level faces of 12, 24 and 48 share the corner at x = z = side, so a ball near it is
    // close to all three, while one at x = z = 2 is far from them.
    for (const float size : {kLarge, 2 * kLarge, 4 * kLarge}) {
        faces.addTriangle(Triple(side, 0.5f, side), Triple(side, 0.5f, side - size), Triple(side - size, 0.5f, side));
    }
    const FaceGrid grid(faces.list());
    EXPECT_LT(grid.getFacesOnLevel(0), faces.size()) << "the large faces are on the finest level";

    std::vector<int> candidates;
    constexpr std::size_t kFew = 64;
    ASSERT_TRUE(grid.findCandidates(Triple(2, 0.05f, 2), 0.05, 0, candidates));
    EXPECT_LT(candidates.size(), kFew);
    EXPECT_TRUE(std::none_of(candidates.begin(), candidates.end(), [&](int i) { return i >= firstLarge; }));

    // Height 0.55 less the radius 0.05 is 0.5, the height of the large faces.
    ASSERT_TRUE(grid.findCandidates(Triple(side - 2, 0.55f, side - 2), 0.05, 0, candidates));
    EXPECT_LT(candidates.size(), kFew);
    EXPECT_EQ(std::count_if(candidates.begin(), candidates.end(), [&](int i) { return i >= firstLarge; }), 3);
}

TEST(FaceGrid, HandsOutEveryFaceFromFirstForASphereOverTheWholeCourse)
{
    OwnedFaces faces;
    addBumpyFloor(faces, 2000);
    const FaceGrid grid(faces.list());
    std::vector<int> candidates;
    constexpr int kFirst = 100;
    ASSERT_TRUE(grid.findCandidates(Triple(3, 0, 3), 1e30, kFirst, candidates));
    // As many strictly rising indices as there are places between kFirst and the end can only be
    // each of them once, so the size and the order check together prove the list complete.
    ASSERT_EQ(candidates.size(), faces.size() - kFirst);
    EXPECT_TRUE(ascendingFrom(candidates, kFirst, faces.size()));
}

struct UnboundedSphere {
    const char* name;
    Triple center;
    double radius;
};

void PrintTo(const UnboundedSphere& c, std::ostream* out)
{
    *out << c.name;
}

class FaceGridUnbounded : public testing::TestWithParam<UnboundedSphere> {};

// A distance that is not a number passes the contact search's test, so no face can be ruled out.
TEST_P(FaceGridUnbounded, RulesOutNothing)
{
    OwnedFaces faces;
    addBumpyFloor(faces, 200);
    const FaceGrid grid(faces.list());
    // Filled beforehand to show that the list is emptied even when the answer is false.
    std::vector<int> candidates{1, 2, 3};
    EXPECT_FALSE(grid.findCandidates(GetParam().center, GetParam().radius, 0, candidates));
    EXPECT_TRUE(candidates.empty());
}

INSTANTIATE_TEST_SUITE_P(Spheres, FaceGridUnbounded,
                         testing::Values(UnboundedSphere{"centreNotANumber", Triple(1, kNaN, 1), 0.05},
                                         UnboundedSphere{"centreAtInfinity", Triple(-kInfinity, 0, 1), 0.05},
                                         UnboundedSphere{"radiusNotANumber", Triple(1, 0, 1), std::nan("")},
                                         UnboundedSphere{"radiusInfinite", Triple(1, 0, 1),
                                                         std::numeric_limits<double>::infinity()}),
                         [](const testing::TestParamInfo<UnboundedSphere>& info) { return info.param.name; });

TEST(FaceGrid, FacesWithoutAFiniteSphereAreHandedOutForEverySphere)
{
    OwnedFaces faces;
    addBumpyFloor(faces, 200);
    faces.addTriangle(Triple(kNaN, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    faces.addTriangle(Triple(kInfinity, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    faces.addTriangle(Triple(-3e38f, 0, -3e38f), Triple(-3e38f, 0, 3e38f), Triple(3e38f, 0, -3e38f));
    const int strange = static_cast<int>(faces.size()) - 3;
    const FaceGrid grid(faces.list());
    std::vector<int> candidates;
    for (const Triple& centre : {Triple(1, 0, 1), Triple(-1e30f, 5, 0), Triple(0, 3e38f, 0)}) {
        // Searching from strange on leaves the ordinary floor out, so the list must be exactly the
        // three odd faces, even for centres as far off as 3e38.
        ASSERT_TRUE(grid.findCandidates(centre, 0.05, strange, candidates));
        EXPECT_EQ(candidates, (std::vector<int>{strange, strange + 1, strange + 2})) << "at " << centre;
    }
}

TEST(FaceGrid, AnEmptyListHasNoCandidates)
{
    const FaceGrid grid(std::vector<Polygon*>{});
    std::vector<int> candidates{4};
    // An empty grid still answers true: with no faces the empty list is complete, unlike the false
    // for a sphere that is not finite.
    EXPECT_TRUE(grid.findCandidates(Triple(), 1.0, 0, candidates));
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(grid.getFaceCount(), 0u);
}

} // namespace
