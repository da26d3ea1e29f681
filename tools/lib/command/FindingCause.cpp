/*
 * Names the likely cause of a finding and a change to mend it, from the faces' geometry and, with
 * a source map, the layout piece a face came from. Passes from the front are first matched against
 * wall ends, turns and joins; only then is the stroke replayed to look for a face whose bounding
 * sphere the ball's step missed. Passes from behind away from a rail end are judged like floors
 * that look down, and balls at rest in the air as a cup's rim or a missing bevel. What fits no
 * pattern is reported as unknown.
 */
#include "command/FindingCause.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "course/Polygon.h"
#include "input/CourseInput.h"
#include "play/CourseRules.h"
#include "play/StrokeSimulator.h"

namespace {

using Cause = FindingCause::Cause;
using Part = FaceSource::Part;
using Piece = FaceSource::Piece;

// The motion step's fixed time slice, whose end the contact search probes.
constexpr float kFrameTime = 0.05f;
// Planes and points this close count as one (world units).
constexpr float kSamePlane = 1e-4f;
// A lowest point this far into a face's plane has gone below it, more than a resting ball's rounding.
constexpr float kBelowPlane = 0.001f;
// A face whose normal rises less than this stands upright.
constexpr float kUpright = 0.5f;

// The height of the ball's lowest point (towards the face) above the face's plane.
float heightAbove(const Polygon& face, const Triple& center, double radius)
{
    // Negative once the lowest point is through the plane: a centre 0.10 in front of it with a
    // radius of 0.12 gives -0.02.
    return face.getNormal().dot(center - face.getVertices()[0]) - static_cast<float>(radius);
}

bool samePlane(const Polygon& a, const Polygon& b)
{
    // Both faces must look the same way, since opposite normals give -1 here. For unit normals the
    // limit of 0.9999 allows a tilt of about 0.8 degrees; the second test then rules out parallel
    // planes at another height.
    return a.getNormal().dot(b.getNormal()) > 1.0f - kSamePlane &&
           std::fabs(a.getNormal().dot(b.getVertices()[0] - a.getVertices()[0])) < kSamePlane;
}

// Whether a point of the face's plane lies within the triangle, edges included.
bool within(const Polygon& face, const Triple& point)
{
    const Polygon::Corners& v = face.getVertices();
    for (int i = 0; i < Polygon::kCorners; ++i) {
        const Triple& a = v[static_cast<std::size_t>(i)];
        const Triple& b = v[static_cast<std::size_t>((i + 1) % Polygon::kCorners)];
        // With the corners running counterclockwise about the normal, a point inside lies to the
        // left of each edge. The product grows with the edge's length, and so the tolerance
        // shrinks: along an edge of length 2, a point 0.00004 outside gives -0.00008 and still
        // counts, while one 0.0001 outside gives -0.0002 and does not.
        if ((b - a).cross(point - a).dot(face.getNormal()) < -kSamePlane) {
            return false;
        }
    }
    return true;
}

std::string number(double value)
{
    std::ostringstream text;
    // Two significant digits, not two decimals: 0.456 becomes 0.46 and 12.3 becomes 12.
    text.precision(2);
    text << value;
    return text.str();
}

// The longest edge of a face.
float sizeOf(const Polygon& face)
{
    const Polygon::Corners& v = face.getVertices();
    return std::max({v[0].distance(v[1]), v[1].distance(v[2]), v[2].distance(v[0])});
}

} // namespace

FindingCause::FindingCause(CourseInput& course, const SourceMap* map) : m_course(course), m_map(map) {}

const char* FindingCause::nameOf(Cause cause)
{
    switch (cause) {
    case Cause::BoundingSphere:
        return "bounding-sphere";
    case Cause::MissingBevel:
        return "missing-bevel";
    case Cause::Corner:
        return "corner";
    case Cause::RailEnd:
        return "rail-end";
    case Cause::RailJoint:
        return "rail-joint";
    case Cause::WrongWay:
        return "wrong-way";
    case Cause::CupRim:
        return "cup-rim";
    case Cause::Unknown:
        break;
    }
    return "unknown";
}

const FaceSource* FindingCause::sourceOf(int face) const
{
    return m_map ? m_map->of(face) : nullptr;
}

std::string FindingCause::pieceName(int face) const
{
    const FaceSource* source = sourceOf(face);
    if (!source) {
        return "face " + std::to_string(face);
    }
    // A source can only come from a map, so m_map is not null here.
    return std::string("the ") + FaceSource::nameOf(source->piece) + " on " + m_map->getLayout() + " line " +
           std::to_string(source->line);
}

