#pragma once

#include <optional>
#include <vector>

#include "course/FaceGrid.h"
#include "geometry/Triple.h"

class Polygon;

// A motion step in which the ball's centre went through a face: across its
// plane, inside the triangle.
struct FaceCrossing {
    int face = -1;
    // From the back side to the front: the game never meets a face from behind.
    bool fromBehind = false;
    int frame = 0;
    // Where the centre crossed the plane.
    Triple where;
};

// Finds the faces a ball's centre goes through in one motion step. The game's
// ball meets only fronts, and only faces whose bounding sphere reaches where
// the step ends; a centre that goes through a face has therefore either come
// from behind (a wall or floor listed the wrong way round) or passed the face
// faster than the contact search looks.
class FaceCrossings {
public:
    explicit FaceCrossings(const std::vector<Polygon*>& faces);

    // The face the segment from -> to crosses first (on a tie, the one listed
    // first), or nothing. Looks only at the faces the face grid has near the
    // segment; the answer is firstOfAll's to the bit.
    std::optional<FaceCrossing> first(const Triple& from, const Triple& to, int frame) const;
    // The same, looking at every face.
    std::optional<FaceCrossing> firstOfAll(const Triple& from, const Triple& to, int frame) const;

private:
    struct Plane {
        Triple normal;
        float offset;
        const Polygon* face;
    };

    // Keeps the crossing of face index when it comes before earliest.
    void compare(int index, const Triple& from, const Triple& to, int frame, float& earliestPart,
                 std::optional<FaceCrossing>& earliest) const;
    bool isInside(const Plane& plane, const Triple& point) const;

    std::vector<Plane> m_planes;
    FaceGrid m_grid;
};
