#include "ball/Physics.h"

#include <algorithm>
#include <cmath>

#include "ball/Ball.h"
#include "course/Polygon.h"

namespace {

// The time one step covers: one drawn frame.
constexpr double kTimeSlice = 0.05;
constexpr double kGravity = 3.0;
// Speed taken off per frame while a face supports the ball.
constexpr double kRollingFriction = 0.01;
// Below it a supported ball stops, and a bounce leaves no velocity.
constexpr double kRestSpeed = 0.3;
// Below it a bounce halves the reflected velocity; from it up the damping applies.
constexpr double kSlowBounceLimit = 0.8;
constexpr float kSlowBounceDivisor = 2.0f;
constexpr double kBounceDamping = 0.7;

// Later than any contact a step can accept.
constexpr float kNoContactYet = 10.0f;
// Bound for a normal speed, a height above a face and a contact time that count as zero.
constexpr double kNearlyZero = 0.001;
// The height a ball lifted onto a face is given; deliberately not below kNearlyZero.
constexpr float kLiftedHeight = 0.001f;
// A contact slightly in the past is still taken, so a ball that sank a little is pushed out.
constexpr double kEarliestContactTime = -0.01;
constexpr double kFullTurn = 6.28318;
constexpr double kAngleSumTolerance = 0.01;

constexpr int kNoFace = -1;
// Enough for every contact of an ordinary frame, so the list rarely has to grow.
constexpr std::size_t kUsualContacts = 16;

const Triple kGravityVector(0.0f, static_cast<float>(-kGravity), 0.0f);
const Color kProbeColor(0.0, 0.0, 0.0);

bool contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool same(const Triple& a, const Triple& b)
{
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}

float angleBetween(const Triple& a, const Triple& b)
{
    return static_cast<float>(std::acos(static_cast<double>(a.dot(b))));
}

} // namespace

Physics::Physics(Ball* ball, std::vector<Polygon*>* faces) : m_ball(ball), m_faces(faces)
{
    m_excluded.reserve(kUsualContacts);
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
    if (atRest || (same(position, startPosition) && same(velocity, startVelocity))) {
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

Polygon* Physics::findFirstContact(std::vector<int>& excluded, Polygon*& support, Triple& position,
                                   Triple& velocity, Triple& contactPosition, double& remaining)
{
    const double radius = m_ball->getRadius();
    const float r = static_cast<float>(radius);
    // The ball where it would be at the end of the remaining time; faces whose
    // bounding sphere it does not reach are skipped.
    Sphere probe(position + velocity * static_cast<float>(remaining), radius, kProbeColor);
    const std::vector<Polygon*>& faces = *m_faces;
    float earliest = kNoContactYet;
    int chosen = kNoFace;

    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        Polygon* face = faces[i];
        if (contains(excluded, i) || !spheresOverlap(face->getBoundingSphere(), &probe)) {
            continue;
        }
        const Polygon* local = face->getLocalFace();
        Triple p = position.transformPoint(face->getToLocalMatrix());
        const Triple v = velocity.transformVector(face->getToLocalMatrix());
        float h = p.getY() - r;

        // The local foot point is tested against the face's world corners, so
        // the lift fires only where the two frames happen to overlap.
        if (-r < h && h < 0.0f && pointInTriangle(Triple(p.getX(), 0.0f, p.getZ()), face)) {
            p[1] = r;
            h = kLiftedHeight;
            position = p.transformPoint(face->getToWorldMatrix());
            probe.setCenter(position + velocity * static_cast<float>(remaining));
        }

        const float vy = v.getY();
        if (std::fabs(vy) < kNearlyZero) {
            if (std::fabs(h) < kNearlyZero) {
                support = face;
            }
            continue;
        }

        float t = -h / vy;
        if (!(t <= remaining && t > kEarliestContactTime)) {
            continue;
        }
        if (std::fabs(t) < kNearlyZero) {
            t = 0.0f;
        }
        // Only the front can be met, and ties go to the face earlier in the list.
        if (vy < 0.0f && t < earliest) {
            const Triple centre = v * t + p;
            const Triple bottom = centre - Triple(0.0f, r, 0.0f);
            if (pointInTriangle(bottom, local)) {
                earliest = t;
                chosen = i;
            }
        }
    }

    if (chosen == kNoFace) {
        return nullptr;
    }
    excluded.push_back(chosen);
    remaining = remaining - earliest;
    contactPosition = position + velocity * earliest;
    return faces[chosen];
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
    const std::vector<Triple>& corners = face->getVertices();
    const Triple a = (corners[0] - p).normalize();
    const Triple b = (corners[1] - p).normalize();
    const Triple c = (corners[2] - p).normalize();
    const float sum = static_cast<float>(angleBetween(a, b) + angleBetween(b, c) + angleBetween(c, a) - kFullTurn);
    // A sum that is not a number counts as inside.
    return !(std::fabs(sum) > kAngleSumTolerance);
}
