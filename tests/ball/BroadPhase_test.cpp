// The contact search through the face grid against the brute force, on the
// cases where a grid is easiest to get wrong.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ball/SideBySide.h"
#include "course/FaceGrid.h"
#include "support/OwnedFaces.h"

namespace {

constexpr double kRadius = 0.05;
constexpr float kR = static_cast<float>(kRadius);
constexpr double kFrameTime = 0.05;
// A ball wider than the grid's cells, so that it reaches several.
constexpr double kWideBall = 1.0;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A patch of small level tiles, 16 x 16 of 0.25 from (-6, 0, 0), away from the
// other faces of each case: it makes the grid's cells about as small as them,
// and puts the grid's first cells on its side.
constexpr int kPatchTiles = 16;
constexpr float kPatchTile = 0.25f;
constexpr float kPatchX = -6.0f;
// The position in the list of the first face after the patch.
constexpr int kAfterPatch = 2 * kPatchTiles * kPatchTiles;

constexpr int kNone = -1;
// Any face, as long as there is one.
constexpr int kSome = -2;

void addPatch(OwnedFaces& faces)
{
    for (int i = 0; i < kPatchTiles; ++i) {
        for (int j = 0; j < kPatchTiles; ++j) {
            const float x = kPatchX + static_cast<float>(i) * kPatchTile;
            const float z = static_cast<float>(j) * kPatchTile;
            faces.addQuad(Triple(x, 0, z), Triple(x, 0, z + kPatchTile), Triple(x + kPatchTile, 0, z + kPatchTile),
                          Triple(x + kPatchTile, 0, z));
        }
    }
}

// A right triangle at height y, front up, its right angle at (x, y, z) and its
// legs of the given size along +z and +x: its local frame is a shift by that corner.
void addLevelTriangle(OwnedFaces& faces, float x, float y, float z, float size)
{
    faces.addTriangle(Triple(x, y, z), Triple(x, y, z + size), Triple(x + size, y, z));
}

// A level face at the origin that lifts a ball sunk into it, then a small face
// facing down at height 2, out of reach of a ball of radius 1 until the lift
// has raised it by 0.9: the lifted ball touches it and is supported by it.
void liftUnderACeiling(OwnedFaces& faces)
{
    addPatch(faces);
    addLevelTriangle(faces, 0, 0, 0, 1);
    faces.addTriangle(Triple(0.1f, 2, 0.1f), Triple(0.35f, 2, 0.1f), Triple(0.1f, 2, 0.35f));
}

void wideFace(OwnedFaces& faces)
{
    addPatch(faces);
    addLevelTriangle(faces, 0, 0, 0, 1.2f);
}

// Its bounding sphere, centred on the origin, covers far more than the grid.
void giantFace(OwnedFaces& faces)
{
    addPatch(faces);
    addLevelTriangle(faces, -100, 0, -100, 300);
}

void patchOnly(OwnedFaces& faces)
{
    addPatch(faces);
}

// Far from every ball of the cases; a ball at (200.2, 0.01, 0.2) has its local
// foot point inside the face's world corners, so this face would lift it.
void farFace(OwnedFaces& faces)
{
    addPatch(faces);
    addLevelTriangle(faces, 100, 0, 0, 1);
}

// Two faces sharing the edge x = 1, the later one in the list nearer the grid's
// first cells: a wide ball dropped onto the edge meets both at the same time,
// and reaches cells that only the later one reaches.
void sharedEdge(OwnedFaces& faces)
{
    addPatch(faces);
    faces.addTriangle(Triple(1, 0, 0), Triple(1, 0, 1), Triple(2, 0, 0));
    faces.addTriangle(Triple(0, 0, 0), Triple(1, 0, 1), Triple(1, 0, 0));
}

// Four tiles around (1, 0, 1), listed from +x to -x, all within reach of a wide
// ball resting on their common corner, whose reach spans cells that only the
// later ones reach.
void sharedCorner(OwnedFaces& faces)
{
    addPatch(faces);
    constexpr float kTile = 0.5f;
    for (const float x : {1.0f, 0.5f}) {
        for (const float z : {0.5f, 1.0f}) {
            faces.addQuad(Triple(x, 0, z), Triple(x, 0, z + kTile), Triple(x + kTile, 0, z + kTile),
                          Triple(x + kTile, 0, z));
        }
    }
}

void strangeFacesThenAFloor(OwnedFaces& faces)
{
    addPatch(faces);
    faces.addTriangle(Triple(kNaN, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    addLevelTriangle(faces, 1e30f, 0, 1e30f, 1e29f);
    faces.addTriangle(Triple(kInfinity, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    faces.addTriangle(Triple(-3e38f, 0, -3e38f), Triple(-3e38f, 0, 3e38f), Triple(3e38f, 0, -3e38f));
    addLevelTriangle(faces, -1e20f, 1e20f, 0, 1);
    addLevelTriangle(faces, 0, 0, 0, 1);
}

void nothing(OwnedFaces&) {}

void stackedFaces(OwnedFaces& faces)
{
    addPatch(faces);
    addLevelTriangle(faces, 0, 0, 0, 1);
    addLevelTriangle(faces, 0, -0.1f, 0, 1);
}

struct Trap {
    const char* name;
    void (*build)(OwnedFaces&);
    double radius;
    Triple position;
    Triple velocity;
    double remaining;
    std::vector<int> excluded;
    int face;    // the face the brute force meets, or kNone
    int support; // the face it leaves as support, kNone or kSome
    bool lifts;  // whether it lifts the ball
};

std::ostream& operator<<(std::ostream& out, const Trap& trap)
{
    return out << trap.name;
}

const Trap kTraps[] = {
    {"liftBringsALaterFaceIntoReach",
     liftUnderACeiling,
     kWideBall,
     Triple(0.2f, 0.1f, 0.2f),
     Triple(1, 0, 0),
     kFrameTime,
     {},
     kNone,
     kAfterPatch + 1,
     true},
    {"aFaceWiderThanACell",
     wideFace,
     kRadius,
     Triple(0.3f, kR, 0.3f),
     Triple(1, 0, 0),
     kFrameTime,
     {},
     kNone,
     kAfterPatch,
     false},
    {"aFaceWiderThanTheCourseUnderABallOutsideTheGrid",
     giantFace,
     kRadius,
     Triple(-80, kR, 0),
     Triple(1, 0, 0),
     kFrameTime,
     {},
     kNone,
     kAfterPatch,
     false},
    {"aBallLargerThanTheCells",
     patchOnly,
     2.0,
     Triple(-4, 2, 2),
     Triple(0.5f, 0, 0),
     kFrameTime,
     {},
     kNone,
     kSome,
     false},
    {"aFastBallReachingFarCells",
     patchOnly,
     kRadius,
     Triple(-5.9f, kR, 2.1f),
     Triple(60, 0, 0),
     kFrameTime,
     {},
     kNone,
     kSome,
     false},
    {"aProbeThatIsNotANumberReachesEveryFace",
     farFace,
     kRadius,
     Triple(200.2f, 0.01f, 0.2f),
     Triple(kNaN, 0, 0),
     kFrameTime,
     {},
     kNone,
     kNone,
     true},
    {"aProbeAtInfinity",
     patchOnly,
     kRadius,
     Triple(-4, kR, 2),
     Triple(kInfinity, 0, 0),
     kFrameTime,
     {},
     kNone,
     kNone,
     false},
    {"tiesGoToTheEarlierFace",
     sharedEdge,
     kWideBall,
     Triple(1, 1.5f, 0.5f),
     Triple(0, -2, 0),
     0.5,
     {},
     kAfterPatch,
     kNone,
     false},
    {"theLastSupportingFaceWins",
     sharedCorner,
     kWideBall,
     Triple(1, 1, 1),
     Triple(0.4f, 0, 0.3f),
     kFrameTime,
     {},
     kNone,
     kAfterPatch + 7,
     false},
    {"facesWithHugeOrNonFiniteCorners",
     strangeFacesThenAFloor,
     kRadius,
     Triple(0.3f, kR, 0.3f),
     Triple(1, 0, 0),
     kFrameTime,
     {},
     kNone,
     kAfterPatch + 5,
     false},
    {"anEmptyFaceList", nothing, kRadius, Triple(0, kR, 0), Triple(1, -1, 0), kFrameTime, {}, kNone, kNone, false},
    {"theUpperOfTwoStackedFaces",
     stackedFaces,
     kRadius,
     Triple(0.3f, 0.5f, 0.3f),
     Triple(0, -4, 0),
     0.15,
     {},
     kAfterPatch,
     kNone,
     false},
    {"anExcludedFaceIsPassedThrough",
     stackedFaces,
     kRadius,
     Triple(0.3f, 0.5f, 0.3f),
     Triple(0, -4, 0),
     0.15,
     {kAfterPatch},
     kAfterPatch + 1,
     kNone,
     false},
};

class BroadPhaseTrap : public testing::TestWithParam<Trap> {
protected:
    BroadPhaseTrap() { GetParam().build(m_faces); }

    SearchState start() const
    {
        SearchState state;
        state.excluded = GetParam().excluded;
        state.position = GetParam().position;
        state.velocity = GetParam().velocity;
        state.remaining = GetParam().remaining;
        return state;
    }

    Polygon* faceAt(int index) { return index == kNone ? nullptr : m_faces.list()[index]; }

    OwnedFaces m_faces;
};

TEST_P(BroadPhaseTrap, TheGridFindsWhatTheBruteForceFinds)
{
    const Trap& trap = GetParam();
    SideBySide searches(m_faces.list(), trap.radius);
    const auto [indexed, reference] = searches.search(start());
    EXPECT_TRUE(searches.sameSearch(indexed, reference));

    // The case does what it was made for.
    EXPECT_EQ(reference.result, faceAt(trap.face));
    if (trap.support == kSome) {
        EXPECT_NE(reference.support, nullptr);
    } else {
        EXPECT_EQ(reference.support, faceAt(trap.support));
    }
    EXPECT_EQ(!sameBits(reference.position, trap.position), trap.lifts);
}

TEST_P(BroadPhaseTrap, StepsAgreeToTheBit)
{
    const Trap& trap = GetParam();
    SideBySide balls(m_faces.list(), trap.radius);
    balls.place(trap.position, trap.velocity);
    constexpr int kSteps = 40;
    for (int frame = 1; frame <= kSteps; ++frame) {
        bool atRest = false;
        ASSERT_TRUE(balls.step(atRest)) << "frame " << frame;
        if (atRest) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BroadPhaseTrap, testing::ValuesIn(kTraps),
                         [](const testing::TestParamInfo<Trap>& info) { return info.param.name; });

// The lift case tests what it means to: the ceiling is out of the grid's
// reach for the ball before the lift, so only a search that looks again
// after the lift finds it.
TEST(BroadPhase, TheCeilingIsOutOfReachBeforeTheLift)
{
    const Trap& trap = kTraps[0];
    OwnedFaces faces;
    trap.build(faces);
    const FaceGrid grid(faces.list());
    std::vector<int> candidates;
    const Triple probe = trap.position + trap.velocity * static_cast<float>(trap.remaining);
    ASSERT_TRUE(grid.findCandidates(probe, trap.radius, 0, candidates));
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), trap.support), 0);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), trap.support - 1), 1) << "the face that lifts";
}

