/*
 * Checks what a triangular face derives from its corners (normal, centroid, bounding sphere) and
 * its local frame: a flat copy of the face with the matrices that lead to it and back. makeFace
 * builds the triangles of the fixed examples, and the parameterised LocalFrame suite puts the same
 * demands on faces of many orientations. One test lets threads ask at once for frames that have
 * not been built and compares the pointers they get. Corner order matters throughout, since the
 * normal points along (p1 - p0) x (p2 - p0).
 */
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "course/Polygon.h"
#include "support/Checks.h"

namespace {

constexpr float kTolerance = 1e-5f;

Polygon makeFace(Triple a, Triple b, Triple c)
{
    return Polygon(3, {a, b, c}, Color(0.0, 0.6, 0.0));
}

TEST(Polygon, NormalCentroidAndBoundingSphere)
{
    // (0, 0, 1) x (1, 0, 0) is (0, 1, 0), so this order faces up. The centroid is sqrt(2)/3 from
    // the corner at the origin and sqrt(5)/3 from the other two; the radius must be the larger
    // distance.
    const Polygon face = makeFace(Triple(0, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    EXPECT_THAT(face.getNormal(), TripleNear(Triple(0, 1, 0), kTolerance));
    EXPECT_THAT(face.getCentroid(), TripleNear(Triple(1.0f / 3, 0, 1.0f / 3), kTolerance));
    const Sphere* bounds = face.getBoundingSphere();
    EXPECT_THAT(bounds->getCenter(), TripleNear(face.getCentroid(), kTolerance));
    EXPECT_NEAR(bounds->getRadius(), std::sqrt(5.0) / 3, kTolerance);
    EXPECT_EQ(bounds->getColor().getRed(), 0.0);
}

TEST(Polygon, ReversedCornersFaceDown)
{
    const Polygon face = makeFace(Triple(0, 0, 0), Triple(1, 0, 0), Triple(0, 0, 1));
    EXPECT_THAT(face.getNormal(), TripleNear(Triple(0, -1, 0), kTolerance));
}

TEST(Polygon, VerticesKeepTheirOrder)
{
    // The 10 breaks the pattern on purpose: with 9 the three corners would lie on one line and the
    // face would have no normal.
    const Polygon face = makeFace(Triple(1, 2, 3), Triple(4, 5, 6), Triple(7, 8, 10));
    const Polygon::Corners& corners = face.getVertices();
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_THAT(corners[1], TripleNear(Triple(4, 5, 6), kTolerance));
}

TEST(Polygon, LocalFrameOfTheWorkedExample)
{
    // The edge from corner 0 to corner 2 runs along world z and becomes local x, while world -x
    // becomes local z. So (0.5, 2, 0.25) maps to (0.25, 2, -0.5).
    Polygon face = makeFace(Triple(0, 0, 0), Triple(-1, 0, 0), Triple(0, 0, 1));
    const Polygon* local = face.getLocalFace();
    const Polygon::Corners& corners = local->getVertices();
    EXPECT_THAT(corners[0], TripleNear(Triple(0, 0, 0), kTolerance));
    EXPECT_THAT(corners[1], TripleNear(Triple(0, 0, 1), kTolerance));
    EXPECT_THAT(corners[2], TripleNear(Triple(1, 0, 0), kTolerance));
    const Triple inLocal = Triple(0.5f, 2, 0.25f).transformPoint(face.getToLocalMatrix());
    EXPECT_THAT(inLocal, TripleNear(Triple(0.25f, 2, -0.5f), kTolerance));
    EXPECT_THAT(inLocal.transformPoint(face.getToWorldMatrix()), TripleNear(Triple(0.5f, 2, 0.25f), kTolerance));
    EXPECT_EQ(local->getColor().getGreen(), face.getColor().getGreen());
}

TEST(Polygon, LocalFaceIsBuiltOnce)
{
    Polygon face = makeFace(Triple(0, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    const Polygon* first = face.getLocalFace();
    EXPECT_EQ(face.getLocalFace(), first);
}

// Faces are shared by the solver's threads from the moment they are made:
// threads that ask for a new face's frame at once all get the one frame.
TEST(Polygon, ThreadsAskingAtOnceShareOneLocalFrame)
{
    constexpr int kThreads = 8;
    constexpr int kFaces = 200;
    std::vector<std::unique_ptr<Polygon>> faces;
    for (int i = 0; i < kFaces; ++i) {
        const float x = static_cast<float>(i);
        faces.push_back(std::make_unique<Polygon>(
            Polygon::kCorners, Polygon::Corners{Triple(x, 0, 0), Triple(x, 0.5f, 1), Triple(x + 1, 0.2f, 0)},
            Color(1, 1, 1)));
    }
    // Sized before the threads start, so the outer vector does not reallocate and each thread
    // appends only to its own list.
    std::vector<std::vector<const Polygon*>> seen(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Spinning until all threads are created makes them reach the first faces together,
            // which is when two of them can ask for the same unbuilt frame.
            while (!go.load()) {
            }
            for (const auto& face : faces) {
                seen[t].push_back(face->getLocalFace());
            }
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < kFaces; ++i) {
        for (int t = 0; t < kThreads; ++t) {
            // The joins come first, so reading the lists here cannot race with the threads that
            // filled them.
            ASSERT_EQ(seen[t][i], faces[i]->getLocalFace()) << "face " << i << ", thread " << t;
        }
    }
}

struct FrameCase {
    const char* name;
    Triple p0, p1, p2;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrameCase.
void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.name;
}

class LocalFrame : public testing::TestWithParam<FrameCase> {};

// Whatever the orientation, the local face has corner 0 at the origin, corner 2
// on +x, corner 1 in the x-z plane with z > 0 and its front up; the matrices are
// inverse to each other and local y is the signed height above the face plane.
TEST_P(LocalFrame, PutsTheFaceFlatWithItsFrontUp)
{
    const FrameCase& c = GetParam();
    Polygon face = makeFace(c.p0, c.p1, c.p2);
    const Polygon* local = face.getLocalFace();
    const Polygon::Corners& corners = local->getVertices();
    const float edge = (c.p2 - c.p0).length();

    EXPECT_THAT(corners[0], TripleNear(Triple(0, 0, 0), kTolerance));
    EXPECT_THAT(corners[2], TripleNear(Triple(edge, 0, 0), 1e-4f));
    EXPECT_NEAR(corners[1].getY(), 0, 1e-4f);
    EXPECT_GT(corners[1].getZ(), 0);
    EXPECT_THAT(local->getNormal(), TripleNear(Triple(0, 1, 0), kTolerance));

    // A point off the plane and off the centroid. For the level face its height is 0.75 - 0.2 =
    // 0.55, which local y must equal.
    const Triple probe = face.getCentroid() + face.getNormal() * 0.75f + Triple(0.1f, -0.2f, 0.3f);
    const Triple inLocal = probe.transformPoint(face.getToLocalMatrix());
    EXPECT_NEAR(inLocal.getY(), (probe - c.p0).dot(face.getNormal()), 1e-4f);
    EXPECT_THAT(inLocal.transformPoint(face.getToWorldMatrix()), TripleNear(probe, 1e-4f));

    // Directions must ignore the translation; a shift wrongly applied would show on the faces
    // whose corner 0 is not at the origin.
    const Triple direction(0.3f, -1.0f, 0.7f);
    EXPECT_THAT(direction.transformVector(face.getToLocalMatrix()).transformVector(face.getToWorldMatrix()),
                TripleNear(direction, 1e-5f));
}

// The edge cases need no turn, a half turn about y, or a half turn about x when the face is upside
// down. Far from the origin, floats near 200 are about 1.5e-5 apart, hence the wider 1e-4
// tolerances above.
INSTANTIATE_TEST_SUITE_P(
    Faces, LocalFrame,
    testing::Values(FrameCase{"level", Triple(0, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0)},
                    FrameCase{"levelFarAway", Triple(100, 0.02f, 200), Triple(100, 0.02f, 201),
                              Triple(101, 0.02f, 200)},
                    FrameCase{"edgeAlongMinusX", Triple(1, 0, 0), Triple(0.5f, 0, 1), Triple(0, 0, 0)},
                    FrameCase{"edgeAlongPlusX", Triple(0, 0, 0), Triple(0.5f, 0, 1), Triple(1, 0, 0)},
                    FrameCase{"edgeAlongPlusXUpsideDown", Triple(0, 0, 0), Triple(0.5f, 0, -1), Triple(1, 0, 0)},
                    FrameCase{"raisedTilted", Triple(2, 1, 3), Triple(2.5f, 1.4f, 4), Triple(3, 0.8f, 3.2f)},
                    FrameCase{"wallFacingMinusZ", Triple(0, 0, 5), Triple(0, 1, 5), Triple(1, 0, 5)},
                    FrameCase{"wallFacingPlusX", Triple(0, 0, 0), Triple(0, 1, 0), Triple(0, 0, 1)},
                    FrameCase{"underside", Triple(0, 0, 0), Triple(1, 0, 0), Triple(0, 0, 1)}),
    CaseName());

} // namespace
