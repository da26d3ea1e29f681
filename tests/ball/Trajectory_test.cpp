#include <cmath>

#include <gtest/gtest.h>

#include "support/PhysicsWorld.h"
#include "play/CourseRules.h"
#include "support/Checks.h"

namespace {

constexpr float kRadius = static_cast<float>(PhysicsWorld::kBallRadius);
// Where the camera gives a falling ball up.
constexpr float kFallHeight = static_cast<float>(CourseRules::kFallHeight);
constexpr int kMaxFrames = 1000;

// A green of 1 x 1 tiles at height 0, 10 long in x and 4 wide in z, with
// walls 0.3 high around it, facing inward.
void walledGreen(PhysicsWorld& world)
{
    constexpr float x1 = 10;
    constexpr float z1 = 4;
    constexpr float low = -0.1f;
    constexpr float high = 0.3f;
    world.addGreen(0, 0, 10, 4, 0, 1);
    world.addQuad(Triple(x1, low, 0), Triple(x1, low, z1), Triple(x1, high, z1), Triple(x1, high, 0));
    world.addQuad(Triple(0, low, z1), Triple(0, low, 0), Triple(0, high, 0), Triple(0, high, z1));
    world.addQuad(Triple(0, low, 0), Triple(x1, low, 0), Triple(x1, high, 0), Triple(0, high, 0));
    world.addQuad(Triple(x1, low, z1), Triple(0, low, z1), Triple(0, high, z1), Triple(x1, high, z1));
}

// A 4 x 4 green with open edges.
void openGreen(PhysicsWorld& world)
{
    world.addGreen(0, 0, 4, 4, 0, 1);
}

// Speed 2 from x = 1 toward the open edge at x = 4: the tiles by the edge hold
// the ball for 37 frames, while it is within their bounding spheres (up to
// x = 4.37), and friction leaves it 2 - 37 * 0.01 = 1.63. Then it flies: its k-th
// free frame drops it 0.05 * 0.15 * (k - 1), and after the 38th its centre,
// 0.05 up at the edge, is below the fall height (0.0075 * 38 * 37 / 2 = 5.27).
constexpr int kFramesHeldByTheEdge = 37;
constexpr int kFramesFalling = 38;

// A ramp falling from height 0.6 at x = 0 to 0 at x = 4, then a level green to x = 8.
constexpr float kRampTop = 0.6f;
constexpr float kRampLength = 4.0f;

void rampAndGreen(PhysicsWorld& world)
{
    for (int strip = 0; strip < 4; ++strip) {
        const float z = static_cast<float>(strip);
        world.addQuad(Triple(0, kRampTop, z), Triple(0, kRampTop, z + 1), Triple(kRampLength, 0, z + 1),
                      Triple(kRampLength, 0, z));
    }
    world.addGreen(kRampLength, 0, 4, 4, 0, 1);
}

// A 6 x 6 green of unit tiles with one bump 0.04 high at the grid point (3, 3).
void bumpyPatch(PhysicsWorld& world)
{
    constexpr int kSide = 6;
    constexpr int kBump = 3;
    constexpr float kBumpHeight = 0.04f;
    const auto height = [](int i, int j) { return i == kBump && j == kBump ? kBumpHeight : 0.0f; };
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            const float x = static_cast<float>(i);
            const float z = static_cast<float>(j);
            world.addQuad(Triple(x, height(i, j), z), Triple(x, height(i, j + 1), z + 1),
                          Triple(x + 1, height(i + 1, j + 1), z + 1), Triple(x + 1, height(i + 1, j), z));
        }
    }
}

// One large level face and nothing else within reach.
void loneFace(PhysicsWorld& world)
{
    world.addLevelTriangle(100, 0, 100, 20);
}

Triple rampNormal()
{
    const float slant = std::sqrt(kRampLength * kRampLength + kRampTop * kRampTop);
    return Triple(kRampTop / slant, kRampLength / slant, 0);
}

Triple rampDownhill()
{
    const Triple n = rampNormal();
    return Triple(n.getY(), -n.getX(), 0);
}

struct TrajectoryCase {
    const char* name;
    void (*build)(PhysicsWorld&);
    Triple start;
    Triple velocity;
    int lastFrame; // the frame that brings the ball to rest or below the fall height
    bool comesToRest;
    Triple end;
    Triple endVelocity;
};

