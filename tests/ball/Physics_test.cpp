#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/PhysicsWorld.h"
#include "support/Checks.h"

namespace {

constexpr float kTolerance = 1e-5f;
constexpr float kRadius = static_cast<float>(PhysicsWorld::kBallRadius);

// A level face far from the world origin, so that a face-local point never
// falls inside its world corners.
constexpr float kFarX = 100.0f;
constexpr float kFarZ = 100.0f;

std::vector<int> noFaces()
{
    return {};
}

TEST(MotionStep, FreeFlightGainsGravityAfterMoving)
{
    PhysicsWorld world(Triple(0, 10, 0), Triple(1, 0, 0));
    world.addLevelTriangle(kFarX, 0, kFarZ, 1);

    EXPECT_FALSE(world.physics().step());
    EXPECT_THAT(world.ball().getCenter(), TripleNear(Triple(0.05f, 10, 0), kTolerance));
    EXPECT_THAT(world.ball().getVelocity(), TripleNear(Triple(1, -0.15f, 0), kTolerance));

    EXPECT_FALSE(world.physics().step());
    EXPECT_THAT(world.ball().getCenter(), TripleNear(Triple(0.1f, 9.9925f, 0), kTolerance));
    EXPECT_THAT(world.ball().getVelocity(), TripleNear(Triple(1, -0.3f, 0), kTolerance));
}

// Speed 1 loses 0.01 per frame; the frame that leaves 0.3 or less stops the
// ball after moving it once more: 0.05 * (1 + 0.99 + ... + 0.30) = 2.3075.
TEST(MotionStep, RollingOnALevelFaceComesToRest)
{
    PhysicsWorld world(Triple(kFarX + 1, kRadius, kFarZ + 1), Triple(1, 0, 0));
    world.addLevelTriangle(kFarX, 0, kFarZ, 20);

    EXPECT_EQ(world.runUntilRest(200), 71);
    EXPECT_TRUE(world.cameToRest());
    EXPECT_THAT(world.ball().getCenter(), TripleNear(Triple(kFarX + 1 + 2.3075f, kRadius, kFarZ + 1), 1e-4f));
    const Triple velocity = world.ball().getVelocity();
    EXPECT_EQ(velocity.length(), 0.0f);
}

struct StopCase {
    const char* name;
    float speed;
    bool stops;
    float speedAfter;
};

void PrintTo(const StopCase& c, std::ostream* out)
{
    *out << c.name;
}

class StopThreshold : public testing::TestWithParam<StopCase> {};

TEST_P(StopThreshold, ASupportedBallBelowRestSpeedStops)
{
    const StopCase& c = GetParam();
    PhysicsWorld world(Triple(kFarX + 1, kRadius, kFarZ + 1), Triple(c.speed, 0, 0));
    world.addLevelTriangle(kFarX, 0, kFarZ, 20);

    EXPECT_EQ(world.physics().step(), c.stops);
    EXPECT_THAT(world.ball().getVelocity(), TripleNear(Triple(c.speedAfter, 0, 0), kTolerance));
    EXPECT_THAT(world.ball().getCenter(),
                TripleNear(Triple(kFarX + 1 + c.speed * 0.05f, kRadius, kFarZ + 1), kTolerance));
}

INSTANTIATE_TEST_SUITE_P(Speeds, StopThreshold,
                         testing::Values(StopCase{"justBelow", 0.305f, true, 0.0f},
                                         StopCase{"justAbove", 0.32f, false, 0.31f}),
                         CaseName());

// A triangle's corners, its front the side from which they run counter-clockwise.
struct Corners {
    Triple a, b, c;
};

struct BounceCase {
    const char* name;
    Corners face;
    Triple velocity;
    Triple expected;
};

void PrintTo(const BounceCase& c, std::ostream* out)
{
    *out << c.name;
}

class Bounce : public testing::TestWithParam<BounceCase> {};

TEST_P(Bounce, ReflectsAndDampsTheWholeVelocity)
{
    const BounceCase& c = GetParam();
    PhysicsWorld world{Triple(), Triple()};
    Polygon* face = world.addTriangle(c.face.a, c.face.b, c.face.c);
    Triple contact(1, 2, 3);
    Triple velocity = c.velocity;

    EXPECT_THAT(world.physics().bounce(face, contact, velocity), TripleNear(c.expected, kTolerance));
    EXPECT_THAT(velocity, TripleEq(c.velocity));
    EXPECT_THAT(contact, TripleEq(Triple(1, 2, 3)));
}

// A level face at the origin, front up, and an upright one at x = 5 facing -x.
const Corners kFloor{Triple(0, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0)};
const Corners kWallFacingMinusX{Triple(5, 0, 0), Triple(5, 0, 4), Triple(5, 1, 0)};

INSTANTIATE_TEST_SUITE_P(Speeds, Bounce,
                         testing::Values(
                             // Mirror image of speed sqrt(5): at least 0.8, so 70 % of it is kept.
                             BounceCase{"fast", kFloor, Triple(1, -2, 0), Triple(0.7f, 1.4f, 0)},
                             // Speed about 0.58: halved.
                             BounceCase{"slow", kFloor, Triple(0.3f, -0.5f, 0), Triple(0.15f, 0.25f, 0)},
                             // Speed about 0.22: nothing left.
                             BounceCase{"dead", kFloor, Triple(0.1f, -0.2f, 0), Triple(0, 0, 0)},
                             // A wall reverses only the part of the velocity across it, in its own tilted frame.
                             BounceCase{"wall", kWallFacingMinusX, Triple(2, 0, 1), Triple(-1.4f, 0, 0.7f)}),
                         CaseName());

struct SlopeCase {
    const char* name;
    float angle; // tilt about z; the downhill side is +x for a positive angle
    bool atRest;
};

void PrintTo(const SlopeCase& c, std::ostream* out)
{
    *out << c.name;
}

class SlopePull : public testing::TestWithParam<SlopeCase> {};

// The pull is the horizontal part of the normal (sin, cos, 0) times 3, whole in
// every frame; a pull below the rest speed leaves the ball lying.
TEST_P(SlopePull, ASupportedBallIsPulledDownhill)
{
    const SlopeCase& c = GetParam();
    const Triple origin(kFarX, 0, kFarZ);
    const Triple downhill(std::cos(c.angle), -std::sin(c.angle), 0);
    const Triple across(0, 0, 1);
    const Triple normal(std::sin(c.angle), std::cos(c.angle), 0);
    const Triple center = origin + downhill * 3 + across * 3 + normal * kRadius;
    PhysicsWorld world(center, Triple());
    world.addTriangle(origin, origin + across * 10, origin + downhill * 10);

    EXPECT_EQ(world.physics().step(), c.atRest);
    const float pull = c.atRest ? 0.0f : 3 * std::sin(c.angle);
    EXPECT_THAT(world.ball().getVelocity(), TripleNear(Triple(pull, 0, 0), kTolerance));
    EXPECT_THAT(world.ball().getCenter(), TripleEq(center));
}

INSTANTIATE_TEST_SUITE_P(Tilts, SlopePull,
                         testing::Values(SlopeCase{"level", 0.0f, true}, SlopeCase{"gentle", 0.02f, true},
                                         SlopeCase{"steepTowardPlusX", 0.2f, false},
                                         SlopeCase{"steepTowardMinusX", -0.2f, false}),
                         CaseName());

// The wall is met after 0.01, the floor 0.02 later with the wall's bounce
// (-2.8, -2.8, 0); the last 0.02 is flown with (-1.96, 1.96, 0), then gravity.
TEST(MotionStep, WallThenFloorInOrderOfTime)
{
    PhysicsWorld world(Triple(104.91f, 0.146f, 105), Triple(4, -4, 0));
    world.addLevelTriangle(kFarX, 0, kFarZ, 20);
    world.addQuad(Triple(105, -1, 95), Triple(105, -1, 115), Triple(105, 2, 115), Triple(105, 2, 95));

    EXPECT_FALSE(world.physics().step());
    EXPECT_THAT(world.ball().getCenter(), TripleNear(Triple(104.8548f, 0.0892f, 105), 1e-4f));
    EXPECT_THAT(world.ball().getVelocity(), TripleNear(Triple(-1.96f, 1.81f, 0), 1e-4f));
}

const Triple kFarCorner(kFarX, 0, kFarZ);
const Triple kNearCorner(0, 0, 0);
constexpr double kFrameTime = 0.05;

// A ball over a level face and what the search for its first contact finds.
// Made by ballAbove and changed by the builders below it, so that each table
// row names what it sets.
struct ContactCase {
    const char* name;
    // The face: its right-angle corner, front up, and the length of its legs.
    Triple faceCorner = kFarCorner;
    float faceSize = 10;
    // The ball: its place over the face from that corner, the height of its
    // lowest point above the face (negative when sunk), its velocity and the
    // time left in the frame.
    float offsetX = 1;
    float offsetZ = 1;
    float height = 0;
    Triple velocity;
    double remaining = kFrameTime;
    // What is found: whether the face is met, the time left then, the rise of
    // the contact position over the ball's centre, whether the face supports
    // the ball, and the rise of the ball's centre.
    bool meets = false;
    double remainingAfter = kFrameTime;
    float contactRise = 0;
    bool supported = false;
    float lift = 0;

