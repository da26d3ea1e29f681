#pragma once

#include <set>
#include <vector>

#include "geometry/Triple.h"

class Polygon;

// Faces that a ball passed through from behind: steps in which the ball's
// centre crossed a face's plane from its back side to its front, at a point
// inside the triangle. The ball can only meet a face's front, so such a face
// is a wall or floor listed the wrong way round, one the ball should have met.
class BackCrossings {
public:
    explicit BackCrossings(const std::vector<Polygon*>& faces) : m_faces(faces) {}

    // One motion step of the ball's centre.
    void step(const Triple& from, const Triple& to);
    // Every step of a path of centres, frame by frame.
    void path(const std::vector<Triple>& centres);

    // The faces passed from behind, by their index in the course file.
    const std::set<int>& getFaces() const { return m_crossed; }

private:
    const std::vector<Polygon*>& m_faces;
    std::set<int> m_crossed;
};