void PrintTo(const TrajectoryCase& c, std::ostream* out)
{
    *out << c.name;
}

class Trajectory : public testing::TestWithParam<TrajectoryCase> {};

TEST_P(Trajectory, EndsWhereAndWhenExpected)
{
    const TrajectoryCase& c = GetParam();
    PhysicsWorld world(c.start, c.velocity);
    c.build(world);

    EXPECT_EQ(world.runUntilRest(kMaxFrames, kFallHeight), c.lastFrame);
    EXPECT_EQ(world.cameToRest(), c.comesToRest);
    EXPECT_THAT(world.ball().getCenter(), TripleNear(c.end, 1e-3f));
    EXPECT_THAT(world.ball().getVelocity(), TripleNear(c.endVelocity, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Courses, Trajectory,
                         testing::Values(
                             // Speed 3 toward the far wall, its surface 7.95 away: the 59th frame, at
                             // 0.05 * (3 - 0.01 * (k - 1)) a frame, meets it, with 2.42 of speed sent back
                             // as 0.7 * 2.42 = 1.694; friction takes 0.01 a frame, and after 139 more
                             // frames it is below the rest speed 0.3, near the start.
                             TrajectoryCase{"offTheFarWallAndBack", walledGreen, Triple(2, kRadius, 2), Triple(3, 0, 0),
                                            59 + 139, true, Triple(3.0105f, kRadius, 2), Triple()},
                             // Struck down the ramp, it hops: the pull sends it on horizontally, off
                             // the slope, and each landing halves its speed. From the 7th frame, at
                             // x = 0.78, it hops in a cycle of 3 frames that gains 0.0433 in x; 74 of
                             // them bring it to x = 3.985, and 3 more frames carry it past the foot
                             // (x = 4), land it on the level green and stop it there.
                             TrajectoryCase{"downTheRamp", rampAndGreen,
                                            Triple(0.5f, kRampTop*(1 - 0.5f / kRampLength), 2) + rampNormal() * kRadius,
                                            rampDownhill(), 7 + 74 * 3 + 3, true, Triple(4.0297f, kRadius, 2),
                                            Triple()},
                             // Speed 2 toward an open edge: rolls past the edge while the last
                             // faces' bounding spheres still reach it, then flies and falls.
                             TrajectoryCase{"offTheEdge", openGreen, Triple(1, kRadius, 2), Triple(2, 0, 0),
                                            kFramesHeldByTheEdge + kFramesFalling, false, Triple(7.464f, -5.2225f, 2),
                                            Triple(1.63f, -5.7f, 0)},
                             // Up the side of the bump, it ends touching one of its faces and sunk a
                             // little into the next: each frame it meets the first again, the bounce
                             // leaves nothing and gravity brings back the same velocity. A frame that
                             // changes nothing is the ball at rest. It rolls 10 frames to the bump,
                             // hops up its side for 16, each landing keeping 70 % of the speed (half
                             // below 0.8), and the 27th frame is the first to change nothing.
                             TrajectoryCase{"pinnedOnABump", bumpyPatch, Triple(1, kRadius, 1.3f), Triple(2, 0, 1.5f),
                                            10 + 16 + 1, true, Triple(2.532749f, 0.067844f, 2.445121f), Triple()},
                             // Landing too slowly to bounce, on a face with no neighbour to support
                             // it; the same frame would repeat for ever if it did not count as rest.
                             // One frame falls (0.01 up, it is not yet held), one lands and one changes nothing.
                             TrajectoryCase{"droppedOntoALoneFace", loneFace, Triple(101, kRadius + 0.01f, 101),
                                            Triple(0, -0.1f, 0), 1 + 1 + 1, true, Triple(101, kRadius, 101), Triple()}),
                         CaseName());

// A ball that leaves every face keeps falling with growing speed.
TEST(Falling, GainsSpeedEveryFrame)
{
    PhysicsWorld world(Triple(1, kRadius, 2), Triple(2, 0, 0));
    openGreen(world);
    ASSERT_EQ(world.runUntilRest(kMaxFrames, kFallHeight), kFramesHeldByTheEdge + kFramesFalling);
    for (int frame = 0; frame < 10; ++frame) {
        const float before = world.ball().getVelocity().getY();
        EXPECT_FALSE(world.physics().step());
        EXPECT_NEAR(world.ball().getVelocity().getY(), before - 0.15f, 1e-5f);
    }
}

} // namespace