    ContactCase onFace(Triple corner, float size) const
    {
        ContactCase c = *this;
        c.faceCorner = corner;
        c.faceSize = size;
        return c;
    }

    ContactCase at(float x, float z) const
    {
        ContactCase c = *this;
        c.offsetX = x;
        c.offsetZ = z;
        return c;
    }

    ContactCase meetsIt(double timeLeft, float rise) const
    {
        ContactCase c = *this;
        c.meets = true;
        c.remainingAfter = timeLeft;
        c.contactRise = rise;
        return c;
    }

    ContactCase supportedByIt() const
    {
        ContactCase c = *this;
        c.supported = true;
        return c;
    }

    ContactCase liftedBy(float rise) const
    {
        ContactCase c = *this;
        c.lift = rise;
        return c;
    }
};

// A ball height above the far face, moving with velocity, that meets nothing
// unless a builder says otherwise.
ContactCase ballAbove(const char* name, float height, Triple velocity, double remaining = kFrameTime)
{
    ContactCase c;
    c.name = name;
    c.height = height;
    c.velocity = velocity;
    c.remaining = remaining;
    c.remainingAfter = remaining;
    return c;
}

void PrintTo(const ContactCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstContact : public testing::TestWithParam<ContactCase> {};

TEST_P(FirstContact, FindsTheFaceTheTimeAndTheSupport)
{
    const ContactCase& c = GetParam();
    const Triple center = c.faceCorner + Triple(c.offsetX, kRadius + c.height, c.offsetZ);
    PhysicsWorld world(center, c.velocity);
    world.addLevelTriangle(-50, 0, -50, 1);
    Polygon* face = world.addLevelTriangle(c.faceCorner.getX(), c.faceCorner.getY(), c.faceCorner.getZ(), c.faceSize);

    std::vector<int> excluded;
    Polygon* support = nullptr;
    Triple position = center;
    Triple velocity = c.velocity;
    Triple contact;
    double remaining = c.remaining;
    Polygon* met = world.physics().findFirstContact(excluded, support, position, velocity, contact, remaining);

    EXPECT_EQ(met, c.meets ? face : nullptr);
    EXPECT_EQ(excluded, c.meets ? std::vector<int>{1} : noFaces());
    EXPECT_NEAR(remaining, c.remainingAfter, 1e-7);
    EXPECT_EQ(support, c.supported ? face : nullptr);
    EXPECT_THAT(position, TripleNear(center + Triple(0, c.lift, 0), 1e-6f));
    EXPECT_THAT(velocity, TripleEq(c.velocity));
    if (c.meets) {
        EXPECT_THAT(contact, TripleNear(center + Triple(0, c.contactRise, 0), 1e-6f));
    }
}

const Triple kDown(0, -2, 0);
const Triple kSlowDown(0, -1, 0);
const Triple kAlong(1, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstContact,
    testing::Values(
        ballAbove("fallsShort", 0.5f, kDown), ballAbove("meetsMidway", 0.5f, kDown, 0.5).meetsIt(0.25, -0.5f),
        ballAbove("meetsAsTimeRunsOut", 0.5f, kDown, 0.25).meetsIt(0.0, -0.5f),
        // The float time 0.05 lies just after the double 0.05 left in the frame.
        ballAbove("touchesJustAfterTheFrame", 0.05f, kSlowDown),
        ballAbove("undersideNeverMet", -0.6f, Triple(0, 2, 0), 1.0),
        ballAbove("sunkAndSlidingIsSupported", -0.0005f, kAlong).supportedByIt(),
        ballAbove("slidingPastTheEdgeIsSupported", 0, kAlong).onFace(kFarCorner, 1).at(0.8f, 0.8f).supportedByIt(),
        ballAbove("liftedIsNotSupported", -0.0005f, kAlong).onFace(kNearCorner, 10).liftedBy(0.0005f),
        ballAbove("sunkMeetsInThePast", -0.005f, kSlowDown).meetsIt(0.055, 0.005f),
        ballAbove("barelySunkMeetsNow", -0.0005f, kSlowDown).meetsIt(kFrameTime, 0),
        ballAbove("sunkTooDeep", -0.02f, kSlowDown)),
    CaseName());

TEST(NoContact, NothingToMeetChangesNothing)
{
    PhysicsWorld world(Triple(kFarX + 1, 0.55f, kFarZ + 1), kDown);
    for (bool everyFaceExcluded : {false, true}) {
        std::vector<int> excluded;
        if (everyFaceExcluded) {
            world.addLevelTriangle(kFarX, 0, kFarZ, 10);
            excluded = {0};
        }
        Polygon* support = nullptr;
        Triple position = world.ball().getCenter();
        Triple velocity = kDown;
        Triple contact;
        double remaining = 1.0;
        const std::vector<int> before = excluded;

        EXPECT_EQ(world.physics().findFirstContact(excluded, support, position, velocity, contact, remaining), nullptr);
        EXPECT_EQ(remaining, 1.0);
        EXPECT_EQ(excluded, before);
        EXPECT_EQ(support, nullptr);
    }
}

// Two overlapping level faces whose frames are plain shifts, so a ball over
// both meets them at exactly the same time and lies on both alike.
class TwoFaces : public testing::Test {
protected:
    Polygon* call(PhysicsWorld& world, Polygon*& support)
    {
        std::vector<int> excluded;
        Triple position = world.ball().getCenter();
        Triple velocity = world.ball().getVelocity();
        Triple contact;
        double remaining = 0.5;
        return world.physics().findFirstContact(excluded, support, position, velocity, contact, remaining);
    }

    static void addFaces(PhysicsWorld& world)
    {
        world.addLevelTriangle(kFarX, 0, kFarZ, 10);
        world.addLevelTriangle(kFarX + 4, 0, kFarZ, 10);
    }
};

TEST_F(TwoFaces, ATieGoesToTheEarlierFace)
{
    PhysicsWorld world(Triple(kFarX + 5, 0.55f, kFarZ + 1), kDown);
    addFaces(world);
    for (int round = 0; round < 2; ++round) {
        Polygon* support = nullptr;
        EXPECT_EQ(call(world, support), world.faces()[0]) << round;
        std::swap(world.faces()[0], world.faces()[1]);
    }
}

TEST_F(TwoFaces, TheLastSupportingFaceWins)
{
    PhysicsWorld world(Triple(kFarX + 5, kRadius, kFarZ + 1), kAlong);
    addFaces(world);
    for (int round = 0; round < 2; ++round) {
        Polygon* support = nullptr;
        EXPECT_EQ(call(world, support), nullptr) << round;
        EXPECT_EQ(support, world.faces()[1]) << round;
        std::swap(world.faces()[0], world.faces()[1]);
    }
}

struct InsideCase {
    const char* name;
    Triple point;
    bool inside;
};

void PrintTo(const InsideCase& c, std::ostream* out)
{
    *out << c.name;
}

class PointInTriangle : public testing::TestWithParam<InsideCase> {};

TEST_P(PointInTriangle, AngleSumIsAFullTurnInside)
{
    const InsideCase& c = GetParam();
    PhysicsWorld world{Triple(), Triple()};
    const Polygon* face = world.addTriangle(Triple(0, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    EXPECT_EQ(world.physics().pointInTriangle(c.point, face), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Points, PointInTriangle,
                         testing::Values(InsideCase{"centroid", Triple(1.0f / 3, 0, 1.0f / 3), true},
                                         InsideCase{"longEdgeMidpoint", Triple(0.5f, 0, 0.5f), true},
                                         InsideCase{"shortEdgeMidpoint", Triple(0, 0, 0.5f), true},
                                         InsideCase{"corner", Triple(1, 0, 0), false},
                                         InsideCase{"outsideInThePlane", Triple(1, 0, 1), false},
                                         InsideCase{"aboveTheCentroid", Triple(1.0f / 3, 1, 1.0f / 3), false}),
                         CaseName());

struct OverlapCase {
    const char* name;
    float distance;
    double radiusA, radiusB;
    bool overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* out)
{
    *out << c.name;
}

class SpheresOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(SpheresOverlap, TouchingCounts)
{
    const OverlapCase& c = GetParam();
    PhysicsWorld world{Triple(), Triple()};
    const Sphere a(Triple(1, 2, 3), c.radiusA, Color(0, 0, 0));
    const Sphere b(Triple(1, 2, 3 + c.distance), c.radiusB, Color(0, 0, 0));
    EXPECT_EQ(world.physics().spheresOverlap(&a, &b), c.overlap);
    EXPECT_EQ(world.physics().spheresOverlap(&b, &a), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SpheresOverlap,
                         testing::Values(OverlapCase{"touching", 2.0f, 1.0, 1.0, true},
                                         OverlapCase{"apart", 2.01f, 1.0, 1.0, false},
                                         OverlapCase{"inside", 0.5f, 3.0, 1.0, true},
                                         OverlapCase{"pointsOnOnePlace", 0.0f, 0.0, 0.0, true}),
                         CaseName());

} // namespace
