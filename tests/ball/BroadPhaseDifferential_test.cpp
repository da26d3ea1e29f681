// The contact search and the motion step through the face grid against the
// brute force, on random searches and whole random strokes over the bundled
// courses, random triangle soups and a large bumpy floor: every result must
// agree to the bit, after every search and every step.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ball/SideBySide.h"
#include "play/CourseRules.h"
#include "play/StartSettings.h"
#include "support/BundledFaces.h"
#include "support/OwnedFaces.h"

namespace {

constexpr double kBallRadius = StartSettings::kDefaultRadius;
constexpr double kFrameTime = 0.05;
constexpr float kTwoPi = 6.2831853f;
constexpr int kMaxFrames = 1500;
// Speeds of a stroke along the green, and of a ball thrown anywhere.
constexpr float kMaxStrokeSpeed = 6.0f;
constexpr float kMaxThrowSpeed = 40.0f;
// How high, over its radius, a ball starts above a face.
constexpr float kMaxClearance = 0.5f;
constexpr int kMaxExcluded = 3;

enum class Starts { FromTheTee, OnTheFloor, Anywhere };

struct World {
    const char* name;
    void (*build)(OwnedFaces&);
    double radius;
    Starts starts;
    int searches;
    int strokes;
    bool lifts; // whether random searches lift a sunk ball now and then
    unsigned seed;
};

std::ostream& operator<<(std::ostream& out, const World& world)
{
    return out << world.name;
}

using BundledFaces::bridge;
using BundledFaces::classic;
using BundledFaces::mesa;
using BundledFaces::valley;
// Small faces among faces of every size up to the whole world's: the large
// ones are listed on the grid's coarser levels.
void mixedSizes(OwnedFaces& faces)
{
    addTriangleSoup(faces, 3000, Triple(), Triple(20, 2, 20), 0.3f, 14);
    for (const float size : {1.5f, 4.0f, 12.0f, 40.0f}) {
        addTriangleSoup(faces, 60, Triple(), Triple(20, 2, 20), size, 15);
    }
    addTriangleSoup(faces, 1000, Triple(), Triple(20, 2, 20), 0.3f, 16);
}
void soup(OwnedFaces& faces)
{
    addTriangleSoup(faces, 10000, Triple(), Triple(30, 30, 30), 1.0f, 11);
}
// Crowded round the world's origin in a flat layer, where a ball's foot point
// in a face's local frame can lie inside the face's world corners: sunk balls
// get lifted.
void crowdedSoup(OwnedFaces& faces)
{
    addTriangleSoup(faces, 2000, Triple(-1.5f, -0.3f, -1.5f), Triple(1.5f, 0.3f, 1.5f), 0.6f, 12);
}
void sparseSoup(OwnedFaces& faces)
{
    addTriangleSoup(faces, 2000, Triple(), Triple(10, 10, 10), 0.5f, 13);
}
void largeFloor(OwnedFaces& faces)
{
    addBumpyFloor(faces, 20000);
}

const World kWorlds[] = {
    {"classic", classic, kBallRadius, Starts::FromTheTee, 20000, 1500, true, 1},
    {"mesa", mesa, kBallRadius, Starts::FromTheTee, 20000, 1500, true, 2},
    {"bridge", bridge, kBallRadius, Starts::FromTheTee, 20000, 1500, true, 7},
    {"valley", valley, kBallRadius, Starts::FromTheTee, 20000, 1500, true, 8},
    {"mixedSizes", mixedSizes, kBallRadius, Starts::Anywhere, 20000, 400, true, 9},
    {"triangleSoup", soup, kBallRadius, Starts::Anywhere, 20000, 300, false, 3},
    {"crowdedSoup", crowdedSoup, kBallRadius, Starts::Anywhere, 20000, 400, true, 4},
    {"ballLargerThanTheCells", sparseSoup, 1.5, Starts::Anywhere, 5000, 200, false, 5},
    {"largeBumpyFloor", largeFloor, kBallRadius, Starts::OnTheFloor, 10000, 200, true, 6},
};

// Random balls near the faces of a world, and random contact searches.
class RandomBalls {
public:
    RandomBalls(const std::vector<Polygon*>& faces, double radius, unsigned seed)
        : m_faces(faces), m_radius(static_cast<float>(radius)), m_random(seed)
    {
        for (const Polygon* face : faces) {
            for (const Triple& corner : face->getVertices()) {
                include(corner);
            }
        }
    }

    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    int anyFace() { return std::uniform_int_distribution<int>(0, static_cast<int>(m_faces.size()) - 1)(m_random); }