// A grid built for the faces the list had before is not used for more faces.
TEST(BroadPhase, FacesAddedAfterTheFirstStepAreFound)
{
    OwnedFaces faces;
    addPatch(faces);
    SideBySide balls(faces.list(), kRadius);
    balls.place(Triple(0.3f, 0.5f, 0.3f), Triple(0, -1, 0));
    bool atRest = false;
    ASSERT_TRUE(balls.step(atRest));
    addLevelTriangle(faces, 0, 0, 0, 1);
    for (int frame = 0; frame < 20 && !atRest; ++frame) {
        ASSERT_TRUE(balls.step(atRest));
    }
    EXPECT_GT(balls.position().getY(), 0.0f) << "the ball fell through the added face";
}

// One grid serves any number of motion steps over the same faces.
TEST(BroadPhase, ASharedGridGivesTheSameSteps)
{
    OwnedFaces faces;
    addPatch(faces);
    auto grid = std::make_shared<const FaceGrid>(faces.list());
    Ball ball(Sphere(Triple(-5.7f, 0.3f, 1.1f), kRadius, Color(1, 1, 1)), new Movement(Triple(2, 0, 1), Triple()));
    Physics shared(&ball, &faces.list(), grid);
    SideBySide balls(faces.list(), kRadius);
    balls.place(ball.getCenter(), ball.getVelocity());
    EXPECT_EQ(shared.getFaceIndex(), grid);
    for (int frame = 1; frame <= 60; ++frame) {
        bool atRest = false;
        ASSERT_TRUE(balls.step(atRest));
        EXPECT_EQ(shared.step(), atRest);
        ASSERT_TRUE(sameBits(ball.getCenter(), balls.position())) << "frame " << frame;
    }
    EXPECT_EQ(shared.getFaceIndex(), grid) << "the shared grid was replaced";
}

} // namespace