// Answers only for faces of walls, so without a source map no joint is ever found and the callers
// go on to their other causes.
std::optional<Cause> FindingCause::wallJointNear(int face, const Triple& where) const
{
    const FaceSource* source = sourceOf(face);
    if (!source || source->piece != Piece::Wall) {
        return std::nullopt;
    }
    // A face that is itself an end or a corner settles the cause, wherever on it the ball went
    // through.
    if (source->part == Part::End || source->part == Part::Corner) {
        return source->part == Part::End ? Cause::RailEnd : Cause::Corner;
    }
    const std::vector<Polygon*>& faces = std::as_const(m_course).getFaces();
    std::optional<Cause> nearest;
    // Starting from the limit makes it both the range and the best so far: a corner must lie
    // strictly nearer than this to count, and of two equally near ones the first in face order
    // stays.
    float nearestDistance = kNearWallJoint;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const FaceSource* other = sourceOf(static_cast<int>(i));
        // Faces made from the same layout line belong to the same wall; the end of another wall
        // close by is not this one's joint.
        if (!other || other->line != source->line || (other->part != Part::End && other->part != Part::Corner)) {
            continue;
        }
        for (const Triple& corner : faces[i]->getVertices()) {
            // Measured across the ground only, so that the height at which the ball went through
            // does not make a joint seem further off.
            const float distance = std::hypot(corner.getX() - where.getX(), corner.getZ() - where.getZ());
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = other->part == Part::End ? Cause::RailEnd : Cause::Corner;
            }
        }
    }
    // Ends and corners go first, since a straight join between front faces is named only when
    // neither is in range.
    if (!nearest && source->part == Part::Front && faceJoinNear(face, where)) {
        return Cause::RailJoint;
    }
    return nearest;
}

// Looks for a corner of the face near the crossing that another front face of the same wall
// shares, the two lying in one direction. The face must have a source, as it is read without a
// test.
bool FindingCause::faceJoinNear(int face, const Triple& where) const
{
    const std::vector<Polygon*>& faces = std::as_const(m_course).getFaces();
    const FaceSource* source = sourceOf(face);
    const auto across = [&where](const Triple& corner) {
        return std::hypot(corner.getX() - where.getX(), corner.getZ() - where.getZ());
    };
    for (const Triple& corner : faces[static_cast<std::size_t>(face)]->getVertices()) {
        if (across(corner) >= kNearFaceJoin) {
            continue;
        }
        for (std::size_t i = 0; i < faces.size(); ++i) {
            const FaceSource* other = sourceOf(static_cast<int>(i));
            if (static_cast<int>(i) == face || !other || other->line != source->line || other->part != Part::Front) {
                continue;
            }
            const auto& vertices = faces[i]->getVertices();
            const bool shared = std::any_of(vertices.begin(), vertices.end(), [&corner](const Triple& v) {
                // Compared exactly, so only corners with identical ground coordinates join; height
                // is left out, so a top corner may match a bottom one.
                return v.getX() == corner.getX() && v.getZ() == corner.getZ();
            });
            // Nearly equal normals mean the wall runs straight on here: for unit normals 1e-3 is a
            // turn of about 0.06 degrees. Anything sharper is a turn, not a join.
            if (shared && faces[i]->getNormal().distance(faces[static_cast<std::size_t>(face)]->getNormal()) < 1e-3f) {
                return true;
            }
        }
    }
    return false;
}

