#include "ball/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ball/Ball.h"
#include "ball/PhysicsConstants.h"
#include "course/FaceGrid.h"
#include "course/Polygon.h"
#include "geometry/Angles.h"

namespace {

using namespace PhysicsConstants;

constexpr int kNoFace = -1;
// Enough for every contact of an ordinary frame, so the list rarely has to grow.
constexpr std::size_t kUsualContacts = 16;
// Enough for the faces near the ball on an ordinary course.
constexpr std::size_t kUsualCandidates = 256;

const Triple kGravityVector(0.0f, static_cast<float>(-kGravity), 0.0f);
const Color kProbeColor(0.0, 0.0, 0.0);

bool contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

float angleBetween(const Triple& a, const Triple& b)
{
    return static_cast<float>(std::acos(static_cast<double>(a.dot(b))));
}

} // namespace

Physics::Physics(Ball* ball, std::vector<Polygon*>* faces, Search search)
    : m_ball(ball), m_faces(faces), m_search(search)
{
    m_excluded.reserve(kUsualContacts);
    m_candidates.reserve(kUsualCandidates);
}

Physics::Physics(Ball* ball, std::vector<Polygon*>* faces, std::shared_ptr<const FaceGrid> index) : Physics(ball, faces)
{
    m_index = std::move(index);
}

bool Physics::step()
{
    const Triple startPosition = m_ball->getCenter();
    const Triple startVelocity = m_ball->getVelocity();
    double remaining = kTimeSlice;
    Triple position = startPosition;
    Triple velocity = startVelocity;
    Triple contactPosition;
    m_excluded.clear();
    Polygon* support = nullptr;
    bool flying = false;

    // Each face is met at most once per step, so this ends after one free piece
    // or once every face has been met.
    while (remaining > 0) {
        Polygon* face = findFirstContact(m_excluded, support, position, velocity, contactPosition, remaining);
        if (face != nullptr) {
            velocity = bounce(face, contactPosition, velocity);
            position = contactPosition;
        } else {
            flying = true;
            position = position + velocity * static_cast<float>(remaining);
            remaining = 0;
        }
    }

    bool atRest = false;
    if (support != nullptr) {
        velocity = velocity - velocity.normalize() * static_cast<float>(kRollingFriction);
        // The slope pull is the horizontal part of the normal, added whole in every frame.
        Triple slope = support->getNormal() * static_cast<float>(kGravity);
        slope[1] = 0.0f;
        velocity = velocity + slope;
        atRest = velocity.length() < kRestSpeed;
    } else if (flying) {
        velocity = velocity + kGravityVector * static_cast<float>(kTimeSlice);
    }

    // A step that leaves the ball exactly as it found it would do the same in
    // every later frame: a face the ball keeps meeting holds it where it is
    // (a ball pinned in a crease, or dropped softly onto a lone face), so it
    // has come to rest rather than moving forever on the spot.
    if (atRest || (position == startPosition && velocity == startVelocity)) {
        velocity = Triple();
        atRest = true;
    }
    m_ball->setState(position, velocity);
    return atRest;
}

// The reflection depends on the face alone, not on where it is met.
Triple Physics::bounce(Polygon* face, [[maybe_unused]] Triple& contactPosition, Triple& velocity)
{
    const Triple n = face->getLocalFace()->getNormal();
    const Triple v = velocity.transformVector(face->getToLocalMatrix());
    const float k = -v.getY();
    const Triple reflected = v + n * k + n * k;

    // The whole reflected velocity is damped, its part along the face as well.
    const float speed = reflected.length();
    Triple result;
    if (speed < kRestSpeed) {
        result = Triple();
    } else if (speed < kSlowBounceLimit) {
        result = reflected / kSlowBounceDivisor;
    } else {
        result = reflected * static_cast<float>(kBounceDamping);
    }
    return result.transformVector(face->getToWorldMatrix());
}

// The working values of one contact search, whichever way it finds the faces to test.
struct Physics::ContactSearch {
    const std::vector<int>& excluded;
    Polygon*& support;
    Triple& position;
    const Triple& velocity;
    const double remaining;
    const float r;
    // The ball where it would be at the end of the remaining time; faces whose
    // bounding sphere it does not reach are skipped.
    Sphere probe;
    float earliest;
    int chosen;
};

