#pragma once

#include <optional>
#include <string>

#include "explore/CourseExplorer.h"
#include "layout/SourceMap.h"

class CourseInput;
class Polygon;

// Why a finding of `check` happens, told from the faces, the stroke played
// again frame by frame and, where the course has one, its source map; and the
// one change to the layout that mends that cause. A cause it cannot tell
// apart is said to be unknown rather than guessed.
class FindingCause {
public:
    enum class Cause { BoundingSphere, MissingBevel, Corner, RailEnd, RailJoint, WrongWay, CupRim, Unknown };

    struct Diagnosis {
        Cause cause = Cause::Unknown;
        // What happens, in a course maker's words.
        std::string why;
        // The change that mends it.
        std::string mend;
    };

    // A wall face whose open end or turn lies this near where a ball goes
    // through it is taken for that end or turn (world units).
    static constexpr float kNearWallJoint = 0.3f;
    // A wall's front face whose join with the next front face lies this near
    // where a ball goes through it lets the ball through there (world units).
    static constexpr float kNearFaceJoin = 0.05f;

    // map may be null: faces are then named by their scene alone.
    FindingCause(CourseInput& course, const SourceMap* map);

    Diagnosis ofFrontPass(const CourseFindings::Pass& pass) const;
    Diagnosis ofBehindPass(const CourseFindings::Pass& pass) const;
    Diagnosis ofRestInAir(const CourseFindings::RestInAir& rest) const;
    Diagnosis ofUpsideDown(int face) const;

    // "bounding-sphere", "missing-bevel", "corner", "rail-end", "rail-joint", "wrong-way", "cup-rim", "unknown"
    static const char* nameOf(Cause cause);
    // "the wall on course.layout line 7", or "face 12" without a map.
    std::string pieceName(int face) const;

private:
    const FaceSource* sourceOf(int face) const;
    // The end or turn of the face's wall that lies near the point, if any.
    std::optional<Cause> wallJointNear(int face, const Triple& where) const;
    // Whether the point lies by the upright edge where the wall's front face
    // joins another front face of the same wall.
    bool faceJoinNear(int face, const Triple& where) const;
    // The face of the plane of face whose bounding sphere missed where the
    // stroke's ball went below that plane, if that is what happened.
    std::optional<int> missedFace(int face, const PlacedStroke& played, int crossingFrame) const;
    Diagnosis boundingSphere(int missed) const;
    Diagnosis unknown() const;
    Diagnosis cupRim(const CourseFindings::RestInAir& rest) const;

    CourseInput& m_course;
    const SourceMap* m_map;
};
