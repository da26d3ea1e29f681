#pragma once

#include <memory>
#include <vector>

#include "course/Polygon.h"
#include "geometry/Triple.h"

// What a course maker wants to know about a course file before playing it,
// worked out from the faces the game's own loader reads: its size, faces that
// a ball could only meet from below, whether the ball can rest at the start
// and whether the cup is left open.
class CourseSurvey {
public:
    explicit CourseSurvey(const std::vector<std::unique_ptr<Polygon>>& faces);

    int getFaceCount() const { return m_faceCount; }
    Triple getLow() const { return m_low; }
    Triple getHigh() const { return m_high; }
    // Faces whose front looks down: a ball can only meet them from below.
    int getDownwardFaces() const { return m_downwardFaces; }
    // A face lies right under the ball resting at the start, so that it stays there.
    bool isStartSupported() const { return m_startSupported; }
    // No face above the cup's black disk covers any part of it.
    bool isCupOpen() const { return m_cupOpen; }

private:
    int m_faceCount;
    Triple m_low;
    Triple m_high;
    int m_downwardFaces;
    bool m_startSupported;
    bool m_cupOpen;
};