    Triple direction()
    {
        const float angle = uniform(0.0f, kTwoPi);
        const float y = uniform(-1.0f, 1.0f);
        const float across = std::sqrt(1.0f - y * y);
        return Triple(across * std::cos(angle), y, across * std::sin(angle));
    }

    Triple level(float speed)
    {
        const float angle = uniform(0.0f, kTwoPi);
        return Triple(std::cos(angle), 0.0f, std::sin(angle)) * speed;
    }

    // On a random point of the face: resting on it, sunk into it or a little above it.
    Triple nearFace(int face)
    {
        const Polygon::Corners& corners = m_faces[face]->getVertices();
        float u = uniform(0.0f, 1.0f);
        float v = uniform(0.0f, 1.0f);
        if (u + v > 1.0f) {
            u = 1.0f - u;
            v = 1.0f - v;
        }
        const Triple point = corners[0] + (corners[1] - corners[0]) * u + (corners[2] - corners[0]) * v;
        const int kind = std::uniform_int_distribution<int>(0, 2)(m_random);
        const float height = kind == 0   ? m_radius
                             : kind == 1 ? m_radius * uniform(0.0f, 1.0f)
                                         : m_radius + uniform(0.0f, kMaxClearance);
        return point + m_faces[face]->getNormal() * height;
    }

    // Along the face, toward it, or any way and fast.
    Triple velocityNear(int face)
    {
        const Triple normal = m_faces[face]->getNormal();
        const int kind = std::uniform_int_distribution<int>(0, 2)(m_random);
        if (kind == 0) {
            const Triple d = direction();
            return (d - normal * normal.dot(d)) * uniform(0.0f, kMaxStrokeSpeed);
        }
        if (kind == 1) {
            return normal * -uniform(0.0f, kMaxStrokeSpeed) + direction() * uniform(0.0f, 0.1f);
        }
        return direction() * uniform(0.0f, kMaxThrowSpeed);
    }

    Triple anywhere()
    {
        return Triple(uniform(m_low.getX(), m_high.getX()), uniform(m_low.getY(), m_high.getY()),
                      uniform(m_low.getZ(), m_high.getZ()));
    }

    SearchState search()
    {
        SearchState state;
        const int face = anyFace();
        state.position = chance(0.8) ? nearFace(face) : anywhere();
        state.velocity = velocityNear(face);
        state.remaining = chance(0.3) ? kFrameTime : uniform(0.0f, static_cast<float>(kFrameTime));
        const int excluded = std::uniform_int_distribution<int>(0, kMaxExcluded)(m_random);
        for (int i = 0; i < excluded; ++i) {
            state.excluded.push_back(chance(0.5) ? face : anyFace());
        }
        return state;
    }

private:
    void include(const Triple& p)
    {
        if (!std::isfinite(p.getX()) || !std::isfinite(p.getY()) || !std::isfinite(p.getZ())) {
            return;
        }
        m_low = m_empty ? p
                        : Triple(std::min(m_low.getX(), p.getX()), std::min(m_low.getY(), p.getY()),
                                 std::min(m_low.getZ(), p.getZ()));
        m_high = m_empty ? p
                         : Triple(std::max(m_high.getX(), p.getX()), std::max(m_high.getY(), p.getY()),
                                  std::max(m_high.getZ(), p.getZ()));
        m_empty = false;
    }