Polygon* Physics::findFirstContact(std::vector<int>& excluded, Polygon*& support, Triple& position, Triple& velocity,
                                   Triple& contactPosition, double& remaining)
{
    const double radius = m_ball->getRadius();
    ContactSearch search{excluded,
                         support,
                         position,
                         velocity,
                         remaining,
                         static_cast<float>(radius),
                         Sphere(position + velocity * static_cast<float>(remaining), radius, kProbeColor),
                         kNoContactYet,
                         kNoFace};
    const FaceGrid* index = currentIndex();
    if (index != nullptr) {
        searchIndexed(search, *index);
    } else {
        searchFrom(search, 0);
    }

    if (search.chosen == kNoFace) {
        return nullptr;
    }
    excluded.push_back(search.chosen);
    remaining = remaining - search.earliest;
    contactPosition = position + velocity * search.earliest;
    return (*m_faces)[search.chosen];
}

const FaceGrid* Physics::currentIndex()
{
    if (m_search == Search::BruteForce) {
        return nullptr;
    }
    if (!m_index || m_index->getFaceCount() != m_faces->size()) {
        m_index = std::make_shared<const FaceGrid>(*m_faces);
    }
    return m_index.get();
}

std::shared_ptr<const FaceGrid> Physics::getFaceIndex()
{
    currentIndex();
    return m_index;
}

void Physics::searchFrom(ContactSearch& search, int first)
{
    const int count = static_cast<int>(m_faces->size());
    for (int i = first; i < count; ++i) {
        testFace(search, i);
    }
}

// The grid hands out the faces near the probe in list order, so they are
// tested as the brute force tests them. A lift moves the probe: the faces
// after the one that lifted the ball are then looked up again around it.
void Physics::searchIndexed(ContactSearch& search, const FaceGrid& index)
{
    int first = 0;
    for (bool lifted = true; lifted;) {
        if (!index.findCandidates(search.probe.getCenter(), search.probe.getRadius(), first, m_candidates)) {
            searchFrom(search, first);
            return;
        }
        lifted = false;
        for (const int i : m_candidates) {
            if (testFace(search, i)) {
                first = i + 1;
                lifted = true;
                break;
            }
        }
    }
}

// True when the ball was lifted onto the face, which moves the probe.
bool Physics::testFace(ContactSearch& search, int i)
{
    Polygon* face = (*m_faces)[i];
    if (contains(search.excluded, i) || !spheresOverlap(face->getBoundingSphere(), &search.probe)) {
        return false;
    }
    const Polygon* local = face->getLocalFace();
    const float r = search.r;
    Triple p = search.position.transformPoint(face->getToLocalMatrix());
    const Triple v = search.velocity.transformVector(face->getToLocalMatrix());
    float h = p.getY() - r;

    // The local foot point is tested against the face's world corners, so
    // the lift fires only where the two frames happen to overlap.
    const bool lifted = -r < h && h < 0.0f && pointInTriangle(Triple(p.getX(), 0.0f, p.getZ()), face);
    if (lifted) {
        p[1] = r;
        h = kLiftedHeight;
        search.position = p.transformPoint(face->getToWorldMatrix());
        search.probe.setCenter(search.position + search.velocity * static_cast<float>(search.remaining));
    }

    const float vy = v.getY();
    if (std::fabs(vy) < kNearlyZero) {
        if (std::fabs(h) < kNearlyZero) {
            search.support = face;
        }
        return lifted;
    }

    float t = -h / vy;
    if (!(t <= search.remaining && t > kEarliestContactTime)) {
        return lifted;
    }
    if (std::fabs(t) < kNearlyZero) {
        t = 0.0f;
    }
    // Only the front can be met, and ties go to the face earlier in the list.
    if (vy < 0.0f && t < search.earliest) {
        const Triple centre = v * t + p;
        const Triple bottom = centre - Triple(0.0f, r, 0.0f);
        if (pointInTriangle(bottom, local)) {
            search.earliest = t;
            search.chosen = i;
        }
    }
    return lifted;
}

bool Physics::spheresOverlap(const Sphere* a, const Sphere* b) const
{
    const float d = a->getCenter().distance(b->getCenter());
    return !(a->getRadius() + b->getRadius() < d);
}

// The angles the three corners subtend at p add up to a full turn when p lies
// inside the triangle, and to less when it lies outside or off its plane.
bool Physics::pointInTriangle(const Triple& p, const Polygon* face) const
{
    const Polygon::Corners& corners = face->getVertices();
    const Triple a = (corners[0] - p).normalize();
    const Triple b = (corners[1] - p).normalize();
    const Triple c = (corners[2] - p).normalize();
    const float sum =
        static_cast<float>(angleBetween(a, b) + angleBetween(b, c) + angleBetween(c, a) - Angles::kGameFullTurn);
    // A sum that is not a number counts as inside.
    return !(std::fabs(sum) > kAngleSumTolerance);
}