// Plays the stroke again up to the frame the centre went through the face and
// looks back for the frame in which the ball's lowest point first went below
// the face's plane: the face of that plane under the point where it reached
// the plane should have met it then. When that face's bounding sphere did not
// reach where the step would end, the contact search never looked at it.
std::optional<int> FindingCause::missedFace(int face, const PlacedStroke& played, int crossingFrame) const
{
    const std::vector<Polygon*>& faces = std::as_const(m_course).getFaces();
    const Polygon& plane = *faces[static_cast<std::size_t>(face)];
    const double radius = m_course.getRadius();
    struct State {
        Triple position;
        Triple velocity;
    };
    // The start is put in by hand as state 0 so that even a crossing in the first step has a state
    // before it.
    std::vector<State> states = {{played.from, StrokeSimulator::strokeVelocity(played.from, played.stroke)}};
    StrokeSimulator simulator(m_course.getFaces(), radius, m_course.getRules());
    simulator.play(played.from, played.stroke, crossingFrame,
                   [&states](int, const Triple& position, const Triple& velocity) {
                       states.push_back({position, velocity});
                   });
    std::size_t frame = states.size() - 1;
    // Walks back while the state before was already below the plane, and stops with frame - 1 as
    // the last state that was not. With heights 0.02, -0.01, -0.05 and -0.13 it goes from frame 3
    // to frame 1, and the step from state 0 is the one to examine.
    while (frame > 0 && heightAbove(plane, states[frame - 1].position, radius) < -kBelowPlane) {
        --frame;
    }
    // Below the plane from the start on: there is no step in which the ball reached it.
    if (frame == 0) {
        return std::nullopt;
    }
    const State& before = states[frame - 1];
    const float height = heightAbove(plane, before.position, radius);
    const float towards = -plane.getNormal().dot(before.velocity);
    // A ball moving along the plane or away from it has no contact time, and the division below
    // would fail or point backwards.
    if (towards <= 0.0f) {
        return std::nullopt;
    }
    // Height over closing speed is the time to contact: 0.02 at a speed of 0.8 gives 0.025, half a
    // frame. A height slightly below zero, within kBelowPlane, counts as contact at once.
    const Triple contact = before.position + before.velocity * (std::max(height, 0.0f) / towards);
    const Triple foot = contact - plane.getNormal() * static_cast<float>(radius);
    // The end of the whole step, not the point of contact: the contact search tests the spheres
    // there, so a fast ball can be past a small face's sphere although it met the plane over that
    // face.
    const Triple probe = before.position + before.velocity * kFrameTime;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Polygon& under = *faces[i];
        // The face crossed need not be the one that failed: the ball may sink through one face and
        // its centre pass the plane under a neighbour.
        if (!samePlane(plane, under) || !within(under, foot)) {
            continue;
        }
        const Sphere& sphere = *under.getBoundingSphere();
        const double reach = sphere.getRadius() + radius;
        // The first face under the contact point decides. A sphere of radius 0.2 and a ball of 0.1
        // reach 0.3, so a probe 0.35 away was missed, while at 0.25 the face was looked at and the
        // cause lies elsewhere.
        return sphere.getCenter().distance(probe) > reach ? std::optional<int>(static_cast<int>(i)) : std::nullopt;
    }
    return std::nullopt;
}

FindingCause::Diagnosis FindingCause::boundingSphere(int missed) const
{
    const Polygon& face = *std::as_const(m_course).getFaces()[static_cast<std::size_t>(missed)];
    Diagnosis diagnosis{Cause::BoundingSphere,
                        "a bounding sphere that misses: the ball reached the plane over face " +
                            std::to_string(missed) +
                            ", but that face's bounding sphere does not reach where the ball's step ended, so the "
                            "contact search never looked at it and the ball sank through",
                        ""};
    // The source is that of the missed face, not of the one the centre crossed, because enlarging
    // the missed one is what widens its sphere.
    const FaceSource* source = sourceOf(missed);
    const std::string piece = pieceName(missed);
    if (!source) {
        diagnosis.mend = "make face " + std::to_string(missed) + " and its neighbours larger";
    } else if (source->piece == Piece::Green || source->piece == Piece::Patch) {
        diagnosis.mend = "give " + piece + " larger cells (its faces are at most " + number(sizeOf(face)) +
                         " long now): a larger face's sphere reaches further";
    } else if (source->piece == Piece::Wall) {
        diagnosis.mend = "make " + piece + " higher: its faces' spheres grow with its height";
    } else if (source->piece == Piece::Cup) {
        diagnosis.mend = "make the tile of " + piece + " larger";
    } else {
        diagnosis.mend = "make " + piece + " larger, or cover its place with a green of large cells";
    }
    return diagnosis;
}

FindingCause::Diagnosis FindingCause::unknown() const
{
    return {Cause::Unknown, "a cause check does not know",
            "trace the stroke with --json to see each frame; no one change is known to mend it"};
}

// A ball held over a cup's pit by the plane of its tile is holed only within
// the capture distance of the hole centre, measured at the ball's height; the
// opening must stay wider than the cup's black disk, so no opening closes
// the band between.
FindingCause::Diagnosis FindingCause::cupRim(const CourseFindings::RestInAir& rest) const
{
    const Triple hole = m_course.getRules().getHoleCenter();
    const double rise = static_cast<double>(rest.where.getY() - hole.getY());
    const double capture = CourseRules::kCaptureDistance;
    // The ground distance left over by Pythagoras: were the capture distance 0.5, a ball 0.3 above
    // the hole centre would be holed within 0.4 of it. At a rise of the full capture distance or
    // more nothing is left, hence 0.
    const double reach = rise < capture ? std::sqrt(capture * capture - rise * rise) : 0.0;
    return {Cause::CupRim,
            "a cup's rim: the plane of the tile of " + pieceName(rest.face) +
                " holds the ball over its pit, where a ball at that height is holed only within " + number(reach) +
                " of the hole centre",
            "no one change of the layout is known to mend it: the opening must stay wider than the cup's black "
            "disk (" +
                number(CourseRules::kCupRadius) +
                "); a course.txt cup nearer the height of a resting "
                "ball's centre narrows the band"};
}

