#pragma once

#include <memory>
#include <vector>

#include "course/Polygon.h"
#include "geometry/Triple.h"
#include "play/CourseRules.h"

// What a course maker wants to know about a course file before playing it,
// worked out from the faces the game's own loader reads: its size, faces that
// a ball could only meet from below, whether the ball can rest at the start
// and whether the cup is left open. Faces are named by their index in the file.
class CourseSurvey {
public:
    // The ball starts at the tee of rules with the bundled courses' radius.
    CourseSurvey(const std::vector<std::unique_ptr<Polygon>>& faces, const CourseRules& rules);
    // The ball starts at start; the cup is that of rules.
    CourseSurvey(const std::vector<Polygon*>& faces, const Triple& start, double radius, const CourseRules& rules);

    // The face's front looks down, beyond the rounding that leaves upright faces
    // a normal of almost no height: a ball can only meet it from below.
    static bool looksDown(const Polygon& face);

    int getFaceCount() const { return m_faceCount; }
    Triple getLow() const { return m_low; }
    Triple getHigh() const { return m_high; }
    // Faces whose front looks down: a ball can only meet them from below.
    int getDownwardFaces() const { return static_cast<int>(m_upsideDown.size() + m_roofs.size()); }
    // Faces that look down with no face under them that a ball could roll on:
    // a floor listed the wrong way round, which a ball falls through.
    const std::vector<int>& getUpsideDownFaces() const { return m_upsideDown; }
    // Faces that look down over a face that looks up: a roof over a floor.
    const std::vector<int>& getRoofs() const { return m_roofs; }
    // A face lies right under the ball resting at the start, so that it stays there.
    bool isStartSupported() const { return m_startSupported; }
    // No face above the cup's black disk covers any part of it.
    bool isCupOpen() const { return m_cupCovers.empty(); }
    // The faces over the cup.
    const std::vector<int>& getCupCovers() const { return m_cupCovers; }

    // Where the cup lies: within the course, outside its extent seen from
    // above, or over no face (no floor under it or around it) where no ball goes.
    enum class CupPlace { OnCourse, OutsideExtent, OverNoFace };
    CupPlace getCupPlace() const { return m_cupPlace; }

private:
    int m_faceCount;
    Triple m_low;
    Triple m_high;
    std::vector<int> m_upsideDown;
    std::vector<int> m_roofs;
    bool m_startSupported;
    std::vector<int> m_cupCovers;
    CupPlace m_cupPlace = CupPlace::OnCourse;
};
