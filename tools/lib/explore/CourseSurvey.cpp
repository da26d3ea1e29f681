/*
 * Measures a course's faces in one pass: the box around their corners, the faces that look down,
 * whether some face holds the ball at the start, and which faces lie over the cup. All the work is
 * done during construction, so the getters only read finished values. Each face is tested against
 * the start and the cup, and one that looks down is also compared with the whole list, so the time
 * can grow with the square of the face count. Where the cup lies is settled last, because that
 * needs the finished box.
 */
#include "explore/CourseSurvey.h"

#include <algorithm>
#include <cmath>

#include "explore/FaceSupport.h"
#include "geometry/Angles.h"
#include "play/StartSettings.h"

namespace {

constexpr float kCupRadius = static_cast<float>(CourseRules::kCupRadius);
constexpr int kCupRimPoints = 16;
// A face whose normal leans further than this from the vertical cannot hold a ball still.
constexpr float kLevelNormal = 0.999f;
// Upright faces have a normal with no height, give or take rounding.
constexpr float kDownward = -0.001f;
constexpr float kUpward = 0.001f;

// The ball's lowest point, its centre less the radius, must be within kRestingGap of the face's
// plane, on either side of it. The normal's height is tested first: a limit of 0.999 allows a lean
// of about 2.6 degrees and also keeps heightAt from dividing by zero.
bool supportsBall(const Polygon& face, const Triple& center, double radius)
{
    return face.getNormal().getY() > kLevelNormal && FaceSupport::coversFromAbove(face, center.getX(), center.getZ()) &&
           std::fabs(center.getY() - static_cast<float>(radius) - FaceSupport::heightAt(face, center.getX(), center.getZ())) <
               FaceSupport::kRestingGap;
}

// Whether a face that looks up lies under the point.
bool isOverFloor(const Triple& point, const std::vector<Polygon*>& faces)
{
    // The floor has to be strictly lower than the point, so a face at the very height of the point
    // does not count as lying under it.
    return std::any_of(faces.begin(), faces.end(), [&point](const Polygon* face) {
        return face->getNormal().getY() > kUpward && FaceSupport::coversFromAbove(*face, point.getX(), point.getZ()) &&
               FaceSupport::heightAt(*face, point.getX(), point.getZ()) < point.getY();
    });
}

std::vector<Polygon*> pointers(const std::vector<std::unique_ptr<Polygon>>& faces)
{
    std::vector<Polygon*> list;
    for (const std::unique_ptr<Polygon>& face : faces) {
        list.push_back(face.get());
    }
    return list;
}

// Where the cup lies: outside the extent seen from above, or with no face
// that looks up under it or under a ring around it as wide as a cup tile.
CourseSurvey::CupPlace cupPlace(const std::vector<Polygon*>& faces, const Triple& cup, const Triple& low,
                                const Triple& high)
{
    if (cup.getX() < low.getX() || cup.getX() > high.getX() || cup.getZ() < low.getZ() || cup.getZ() > high.getZ()) {
        return CourseSurvey::CupPlace::OutsideExtent;
    }
    constexpr float kNearCup = 0.5f;
    const auto floored = [&faces](float x, float z) {
        return std::any_of(faces.begin(), faces.end(), [x, z](const Polygon* face) {
            return face->getNormal().getY() > 0.0f && FaceSupport::coversFromAbove(*face, x, z);
        });
    };
    if (floored(cup.getX(), cup.getZ())) {
        return CourseSurvey::CupPlace::OnCourse;
    }
    // The cup may sit in a hole of the floor, with no face under its centre, so the ring looks for
    // floor beside it. Step 4 of 16 is a quarter turn and tests the point 0.5 further along z.
    for (int i = 0; i < kCupRimPoints; ++i) {
        const double angle = Angles::kFullTurn * i / kCupRimPoints;
        if (floored(cup.getX() + kNearCup * static_cast<float>(std::cos(angle)),
                    cup.getZ() + kNearCup * static_cast<float>(std::sin(angle)))) {
            return CourseSurvey::CupPlace::OnCourse;
        }
    }
    return CourseSurvey::CupPlace::OverNoFace;
}

bool coversCup(const Polygon& face, const Triple& cup)
{
    const Polygon::Corners& c = face.getVertices();
    // One corner higher than the cup is enough to keep a face in play; a flat face at the cup's
    // own height has none and is dropped here.
    const bool above = std::any_of(c.begin(), c.end(), [&cup](const Triple& v) { return v.getY() > cup.getY(); });
    if (!above || face.getNormal().getY() == 0.0f) {
        return false;
    }
    if (FaceSupport::coversFromAbove(face, cup.getX(), cup.getZ())) {
        return true;
    }
    // A face can reach over the edge of the cup without covering its centre. Here the plane's
    // height is compared at the rim point itself, so a sloping face counts only where it is above
    // the cup.
    for (int i = 0; i < kCupRimPoints; ++i) {
        const double angle = Angles::kFullTurn * i / kCupRimPoints;
        const float x = cup.getX() + kCupRadius * static_cast<float>(std::cos(angle));
        const float z = cup.getZ() + kCupRadius * static_cast<float>(std::sin(angle));
        if (FaceSupport::coversFromAbove(face, x, z) && FaceSupport::heightAt(face, x, z) > cup.getY()) {
            return true;
        }
    }
    return false;
}

Triple lowest(const Triple& a, const Triple& b)
{
    return Triple(std::min(a.getX(), b.getX()), std::min(a.getY(), b.getY()), std::min(a.getZ(), b.getZ()));
}

Triple highest(const Triple& a, const Triple& b)
{
    return Triple(std::max(a.getX(), b.getX()), std::max(a.getY(), b.getY()), std::max(a.getZ(), b.getZ()));
}

}  // namespace

// The temporary pointer list lives until the other constructor has finished, which is long enough
// because the survey keeps face indices and no pointers.
CourseSurvey::CourseSurvey(const std::vector<std::unique_ptr<Polygon>>& faces, const CourseRules& rules)
    : CourseSurvey(pointers(faces), rules.getResetPosition(), StartSettings::kDefaultRadius, rules)
{
}

bool CourseSurvey::looksDown(const Polygon& face)
{
    return face.getNormal().getY() < kDownward;
}

CourseSurvey::CourseSurvey(const std::vector<Polygon*>& faces, const Triple& start, double radius,
                           const CourseRules& rules)
    : m_faceCount(static_cast<int>(faces.size())), m_startSupported(false)
{
    // The box starts from a real corner, so that it does not stretch to take in a point that
    // belongs to no face.
    if (!faces.empty()) {
        m_low = m_high = faces.front()->getVertices()[0];
    }
    for (int index = 0; index < m_faceCount; ++index) {
        const Polygon& face = *faces[index];
        for (const Triple& corner : face.getVertices()) {
            m_low = lowest(m_low, corner);
            m_high = highest(m_high, corner);
        }
        if (looksDown(face)) {
            (isOverFloor(face.getCentroid(), faces) ? m_roofs : m_upsideDown).push_back(index);
        }
        m_startSupported = m_startSupported || supportsBall(face, start, radius);
        if (coversCup(face, rules.getHoleCenter())) {
            m_cupCovers.push_back(index);
        }
    }
    // Must follow the loop: before it ends, the box may not yet reach all corners and the cup
    // could wrongly seem to lie outside.
    m_cupPlace = cupPlace(faces, rules.getHoleCenter(), m_low, m_high);
}