FindingCause::Diagnosis FindingCause::ofFrontPass(const CourseFindings::Pass& pass) const
{
    const int face = pass.crossing.face;
    const std::string piece = pieceName(face);
    // The joint test comes before the replay because it needs only the place of the crossing, and
    // its mend is the more exact one.
    if (const std::optional<Cause> joint = wallJointNear(face, pass.crossing.where)) {
        if (*joint == Cause::RailEnd) {
            return {Cause::RailEnd, "a rail end: the ball gets into the body of " + piece + " at its open end",
                    "end " + piece +
                        " where no ball reaches its end: carry it on to meet another wall, or close "
                        "it (its last point its first)"};
        }
        if (*joint == Cause::RailJoint) {
            return {Cause::RailJoint,
                    "a rail joint: the ball goes between two faces of " + piece +
                        " where they join, over neither "
                        "face's bounding sphere",
                    "end the line of " + piece + " with \"backed\": a face behind the join meets the ball"};
        }
        return {Cause::Corner, "a corner: the ball goes between the faces where " + piece + " turns",
                "add a point to " + piece + " so that it turns by no more than 45 degrees at a time"};
    }
    if (const std::optional<int> missed = missedFace(face, pass.stroke, pass.crossing.frame)) {
        return boundingSphere(*missed);
    }
    return unknown();
}

FindingCause::Diagnosis FindingCause::ofBehindPass(const CourseFindings::Pass& pass) const
{
    const int face = pass.crossing.face;
    // An empty result compares unequal to RailEnd. At an open end the ball comes out through a
    // wall's face from inside, so the face is not the wrong way round and the diagnosis of a front
    // pass fits. Near a corner or a join the face's direction is still blamed.
    if (wallJointNear(face, pass.crossing.where) == Cause::RailEnd) {
        return ofFrontPass(pass);
    }
    return ofUpsideDown(face);
}

FindingCause::Diagnosis FindingCause::ofUpsideDown(int face) const
{
    const FaceSource* source = sourceOf(face);
    Diagnosis diagnosis{Cause::WrongWay, "a face the wrong way round: the ball meets its back", ""};
    if (!source) {
        diagnosis.mend = "list the corners of face " + std::to_string(face) + " the other way round";
    } else if (source->piece == Piece::Wall) {
        diagnosis.mend = "list the points of " + pieceName(face) +
                         " the other way round: its playing side is the left of someone walking from point to point";
    } else {
        // Only a wall's direction follows from the order of its points, so for other pieces there
        // is no order to turn round.
        return unknown();
    }
    return diagnosis;
}

FindingCause::Diagnosis FindingCause::ofRestInAir(const CourseFindings::RestInAir& rest) const
{
    // No face holds the ball, so there is no plane to blame.
    if (rest.face < 0) {
        return unknown();
    }
    const Polygon& face = *std::as_const(m_course).getFaces()[static_cast<std::size_t>(rest.face)];
    const FaceSource* source = sourceOf(rest.face);
    // Tested before the bevel, since a tile's plane holds the ball over the cup's pit, where a
    // bevel along the edge would not help.
    if (source && source->part == Part::Tile) {
        return cupRim(rest);
    }
    // With a source the part tells whether this is a surface to roll on; without one the slope
    // must. A unit normal with a y of 0.5 is a slope of 60 degrees, so 0.6 passes as a surface and
    // 0.4 counts as upright.
    const bool surface = source ? source->part == Part::Cell || source->part == Part::Face || source->part == Part::Tile
                                : face.getNormal().getY() >= kUpright;
    if (!surface) {
        return unknown();
    }
    return {Cause::MissingBevel,
            "a missing bevel: the plane of face " + std::to_string(rest.face) +
                " holds the ball past its open edge, as far as its bounding sphere reaches",
            "add a bevel along that edge of " + pieceName(rest.face) +
                ": a patch at least 0.3 wide whose far side lies 0.05 lower (cell 1), so that a ball held past "
                "the edge has a face under it"};
}