    const std::vector<Polygon*>& m_faces;
    float m_radius;
    std::mt19937 m_random;
    bool m_empty = true;
    Triple m_low;
    Triple m_high;
};

// The faces of a world, built as they are constructed.
struct WorldFaces : OwnedFaces {
    explicit WorldFaces(const World& world) { world.build(*this); }
};

class Differential : public testing::TestWithParam<World> {
protected:
    Differential() : m_faces(GetParam()), m_random(m_faces.list(), GetParam().radius, GetParam().seed) {}

    // Where the next stroke starts and how fast: from the tee or from where the
    // last one came to rest on a bundled course, on the floor, or anywhere.
    void nextStroke(bool lastCameToRest, const Triple& last, Triple& position, Triple& velocity)
    {
        const float radius = static_cast<float>(GetParam().radius);
        switch (GetParam().starts) {
        case Starts::FromTheTee:
            position = lastCameToRest ? last : CourseRules::kDefaultResetPosition;
            velocity = m_random.level(m_random.uniform(0.3f, kMaxStrokeSpeed));
            break;
        case Starts::OnTheFloor: {
            const Triple spot = m_random.anywhere();
            position = Triple(spot.getX(), radius, spot.getZ());
            velocity = m_random.level(m_random.uniform(0.3f, kMaxStrokeSpeed));
            break;
        }
        case Starts::Anywhere: {
            const int face = m_random.anyFace();
            position = m_random.chance(0.5) ? m_random.nearFace(face) : m_random.anywhere();
            velocity = m_random.velocityNear(face);
            break;
        }
        }
        // Now and then a lob, or a ball thrown down.
        if (m_random.chance(0.25)) {
            velocity[1] = m_random.uniform(-1.0f, 3.0f);
        }
    }

    WorldFaces m_faces;
    RandomBalls m_random;
};

TEST_P(Differential, RandomSearchesAgree)
{
    const World& world = GetParam();
    SideBySide searches(m_faces.list(), world.radius);
    int contacts = 0;
    int supports = 0;
    int lifts = 0;
    for (int i = 0; i < world.searches; ++i) {
        const SearchState start = m_random.search();
        const auto [indexed, reference] = searches.search(start);
        ASSERT_TRUE(searches.sameSearch(indexed, reference))
            << "search " << i << " from " << exactly(start.position) << " with " << exactly(start.velocity);
        contacts += reference.result != nullptr ? 1 : 0;
        supports += reference.support != nullptr ? 1 : 0;
        lifts += sameBits(reference.position, start.position) ? 0 : 1;
    }
    EXPECT_GT(contacts, 0);
    EXPECT_GT(supports, 0);
    if (world.lifts) {
        EXPECT_GT(lifts, 0);
    }
}

TEST_P(Differential, RandomStrokesAgreeAfterEveryStep)
{
    const World& world = GetParam();
    SideBySide balls(m_faces.list(), world.radius);
    int rests = 0;
    bool cameToRest = false;
    for (int stroke = 0; stroke < world.strokes; ++stroke) {
        Triple position;
        Triple velocity;
        nextStroke(cameToRest, balls.position(), position, velocity);
        balls.place(position, velocity);
        cameToRest = false;
        for (int frame = 1; frame <= kMaxFrames && !cameToRest; ++frame) {
            ASSERT_TRUE(balls.step(cameToRest)) << "stroke " << stroke << " frame " << frame << " from "
                                                << exactly(position) << " with " << exactly(velocity);
            if (CourseRules::hasFallen(balls.position())) {
                break;
            }
        }
        rests += cameToRest ? 1 : 0;
    }
    if (world.starts != Starts::Anywhere) {
        EXPECT_GT(rests, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, Differential, testing::ValuesIn(kWorlds),
                         [](const testing::TestParamInfo<World>& info) { return info.param.name; });

} // namespace
